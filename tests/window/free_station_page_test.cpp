// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The free station page through the user's path: reached with Ctrl+Tab, a job pasted from
// the clipboard with Ctrl+V, cells typed, rows added and removed and sights switched off
// with keys, and Alt+C with the clipboard read back.

#include "fieldjob/field_job_model.h"
#include "free_station_targets.h"
#include "modal_answers.h"
#include "window/field/field_plan.h"
#include "window_fixture.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace {

// Six targets seen exactly from X 1000, Y 2000 with the circle's zero at 37.1234 g:
// directions to 0.1 cc, distances to the millimetre. Columns as a spreadsheet holds them.
const QString kHeader = "Punto\tX\tY\tDirección\tDistancia\n";
const QStringList kRows = {
    "1\t1210,000\t2320,000\t399,84870\t382,753", "2\t1390,000\t1950,000\t70,99411\t393,192",
    "3\t1150,000\t1700,000\t133,35988\t335,410", "4\t760,000\t1780,000\t215,64277\t325,576",
    "5\t650,000\t2150,000\t288,65281\t380,789",  "6\t930,000\t2400,000\t351,84744\t406,079"};

// The rows as a block, with or without their distances.
QString Block(const QStringList &rows, bool distances = true) {
  QString block;
  for (const QString &row : rows)
    block += (distances ? row : row.section('\t', 0, 3)) + "\n";
  return block;
}

// The rows with their distances computed from the coordinates and multiplied by `scale`,
// to a tenth of a millimetre, and `add` metres more on the distance of row `wrong`.
QString ScaledBlock(double scale, int wrong = -1, double add = 0) {
  QString block;
  for (int row = 0; row < kRows.size(); ++row) {
    QStringList cells = kRows[row].split('\t');
    const double x = QLocale().toDouble(cells[1]), y = QLocale().toDouble(cells[2]);
    const double distance = std::hypot(x - 1000, y - 2000) * scale + (row == wrong ? add : 0);
    cells[4] = QLocale().toString(distance, 'f', 4);
    block += cells.join('\t') + "\n";
  }
  return block;
}

class Page {
public:
  explicit Page(WindowFixture &f) {
    if (!f.PickFromMenu("FieldData"))
      return;
    dialog = f.form->findChild<QDialog *>("FieldDataDialog");
    if (!dialog || !QTest::qWaitForWindowActive(dialog))
      return;
    // From the three-point page, as in any tabbed dialog.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    table = dialog->findChild<QTableView *>("FreeStationTargets");
  }
  QAbstractItemModel *Model() const { return table->model(); }
  QString Label(const char *name) const {
    const QLabel *label = dialog->findChild<QLabel *>(name);
    return label ? label->text() : QString("<no %1>").arg(name);
  }
  QString Result(const char *id) const {
    return Label(qPrintable(QString("FreeStationResult") + id));
  }
  double Metres(const char *id) const {
    bool ok = false;
    const double v = QLocale().toDouble(Result(id).section(' ', 0, 0), &ok);
    return ok ? v : NAN;
  }
  QString Message() const { return Label("FreeStationMessage"); }
  QString Blunder() const { return Label("FreeStationBlunder"); }
  QString Statements() const { return Label("FreeStationStatements"); }
  QString ResultCell(int row, int column) const {
    const QAbstractItemModel *m = dialog->findChild<QTableView *>("FreeStationResults")->model();
    return m->data(m->index(row, column)).toString();
  }
  // Ctrl+V in the table's current cell.
  void Paste(const QString &block) const {
    QGuiApplication::clipboard()->setText(block);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
  }
  // To a cell with the keyboard: Ctrl+Home, then down and right.
  void GoTo(int row, int column) const {
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < row; ++i)
      QTest::keyClick(table, Qt::Key_Down);
    for (int i = 0; i < column; ++i)
      QTest::keyClick(table, Qt::Key_Right);
  }
  // Types over a cell's text, key by key, and Return.
  void Type(int row, int column, const QString &text) const {
    GoTo(row, column);
    for (const QChar c : text)
      QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }
  // Keys typed where the focus is, one at a time as a user types them: a tab is the
  // Tab key.
  static void Keys(const QString &text) {
    for (const QChar c : text) {
      if (c == '\t')
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      else
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
    }
  }
  // The cell the focus is in: the table's current cell, with or without an editor open.
  QModelIndex FocusCell() const {
    QWidget *focus = QApplication::focusWidget();
    if (focus != table && !(focus && table->isAncestorOf(focus)))
      return {};
    return table->currentIndex();
  }
  QString Copied() const {
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    if (!QTest::qWaitFor([] { return !QGuiApplication::clipboard()->text().isEmpty(); }))
      return "<nothing copied>";
    return QGuiApplication::clipboard()->text();
  }

  QDialog *dialog = nullptr;
  QTableView *table = nullptr;
};

// Pixels where a colour was laid over the plan's white at half strength or more, within a
// few steps: the core of an antialiased line, however thin it is drawn.
int NearPixels(const QImage &image, QColor colour) {
  const int wanted[] = {colour.red(), colour.green(), colour.blue()};
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      const int seen[] = {c.red(), c.green(), c.blue()};
      // The strength that best gives this pixel from the colour over white.
      double along = 0, length = 0;
      for (int k = 0; k < 3; ++k) {
        along += double(255 - seen[k]) * (255 - wanted[k]);
        length += double(255 - wanted[k]) * (255 - wanted[k]);
      }
      const double strength = std::clamp(along / length, 0.0, 1.0);
      double off = 0;
      for (int k = 0; k < 3; ++k)
        off += std::abs(seen[k] - (255 - strength * (255 - wanted[k])));
      n += strength >= 0.5 && off < 40;
    }
  return n;
}

enum Column { Point, X, Y, Direction, Distance, Used };
enum ResultColumn { ResultPoint, Verdict, DirectionResidual };

} // namespace

class FreeStationPageTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    InstallWindowLook();
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  }

  void ctrlTabShowsThePageWithTheFocusInTheTable() {
    WindowFixture f;
    Page p(f);
    QVERIFY(p.table);
    QVERIFY(p.table->isVisible());
    QCOMPARE(QApplication::focusWidget(), p.table);
    QCOMPARE(p.table->currentIndex(), p.Model()->index(0, Point));
    // An empty job asks for its data, and has no station: the empty row is no target.
    QCOMPARE(p.Model()->rowCount(), 1);
    QCOMPARE(p.Message(), QString("Escriba o pegue los puntos visados."));
    QVERIFY(p.Result("XP").isEmpty());
  }

  // The record's four fields, typed with the keys and reached with Tab, go into the job
  // as typed, a step each to undo; an undo shows the job's text again in its field.
  // The record's empty fields say what they take in a grey that reads as a hint, though
  // still legible; the instrument's field shows a whole instrument, the date's is narrow.
  void theRecordsFieldsAreHintedAndSizedByTheirUse() {
    WindowFixture f;
    Page p(f);
    QVERIFY(p.table);
    // WCAG's contrast of two colours.
    const auto luminance = [](QColor c) {
      const auto linear = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
      };
      return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const auto contrast = [&](QColor a, QColor b) {
      const double la = luminance(a), lb = luminance(b);
      return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    // The darkest pixel inside a field's frame: its text's colour.
    const auto darkest = [](QLineEdit &edit) {
      const QImage image = edit.grab().toImage();
      QColor dark = Qt::white;
      for (int y = 4; y < image.height() - 4; ++y)
        for (int x = 4; x < image.width() - 4; ++x)
          if (const QColor c = image.pixelColor(x, y); qGray(c.rgb()) < qGray(dark.rgb()))
            dark = c;
      return dark;
    };
    for (const char *name : {"FreeStationRecordStation", "FreeStationRecordOperator",
                             "FreeStationRecordInstrument", "FreeStationRecordDate"}) {
      auto *edit = p.dialog->findChild<QLineEdit *>(name);
      QVERIFY(edit);
      const QColor base = edit->palette().color(QPalette::Base);
      const QColor hint = darkest(*edit);
      QVERIFY2(hint != base, name); // the hint is drawn
      QVERIFY2(contrast(hint, base) >= 4.5,
               qPrintable(QString("%1: %2").arg(name).arg(contrast(hint, base))));
      edit->setFocus();
      QTest::keyClicks(edit, "E7");
      const QColor typed = darkest(*edit);
      QVERIFY2(contrast(typed, base) > contrast(hint, base) + 3, name);
    }
    auto *instrument = p.dialog->findChild<QLineEdit *>("FreeStationRecordInstrument");
    auto *date = p.dialog->findChild<QLineEdit *>("FreeStationRecordDate");
    instrument->clear();
    instrument->setFocus();
    const QString whole = "TS06 nº 1234 1 mm+1,5 ppm";
    QGuiApplication::clipboard()->setText(whole);
    QTest::keyClick(instrument, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(instrument->text(), whole);
    // The text fits within the field's contents and their margins: it shows whole.
    QStyleOptionFrame frame;
    frame.initFrom(instrument);
    frame.rect = instrument->rect();
    frame.lineWidth =
        instrument->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, instrument);
    const QRect contents =
        instrument->style()->subElementRect(QStyle::SE_LineEditContents, &frame, instrument);
    const int margins =
        2 * 2 + instrument->textMargins().left() + instrument->textMargins().right();
    QVERIFY2(instrument->fontMetrics().horizontalAdvance(whole) <= contents.width() - margins,
             qPrintable(QString("%1 in %2")
                            .arg(instrument->fontMetrics().horizontalAdvance(whole))
                            .arg(contents.width() - margins)));
    QVERIFY(date->width() < instrument->width());
    QVERIFY(date->width() >= date->fontMetrics().horizontalAdvance("19/12/2026"));
  }

  void theRecordIsTypedIntoTheJob() {
    WindowFixture f;
    Page p(f);
    QVERIFY(p.table);
    const char *names[] = {"FreeStationRecordStation", "FreeStationRecordOperator",
                           "FreeStationRecordInstrument", "FreeStationRecordDate"};
    const QStringList typed = {"E-7 «Molino»", "A. Pérez", "TS 06", "3 de mayo de 2025"};
    auto *first = p.dialog->findChild<QLineEdit *>(names[0]);
    QVERIFY(first);
    first->setFocus();
    for (int i = 0; i < 4; ++i) {
      QWidget *field = QApplication::focusWidget();
      QCOMPARE(field->objectName(), QString(names[i]));
      // Keys where they are ASCII, a paste where they are not.
      if (typed[i].toLatin1() == typed[i].toUtf8()) {
        QTest::keyClicks(field, typed[i]);
      } else {
        QGuiApplication::clipboard()->setText(typed[i]);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
      }
      QTest::keyClick(field, Qt::Key_Tab);
    }
    auto *job = p.dialog->findChild<window::FieldJobModel *>();
    QVERIFY(job);
    const fieldjob::FieldRecord record = job->Job().record;
    QCOMPARE(QString::fromStdString(record.station), typed[0]);
    QCOMPARE(QString::fromStdString(record.surveyor), typed[1]);
    QCOMPARE(QString::fromStdString(record.instrument), typed[2]);
    QCOMPARE(QString::fromStdString(record.date), typed[3]);
    QCOMPARE(job->UndoStack().undoText(), QString("escribir la fecha"));
    job->UndoStack().undo();
    QCOMPARE(job->Job().record.date, "");
    QCOMPARE(p.dialog->findChild<QLineEdit *>(names[3])->text(), QString());
    QCOMPARE(p.dialog->findChild<QLineEdit *>(names[2])->text(), typed[2]);
  }

  void aPastedBlockGivesTheStation_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<int>("redundancy");
    QTest::newRow("with a header, directions only") << kHeader + Block(kRows, false) << 3;
    QTest::newRow("no header, with distances") << Block(kRows) << 9;
    QTest::newRow("line ends of a spreadsheet")
        << QString(kHeader + Block(kRows)).replace("\n", "\r\n") << 9;
  }
  void aPastedBlockGivesTheStation() {
    QFETCH(QString, block);
    QFETCH(int, redundancy);
    WindowFixture f;
    Page p(f);
    QVERIFY(p.table);
    p.Paste(block);
    QCOMPARE(p.Model()->rowCount(), 7); // and the empty row after them
    QCOMPARE(p.Model()->data(p.Model()->index(3, X)).toString(), QString("760,000"));
    QVERIFY2(p.Message().isEmpty(), qPrintable(p.Message()));
    QVERIFY2(std::abs(p.Metres("XP") - 1000) < 0.001, qPrintable(p.Result("XP")));
    QVERIFY2(std::abs(p.Metres("YP") - 2000) < 0.001, qPrintable(p.Result("YP")));
    QVERIFY2(p.Result("Orientation").startsWith("37,123"), qPrintable(p.Result("Orientation")));
    QCOMPARE(p.Result("Redundancy"), QString::number(redundancy));
    QVERIFY2(p.Statements().contains("Prueba global (χ², 95 %):") &&
                 p.Statements().contains("superada") && !p.Statements().contains("no superada"),
             qPrintable(p.Statements()));
    QVERIFY(p.Blunder().isEmpty());
    for (int row = 0; row < 6; ++row)
      QCOMPARE(p.ResultCell(row, Verdict), QString("sin rechazo, bien comprobada"));
  }

  // A new job, Ctrl+Tab, and the targets typed at once, cell after cell with Tab, with no
  // key to add a row: the table always ends with an empty row to type into.
  void aNewJobTakesTypingAtOnce() {
    WindowFixture f;
    Page p(f);
    QVERIFY(p.table);
    for (int row = 0; row < 4; ++row) {
      for (const QString &cell : kRows[row].split('\t').mid(0, 4)) {
        QTest::keyClicks(QApplication::focusWidget(), cell);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      }
      // Past the distance and the used box to the next row.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(p.table->currentIndex(), p.Model()->index(row + 1, Point));
    }
    QCOMPARE(p.Model()->rowCount(), 5);
    QCOMPARE(p.Model()->data(p.Model()->index(3, Direction)).toString(), QString("215,64277"));
    QCOMPARE(p.Model()->data(p.Model()->index(3, Used), Qt::CheckStateRole).toInt(),
             int(Qt::Checked));
    QVERIFY2(p.Message().isEmpty(), qPrintable(p.Message()));
    QCOMPARE(p.Result("Redundancy"), QString("1"));
    QVERIFY(std::abs(p.Metres("XP") - 1000) < 0.001);
    // A text typed into the empty row and taken back leaves a blank row, which is no
    // target and says nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY2(p.Message().isEmpty(), qPrintable(p.Message()));
    QCOMPARE(p.Result("Redundancy"), QString("1"));
  }

  // Ctrl+N on a job with nothing to lose asks nothing: the new job's first cell takes the
  // keys at once, as the page's first opening does.
  void aNewJobOverAnUnchangedOneTakesTypingAtOnce() {
    WindowFixture f;
    Page p(f);
    QVERIFY(p.table);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(p.table->currentIndex(), p.Model()->index(0, Point));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(p.table));
    // Each key to whatever has the keyboard, as a user's keys go.
    for (const char key : {'T', '9'})
      QTest::keyClick(QApplication::focusWidget(), key);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(p.Model()->data(p.Model()->index(0, Point)).toString(), QString("T9"));
  }

  // A new job over a changed one, and rows typed by the keyboard alone, every cell and
  // the used box followed by Tab: Tab from a row's last cell goes to the next row's first,
  // the empty row's when it is the last, and Shift+Tab back; no row is lost.
  void rowsTypedWithTabAloneAreAllKept() {
    WindowFixture f;
    Page p(f);
    QVERIFY(p.table);
    p.Paste(Block(kRows));
    ModalAnswers answers({ModalAnswers::Click("Descartar")});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
    QVERIFY(answers.AllGiven());
    // The dialog takes the keys again once the box is closed, with or without a window
    // manager to give them back.
    QVERIFY(QTest::qWaitForWindowActive(p.dialog));
    if (!p.table->isVisible())
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(p.Model()->rowCount(), 1);
    QCOMPARE(p.FocusCell(), p.Model()->index(0, Point));
    for (int row = 0; row < 4; ++row) {
      QStringList cells = kRows[row].split('\t');
      cells[0] = QString("T%1").arg(row + 1);
      Page::Keys(cells.join('\t') + "\t");
      QCOMPARE(p.FocusCell(), p.Model()->index(row, Used));
      Page::Keys("\t");
      QCOMPARE(p.FocusCell(), p.Model()->index(row + 1, Point));
    }
    QCOMPARE(p.Model()->rowCount(), 5);
    for (int row = 0; row < 4; ++row) {
      const QStringList cells = kRows[row].split('\t');
      QCOMPARE(p.Model()->data(p.Model()->index(row, Point)).toString(),
               QString("T%1").arg(row + 1));
      for (int column = X; column <= Distance; ++column)
        QCOMPARE(p.Model()->data(p.Model()->index(row, column)).toString(), cells[column]);
    }
    QCOMPARE(p.Result("Redundancy"), QString("5"));
    // Back with Shift+Tab, over the row's end to the row before.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(p.FocusCell(), p.Model()->index(3, Used));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(p.FocusCell(), p.Model()->index(3, Distance));
    // Tab in the empty row's last cell leaves the table for the unit, no row lost.
    p.GoTo(4, Used);
    Page::Keys("\t");
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("FreeStationUnit"));
    QCOMPARE(p.Model()->rowCount(), 5);
  }

  // A click on the current cell and typing at once: the first key starts the edit of
  // that cell, none is eaten nor taken as a search for a row starting with it, and a
  // double click or F2 edits too.
  void typingAfterAClickEditsTheClickedCell() {
    WindowFixture f;
    Page p(f);
    QVERIFY(p.table);
    p.Paste(Block(kRows));
    p.GoTo(1, X);
    const QStringList before = [&] {
      QStringList texts;
      for (int row = 0; row < 6; ++row)
        texts << p.Model()->data(p.Model()->index(row, X)).toString();
      return texts;
    }();
    auto click = [&](int row, int column) {
      const QRect cell = p.table->visualRect(p.Model()->index(row, column));
      QTest::mouseClick(p.table->viewport(), Qt::LeftButton, {}, cell.center());
    };
    click(1, X);
    Page::Keys("1023.465170");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(p.Model()->data(p.Model()->index(1, X)).toString(), QString("1023.465170"));
    for (int row : {0, 2, 3, 4, 5})
      QCOMPARE(p.Model()->data(p.Model()->index(row, X)).toString(), before[row]);
    // A key the cell cannot take (the used box) searches for nothing either.
    p.GoTo(0, Used);
    Page::Keys("3");
    QCOMPARE(p.table->currentIndex(), p.Model()->index(0, Used));
    // Double click and F2 open the cell's editor with its text.
    const QRect cell = p.table->visualRect(p.Model()->index(2, Y));
    QTest::mousePress(p.table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseRelease(p.table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(p.table->viewport(), Qt::LeftButton, {}, cell.center());
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    QCOMPARE(editor->text(), QString("1700,000"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QTest::keyClick(p.table, Qt::Key_F2);
    editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    QCOMPARE(editor->text(), QString("1700,000"));
  }

  // Escape gives a cell back the text it held before the edit, though every key reached
  // the job at once; a click on a sight's "used" box makes it the current cell, so that
  // Space then switches that sight and edits no reading.
  void escapeAndAClickOnTheUsedBoxLoseNoReading() {
    WindowFixture f;
    Page p(f);
    QVERIFY(p.table);
    p.Paste(Block(kRows));
    const QString reading = p.Model()->data(p.Model()->index(2, Direction)).toString();
    p.GoTo(2, Direction);
    Page::Keys("5");
    QCOMPARE(p.Model()->data(p.Model()->index(2, Direction)).toString(), QString("5"));
    QVERIFY(std::abs(p.Metres("XP") - 1000) > 0.001);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(p.Model()->data(p.Model()->index(2, Direction)).toString(), reading);
    QVERIFY2(std::abs(p.Metres("XP") - 1000) < 0.001, qPrintable(p.Result("XP")));

    // The box at the left of its cell, clicked while another cell is current.
    p.GoTo(2, Direction);
    const QRect cell = p.table->visualRect(p.Model()->index(3, Used));
    QTest::mouseClick(p.table->viewport(), Qt::LeftButton, {},
                      QPoint(cell.left() + 10, cell.center().y()));
    QCOMPARE(p.Model()->data(p.Model()->index(3, Used), Qt::CheckStateRole).toInt(),
             int(Qt::Unchecked));
    QCOMPARE(p.table->currentIndex(), p.Model()->index(3, Used));
    QTest::keyClick(p.table, Qt::Key_Space);
    QCOMPARE(p.Model()->data(p.Model()->index(3, Used), Qt::CheckStateRole).toInt(),
             int(Qt::Checked));
    QCOMPARE(p.Model()->data(p.Model()->index(2, Direction)).toString(), reading);
  }

  // Keys typed into the empty row and taken back with Escape leave no row and no change:
  // no target with only its used box, and a job unchanged when it was.
  void escapeInTheEmptyRowLeavesNoRow_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("column");
    QTest::newRow("empty table, point") << 0 << int(Point);
    QTest::newRow("empty table, direction") << 0 << int(Direction);
    QTest::newRow("after six targets, X") << 6 << int(X);
  }
  void escapeInTheEmptyRowLeavesNoRow() {
    QFETCH(int, rows);
    QFETCH(int, column);
    WindowFixture f;
    Page p(f);
    QVERIFY(p.table);
    auto &job = *p.dialog->findChild<window::FieldJobModel *>();
    if (rows > 0) {
      p.Paste(Block(kRows.mid(0, rows)));
      QCOMPARE(p.Model()->rowCount(), rows + 1);
    }
    const bool modified = job.IsModified();
    const int steps = job.UndoStack().index();
    const QString xp = p.Result("XP");
    p.GoTo(rows, column);
    Page::Keys("12");
    QCOMPARE(p.Model()->rowCount(), rows + 2); // the keys made a target
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(p.Model()->rowCount(), rows + 1);
    QCOMPARE(job.Job().targets.size(), std::size_t(rows));
    QCOMPARE(p.Model()->headerData(rows, Qt::Vertical).toString(), QString("*"));
    QCOMPARE(job.IsModified(), modified);
    QCOMPARE(job.UndoStack().index(), steps);
    QCOMPARE(p.Result("XP"), xp);
    // The table keeps the focus, in the empty row, and takes the next keys.
    QCOMPARE(p.FocusCell(), p.Model()->index(rows, column));
    Page::Keys("7");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(p.Model()->rowCount(), rows + 2);
    QCOMPARE(p.Model()->index(rows, column).data().toString(), QString("7"));
    QVERIFY(f.messages.empty());
  }

  // Ctrl+Tab and Ctrl+Shift+Tab change the page from the targets' table, with or without
  // a cell being edited, as from any other control; the text typed stays.
  void ctrlTabChangesThePageFromTheTable() {
    WindowFixture f;
    Page p(f);
    QVERIFY(p.table);
    auto *pages = p.dialog->findChild<QTabWidget *>();
    QVERIFY(pages);
    QCOMPARE(pages->currentIndex(), 1);
    QCOMPARE(QApplication::focusWidget(), p.table);
    QTest::keyClick(p.table, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(pages->currentIndex(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(pages->currentIndex(), 1);
    QCOMPARE(QApplication::focusWidget(), p.table);
    QCOMPARE(p.table->currentIndex(), p.Model()->index(0, Point));
    // In a cell's editor.
    Page::Keys("T7");
    QVERIFY(QApplication::focusWidget() != p.table);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                    Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(pages->currentIndex(), 0);
    QCOMPARE(p.Model()->data(p.Model()->index(0, Point)).toString(), QString("T7"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(pages->currentIndex(), 1);
    QCOMPARE(QApplication::focusWidget(), p.table);
  }

  // A wrong circle reading typed over a good one, in the first sight and in another.
  void aTypedBlunderIsNamedAndDropsOutWhenSwitchedOff_data() {
    QTest::addColumn<int>("row");
    QTest::newRow("first sight") << 0;
    QTest::newRow("fourth sight") << 3;
  }
  void aTypedBlunderIsNamedAndDropsOutWhenSwitchedOff() {
    QFETCH(int, row);
    WindowFixture f;
    Page p(f);
    QVERIFY(p.table);
    p.Paste(Block(kRows, false));
    // 150 cc off: fifteen times the direction's σ.
    const QString good = p.Model()->data(p.Model()->index(row, Direction)).toString();
    const QString wrong = QLocale().toString(QLocale().toDouble(good) + 0.0150, 'f', 5);
    // Where the results stand: a blunder named while typing moves nothing on the page.
    const auto *results = p.dialog->findChild<QTableView *>("FreeStationResults");
    const QPoint resultsAt = results->mapTo(p.dialog, QPoint(0, 0));
    p.Type(row, Direction, wrong);
    QCOMPARE(p.Model()->data(p.Model()->index(row, Direction)).toString(), wrong);
    QCOMPARE(results->mapTo(p.dialog, QPoint(0, 0)), resultsAt);
    const QString name = QString::number(row + 1);
    QVERIFY2(p.Blunder().startsWith("Error probable: la dirección a " + name + " "),
             qPrintable(p.Blunder()));
    QVERIFY2(p.Statements().contains("no superada"), qPrintable(p.Statements()));
    QCOMPARE(p.ResultCell(row, Verdict), QString("error probable"));
    // The plan marks it as the table names it: its own colour, wider than a rejected
    // sight, and in the legend.
    auto *plan = p.dialog->findChild<window::FieldPlan *>("FreeStationPlan");
    QVERIFY(plan);
    using Sight = window::FieldPlan::Sight;
    QCOMPARE(plan->Shown().targets[std::size_t(row)].sight, Sight::Blunder);
    const QImage picture = plan->grab().toImage();
    QVERIFY(NearPixels(picture, window::FieldPlan::SightColour(Sight::Blunder)) > 150);
    QVERIFY(window::FieldPlan::SightColour(Sight::Blunder) !=
            window::FieldPlan::SightColour(Sight::Failed));
    // The copy says what the table and the page say: the sight's verdict, the name, and
    // the station without it with its global test.
    const QStringList copied = p.Copied().split('\n');
    QVERIFY(copied[0].startsWith("XP\t") && copied[1].startsWith("YP\t"));
    const QStringList sight = copied.filter(QRegularExpression("^Visual\t" + name + "\t"));
    QCOMPARE(sight.size(), 1);
    QCOMPARE(sight[0].section('\t', 2, 2), QString("error probable"));
    const qsizetype named = copied.indexOf("Error probable\t" + name);
    QVERIFY2(named > 0, qPrintable(copied.join('\n')));
    const QRegularExpression without("Sin esa visual: X ([-\\d,]+) m, Y ([-\\d,]+) m; prueba "
                                     "global ([\\d,]+) ≤ ([\\d,]+), superada\\.");
    const QRegularExpressionMatch said = without.match(p.Blunder());
    QVERIFY2(said.hasMatch(), qPrintable(p.Blunder()));
    QCOMPARE(copied.mid(named + 1, 4),
             QStringList({"Sin esa visual: XP\t" + said.captured(1) + "\tm",
                          "Sin esa visual: YP\t" + said.captured(2) + "\tm",
                          "Sin esa visual: prueba global (χ², 95 %)\t" + said.captured(3) + "\t" +
                              said.captured(4) + "\tsuperada",
                          ""}));

    // Space on its "used" cell switches it off: the station is right again at once.
    p.GoTo(row, Used);
    QTest::keyClick(p.table, Qt::Key_Space);
    QCOMPARE(p.Model()->data(p.Model()->index(row, Used), Qt::CheckStateRole).toInt(),
             int(Qt::Unchecked));
    QVERIFY(p.Blunder().isEmpty());
    QCOMPARE(p.Result("Redundancy"), QString("2"));
    QVERIFY2(std::abs(p.Metres("XP") - 1000) < 0.001, qPrintable(p.Result("XP")));
    QCOMPARE(p.ResultCell(row, Verdict), QString("sin usar"));
    QVERIFY(!p.Copied().contains("Error probable"));
  }

  // Readings in grads taken as degrees: the sight with the largest w is named, as the test
  // names it, but the page does not let it pass for the one fault: without it the rest
  // still fail, and the page says what that means.
  void readingsInAnotherUnitAreNotOneBlunder() {
    WindowFixture f;
    Page p(f);
    QVERIFY(p.table);
    p.Paste(Block(kRows, false));
    QVERIFY2(std::abs(p.Metres("XP") - 1000) < 0.001, qPrintable(p.Message()));
    QVERIFY(p.Blunder().isEmpty());
    auto *unit = p.dialog->findChild<QWidget *>("FreeStationUnit");
    unit->setFocus();
    QTest::keyClick(unit, Qt::Key_Down);
    QVERIFY2(p.Statements().contains("no superada"), qPrintable(p.Statements()));
    QVERIFY2(p.Blunder().contains("Sin ella la prueba sigue sin superarse"),
             qPrintable(p.Blunder()));
  }

  // Past the rows the results show, the probable blunder's row is scrolled into sight.
  void theProbableBlundersRowComesIntoView_data() {
    QTest::addColumn<bool>("typed");
    QTest::newRow("pasted with the rest") << false;
    QTest::newRow("typed over a good reading") << true;
  }
  void theProbableBlundersRowComesIntoView() {
    QFETCH(bool, typed);
    WindowFixture f;
    Page p(f);
    QVERIFY(p.table);
    p.Paste(TargetsBlock(30, 27, typed ? 0 : 0.0150));
    if (typed) {
      QVERIFY(p.Blunder().isEmpty());
      const QString good = p.Model()->data(p.Model()->index(27, Direction)).toString();
      p.Type(27, Direction, QLocale().toString(QLocale().toDouble(good) + 0.0150, 'f', 6));
    }
    QVERIFY2(p.Blunder().startsWith("Error probable: la dirección a 28 "), qPrintable(p.Blunder()));
    const auto *results = p.dialog->findChild<QTableView *>("FreeStationResults");
    QCOMPARE(results->model()->rowCount(), 30);
    const QRect row = results->visualRect(results->model()->index(27, ResultPoint));
    QVERIFY2(
        results->viewport()->rect().contains(row),
        qPrintable(QString("row at %1 of %2").arg(row.top()).arg(results->viewport()->height())));
  }

  // In a job longer than the results' table shows, scrolled down: keystrokes that move the
  // figures of the rows shown leave on the screen what the table drawn afresh shows.
  void theResultsShownAreRepaintedAtEveryKeystroke() {
    WindowFixture f;
    Page p(f);
    QVERIFY(p.table);
    p.Paste(TargetsBlock(60));
    auto *results = p.dialog->findChild<QTableView *>("FreeStationResults");
    QCOMPARE(results->model()->rowCount(), 60);
    results->setShowGrid(false);   // see below
    QApplication::processEvents(); // the rows laid out
    // The page scrolls in this small window: the table's first rows brought into sight.
    for (QWidget *up = results->parentWidget(); up; up = up->parentWidget())
      if (auto *area = qobject_cast<QScrollArea *>(up))
        area->ensureWidgetVisible(results, 0, 0);
    QApplication::processEvents();
    results->scrollTo(results->model()->index(1, 0), QAbstractItemView::PositionAtTop);
    QApplication::processEvents();
    const int scrolled = results->verticalScrollBar()->value();
    QVERIFY(scrolled > 0);
    // What the screen holds of the table's first rows shown (the dialog's buttons lie over
    // its last ones in this small window), and the same cells drawn afresh. Without the
    // grid, whose crossings Qt draws otherwise where it repaints a cell alone.
    QWidget *cells = results->viewport();
    auto shown = [&] { return QRect(0, 0, cells->width(), 4 * results->rowHeight(1)); };
    auto screen = [&] {
      const QPoint at = cells->mapTo(cells->window(), shown().topLeft());
      return results->screen()
          ->grabWindow(cells->window()->winId(), at.x(), at.y(), shown().width(), shown().height())
          .toImage();
    };
    auto fresh = [&] {
      QApplication::processEvents();
      return cells->grab(shown()).toImage().convertToFormat(screen().format());
    };
    const QImage before = screen();
    QCOMPARE(before, fresh());
    p.GoTo(2, Direction);
    QTest::keyClick(p.table, Qt::Key_F2);
    QWidget *editor = QApplication::focusWidget();
    QTest::keyClick(editor, Qt::Key_End);
    for (int i = 0; i < 3; ++i) {
      QTest::keyClick(editor, Qt::Key_Backspace);
      QCOMPARE(screen(), fresh());
    }
    for (const Qt::Key key : {Qt::Key_9, Qt::Key_9, Qt::Key_9}) {
      QTest::keyClick(editor, key);
      QCOMPARE(screen(), fresh());
    }
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(p.Blunder().isEmpty());
    QCOMPARE(results->verticalScrollBar()->value(), scrolled);
    QVERIFY(screen() != before);
    QCOMPARE(screen(), fresh());
  }

  // Every number the page writes has the dialog's decimal separator, the bound of w
  // among them, and the blunder's w is weighed by its size.
  void everyNumberHasTheDialogsSeparator_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("comma") << QLocale(QLocale::Spanish, QLocale::Spain);
    QTest::newRow("point") << QLocale(QLocale::English, QLocale::UnitedStates);
  }
  void everyNumberHasTheDialogsSeparator() {
    QFETCH(QLocale, locale);
    QLocale::setDefault(locale);
    const auto spanish =
        qScopeGuard([] { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); });
    WindowFixture f;
    Page p(f);
    QVERIFY(p.table);
    p.Paste(TargetsBlock(8, 3, -0.0150));
    const QString point = locale.decimalPoint();
    QVERIFY2(p.Blunder().startsWith("Error probable: la dirección a 4 (|w| = "),
             qPrintable(p.Blunder()));
    QVERIFY2(p.Blunder().contains(" supera 3" + point + "29)"), qPrintable(p.Blunder()));
    QVERIFY2(p.Statements().contains("si supera 3" + point + "29"), qPrintable(p.Statements()));
    QStringList texts = {p.Blunder(), p.Statements()};
    for (const QLabel *label :
         p.dialog->findChild<QWidget *>("FreeStationPage")->findChildren<QLabel *>())
      texts << label->text();
    const auto *unit = p.dialog->findChild<QComboBox *>("FreeStationUnit");
    for (int i = 0; i < unit->count(); ++i)
      texts << unit->itemText(i);
    const QAbstractItemModel *results =
        p.dialog->findChild<QTableView *>("FreeStationResults")->model();
    for (int row = 0; row < results->rowCount(); ++row)
      for (int column = 0; column < results->columnCount(); ++column)
        texts << results->index(row, column).data().toString();
    const QString other = point == "," ? "." : ",";
    const QRegularExpression wrong("\\d" + QRegularExpression::escape(other) + "\\d");
    for (const QString &text : texts)
      QVERIFY2(!wrong.match(text).hasMatch(), qPrintable(text));
  }

  // The direction's figures and the distance's are told apart by their headers, and
  // each says what it means when the pointer rests on it.
  void eachResultHeaderSaysWhichReadingItIsOf() {
    WindowFixture f;
    Page p(f);
    QVERIFY(p.table);
    const QAbstractItemModel *results =
        p.dialog->findChild<QTableView *>("FreeStationResults")->model();
    QStringList headers;
    for (int column = 0; column < results->columnCount(); ++column) {
      const QString header = results->headerData(column, Qt::Horizontal).toString();
      QVERIFY2(!headers.contains(header), qPrintable(header));
      headers << header;
      if (column > ResultPoint)
        QVERIFY2(results->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString().size() >
                     20,
                 qPrintable(header));
    }
    QVERIFY(headers.contains("r dir.") && headers.contains("w dist."));
    QVERIFY2(results->headerData(headers.indexOf("w dir."), Qt::Horizontal, Qt::ToolTipRole)
                 .toString()
                 .contains("|w| supera 3,29"),
             qPrintable(headers.join(", ")));
  }

  // The headers name the unit chosen, with a station or without one.
  void theResultHeadersFollowTheUnit() {
    WindowFixture f;
    Page p(f);
    QVERIFY(p.table);
    const QAbstractItemModel *results =
        p.dialog->findChild<QTableView *>("FreeStationResults")->model();
    auto headers = [&] {
      return QStringList{results->headerData(2, Qt::Horizontal).toString(),
                         results->headerData(5, Qt::Horizontal).toString()};
    };
    auto *unit = p.dialog->findChild<QWidget *>("FreeStationUnit");
    QVERIFY(unit);
    QCOMPARE(headers(), QStringList({"v dir. (cc)", "∇ dir. (cc)"}));
    unit->setFocus();
    QTest::keyClick(unit, Qt::Key_Down); // degrees, no station
    QVERIFY(p.Result("XP").isEmpty());
    QCOMPARE(headers(), QStringList({"v dir. (″)", "∇ dir. (″)"}));
    QTest::keyClick(unit, Qt::Key_Up);
    QCOMPARE(headers(), QStringList({"v dir. (cc)", "∇ dir. (cc)"}));
    // With a station, and its data then made not to read.
    p.table->setFocus();
    p.Paste(Block(kRows));
    QVERIFY(!p.Result("XP").isEmpty());
    unit->setFocus();
    QTest::keyClick(unit, Qt::Key_Down);
    QCOMPARE(headers(), QStringList({"v dir. (″)", "∇ dir. (″)"}));
    p.Type(0, X, "x");
    QVERIFY(p.Result("XP").isEmpty());
    QCOMPARE(headers(), QStringList({"v dir. (″)", "∇ dir. (″)"}));
  }

  // A length typed as if with a thousands separator is read with it as the decimal one,
  // said as the three points' page says it and in its notice colour; the station stands.
  void aPossibleThousandsIsANotice_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<bool>("stands");
    QTest::newRow("meant as decimals")
        << int(Distance) << "382.753"
        << "fila 1, distancia: «382.753» se lee como 382,753; si son miles, escriba 382753."
        << true;
    QTest::newRow("meant as thousands")
        << int(Distance) << "1.500"
        << "fila 1, distancia: «1.500» se lee como 1,5; si son miles, escriba 1500." << false;
  }
  void aPossibleThousandsIsANotice() {
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, notice);
    QFETCH(bool, stands);
    WindowFixture f;
    Page p(f);
    QVERIFY(p.table);
    p.Paste(Block(kRows));
    QVERIFY2(p.Message().isEmpty(), qPrintable(p.Message())); // "382,753" is decimals
    p.Type(0, column, typed);
    QVERIFY2(p.Message().endsWith(notice), qPrintable(p.Message()));
    if (stands) {
      QCOMPARE(p.Message(), notice);
      QVERIFY(!p.Result("XP").isEmpty());
      // In the three points' page's colour for a notice, not a fault's.
      const auto *message = p.dialog->findChild<QLabel *>("FreeStationMessage");
      QCOMPARE(message->palette().color(QPalette::WindowText), QColor(128, 80, 0));
      p.Type(1, Y, "y");
      QCOMPARE(p.Message(), QString("fila 2, Y: «y» no es un número."));
      QCOMPARE(message->palette().color(QPalette::WindowText), QColor(192, 0, 0));
    }
  }

  // Several cells that do not read: the first in words and the others named, those with
  // a text marked; their sights are not drawn as switched off. Mended, they are unmarked.
  void everyFaultyCellIsNamedAndMarked() {
    WindowFixture f;
    Page p(f);
    QVERIFY(p.table);
    p.Paste(Block(kRows));
    auto *plan = p.dialog->findChild<window::FieldPlan *>("FreeStationPlan");
    QVERIFY(plan);
    auto grey = [&] {
      return NearPixels(plan->grab().toImage(),
                        window::FieldPlan::SightColour(window::FieldPlan::Sight::Unused));
    };
    const int greyBefore = grey();
    p.GoTo(0, Y);
    QTest::keyClick(p.table, Qt::Key_Delete);
    p.Type(1, Direction, "7O,99411");
    p.Type(3, X, "1e3");
    // The cells named apart, each with its row and column.
    QCOMPARE(p.Message(), QString("fila 1, Y: falta. Otros 2 campos tampoco se leen: fila 2, "
                                  "dirección; fila 4, X."));
    auto marked = [&](int row, int column) {
      return p.Model()->data(p.Model()->index(row, column), Qt::BackgroundRole).isValid();
    };
    QVERIFY(marked(1, Direction) && marked(3, X));
    QVERIFY(!marked(0, Y)); // left empty: named, not marked
    QVERIFY(!marked(1, X) && !marked(3, Y) && !marked(2, Direction));
    QCOMPARE(p.Model()->data(p.Model()->index(1, Direction), Qt::BackgroundRole).value<QColor>(),
             QColor(255, 216, 216));
    // The second sight, whose point reads, is not grey as one switched off.
    QVERIFY2(grey() <= greyBefore, qPrintable(QString("%1 > %2").arg(grey()).arg(greyBefore)));
    // Two faults: the other named alone.
    p.Type(0, Y, "2320,000");
    QCOMPARE(p.Message(), QString("fila 2, dirección: «7O,99411» no es un número. Otro campo "
                                  "tampoco se lee: fila 4, X."));
    p.Type(1, Direction, "70,99411");
    p.Type(3, X, "760,000");
    QVERIFY2(p.Message().isEmpty(), qPrintable(p.Message()));
    QVERIFY(!marked(1, Direction) && !marked(3, X));
  }

  // In degrees the orientation and the ellipse's azimuth are shown as the three points'
  // page shows its angles, in degrees, minutes and seconds, and copied as it copies them.
  void anglesInDegreesAreShownAsTheFieldBookWritesThem() {
    WindowFixture f;
    Page p(f);
    QVERIFY(p.table);
    auto *unit = p.dialog->findChild<QWidget *>("FreeStationUnit");
    unit->setFocus();
    QTest::keyClick(unit, Qt::Key_Down);
    QStringList rows;
    for (const QString &row : kRows) {
      QStringList cells = row.split('\t');
      cells[3] = QLocale().toString(QLocale().toDouble(cells[3]) * 0.9, 'f', 6);
      rows << cells.join('\t');
    }
    p.table->setFocus();
    p.Paste(Block(rows));
    QVERIFY2(std::abs(p.Metres("XP") - 1000) < 0.001, qPrintable(p.Message()));
    const QRegularExpression dms("^\\d{1,3}°\\d{2}'\\d{2},\\d\"$");
    // 37.1234 g are 33.41106 °.
    QCOMPARE(p.Result("Orientation"), QString("33°24'39,8\""));
    const QString azimuth = p.Result("Ellipse").section(", ", 2);
    QVERIFY2(dms.match(azimuth).hasMatch(), qPrintable(p.Result("Ellipse")));
    const QStringList copied = p.Copied().split('\n');
    const QStringList orientation = copied.filter(QRegularExpression("^Orientación\\t"));
    QCOMPARE(orientation.size(), 1);
    QVERIFY2(orientation[0].startsWith("Orientación\t33,411"), qPrintable(orientation[0]));
    QVERIFY2(orientation[0].endsWith("\t°\t" + p.Result("Orientation")),
             qPrintable(orientation[0]));
    const QStringList axis = copied.filter(QRegularExpression("^Azimut del semieje a\\t"));
    QCOMPARE(axis.size(), 1);
    QVERIFY2(axis[0].endsWith("\t°\t" + azimuth), qPrintable(axis[0]));
  }

  void aMalformedCellIsNamedAndGivesNoStation_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("an exponent") << 3 << int(X) << "1e3"
                                 << "fila 4, X: «1e3» no es un número.";
    QTest::newRow("degrees in grads") << 1 << int(Direction) << "70°59'"
                                      << "fila 2, dirección: «70°59'» no es un número.";
    QTest::newRow("a distance of nothing") << 5 << int(Distance) << "0"
                                           << "fila 6, distancia: «0» debe ser mayor que 0.";
    QTest::newRow("a coordinate emptied") << 0 << int(Y) << ""
                                          << "fila 1, Y: falta.";
  }
  void aMalformedCellIsNamedAndGivesNoStation() {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    WindowFixture f;
    Page p(f);
    QVERIFY(p.table);
    p.Paste(Block(kRows));
    QVERIFY(!p.Result("XP").isEmpty());
    if (typed.isEmpty()) {
      p.GoTo(row, column);
      QTest::keyClick(p.table, Qt::Key_Delete);
    } else {
      p.Type(row, column, typed);
    }
    QCOMPARE(p.Message(), message);
    QVERIFY(p.Result("XP").isEmpty());
    QVERIFY(p.Blunder().isEmpty());
    QCOMPARE(p.Copied(), message + "\n");
    // Switched off, the row no longer counts.
    p.GoTo(row, Used);
    QTest::keyClick(p.table, Qt::Key_Space);
    QVERIFY2(p.Message().isEmpty(), qPrintable(p.Message()));
    QVERIFY(std::abs(p.Metres("XP") - 1000) < 0.001);
  }

  // A row that does not read is named by the row it stands in now: rows removed above it
  // renumber it, and a row mended drops out of the message.
  void aFaultyRowIsNamedWhereItStandsNow() {
    WindowFixture f;
    Page p(f);
    QVERIFY(p.table);
    p.Paste(Block(kRows));
    p.Type(3, X, "76O");
    QVERIFY2(p.Message().startsWith("fila 4, X: «76O» no es un número."), qPrintable(p.Message()));
    p.GoTo(0, X);
    QTest::keyClick(p.table, Qt::Key_Delete, Qt::ControlModifier);
    QVERIFY2(p.Message().startsWith("fila 3, X: «76O» no es un número."), qPrintable(p.Message()));
    p.Type(2, X, "760");
    QVERIFY2(p.Message().isEmpty(), qPrintable(p.Message()));
    QCOMPARE(p.Result("Redundancy"), QString("7"));
  }

  // The direction's σ follows the unit chosen on this page as on the three points' page:
  // a typed σ keeps its size, the default follows the unit, and the other page shows it.
  void aTypedSigmaKeepsItsSizeWhenTheUnitChanges() {
    WindowFixture f;
    Page p(f);
    QVERIFY(p.table);
    auto *sigma = p.dialog->findChild<QLineEdit *>("FreeStationDirectionSigma");
    auto *unit = p.dialog->findChild<QWidget *>("FreeStationUnit");
    QVERIFY(sigma && unit);
    QCOMPARE(sigma->text(), QString("10"));
    sigma->setFocus();
    QTest::keyClick(sigma, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(sigma, "5");
    unit->setFocus();
    QTest::keyClick(unit, Qt::Key_Down);
    QCOMPARE(sigma->text(), QString("1,62"));
    QCOMPARE(p.dialog->findChild<QLineEdit *>("FieldSigma")->text(), QString("1,62"));
    QTest::keyClick(unit, Qt::Key_Up);
    QCOMPARE(sigma->text(), QString("5"));
    // The default follows the unit; a σ that does not read stays as typed.
    QTest::keyClick(sigma, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(sigma, "10");
    QTest::keyClick(unit, Qt::Key_Down);
    QCOMPARE(sigma->text(), QString("3"));
    QTest::keyClick(sigma, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(sigma, "x");
    QTest::keyClick(unit, Qt::Key_Up);
    QCOMPARE(sigma->text(), QString("x"));
  }

  void theRedundancyIsSaidPlainly_data() {
    QTest::addColumn<int>("sights");
    QTest::addColumn<QString>("said");
    QTest::newRow("three directions") << 3 << "tres visuales no se comprueban entre sí";
    QTest::newRow("four directions") << 4 << "no se puede saber en qué visual está";
  }
  void theRedundancyIsSaidPlainly() {
    QFETCH(int, sights);
    QFETCH(QString, said);
    WindowFixture f;
    Page p(f);
    QVERIFY(p.table);
    p.Paste(Block(kRows.mid(0, sights), false));
    QVERIFY2(p.Statements().contains(said), qPrintable(p.Statements()));
    QVERIFY(std::abs(p.Metres("XP") - 1000) < 0.001);
    // A blunder in four sights shows in the global test and is named in none.
    if (sights == 4) {
      p.Type(1, Direction, "71,00411");
      QVERIFY2(p.Statements().contains("no superada"), qPrintable(p.Statements()));
      QVERIFY(p.Blunder().isEmpty());
    }
  }

  void rowsAreAddedAndRemovedWithKeys() {
    WindowFixture f;
    Page p(f);
    QVERIFY(p.table);
    p.Paste(Block(kRows.mid(0, 4), false));
    QCOMPARE(p.Result("Redundancy"), QString("1"));
    // Insert below the last row, then its cells typed with Tab from one to the next.
    p.GoTo(3, Point);
    QTest::keyClick(p.table, Qt::Key_Insert);
    QCOMPARE(p.Model()->rowCount(), 6);
    QCOMPARE(p.table->currentIndex().row(), 4);
    for (const QString &cell : kRows[4].split('\t').mid(0, 4)) {
      QTest::keyClicks(QApplication::focusWidget(), cell);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(p.Model()->data(p.Model()->index(4, Direction)).toString(), QString("288,65281"));
    QCOMPARE(p.Result("Redundancy"), QString("2"));
    // Ctrl+Delete removes the current row.
    p.GoTo(0, X);
    QTest::keyClick(p.table, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(p.Model()->rowCount(), 5);
    QCOMPARE(p.Model()->data(p.Model()->index(0, Point)).toString(), QString("2"));
    QCOMPARE(p.Result("Redundancy"), QString("1"));
  }

  void copyReadsBackAsTheThreePointPageWritesIt() {
    WindowFixture f;
    Page p(f);
    QVERIFY(p.table);
    p.Paste(kHeader + Block(kRows));
    const QStringList lines = p.Copied().split('\n');
    QVERIFY2(lines.size() > 20, qPrintable(lines.join('\n')));
    QCOMPARE(lines[0], "XP\t" + p.Result("XP").replace(" m", "") + "\tm");
    QVERIFY(QRegularExpression("^XP\\t1000,0\\d{3}\\tm$").match(lines[0]).hasMatch() ||
            QRegularExpression("^XP\\t999,9\\d{3}\\tm$").match(lines[0]).hasMatch());
    QVERIFY(lines[1].startsWith("YP\t"));
    QVERIFY(lines[2].startsWith("Orientación\t37,123"));
    QVERIFY(lines[2].endsWith("\tg"));
    QVERIFY(lines.contains("Redundancia\t9\t"));
    QVERIFY(!lines
                 .filter(QRegularExpression(
                     "^Prueba global \\(χ², 95 %\\)\\t[\\d,]+\\t16,92\\tsuperada$"))
                 .isEmpty());
    const QStringList targets = lines.filter(QRegularExpression("^Visual\\t"));
    QCOMPARE(targets.size(), 6);
    for (const QString &line : targets) {
      const QStringList cells = line.split('\t');
      QCOMPARE(cells[2], QString("sin rechazo, bien comprobada"));
      QCOMPARE(cells.mid(3, 4), QStringList({"dirección", "v"}) << cells[5] << "cc");
      QVERIFY(cells.contains("distancia"));
      QCOMPARE(cells.back(), QString("m"));
    }
    QVERIFY(!p.Copied().contains("Error probable"));
  }

  void thePlanColoursTheSightsByTheirTest() {
    WindowFixture f;
    Page p(f);
    QVERIFY(p.table);
    p.Paste(Block(kRows, false));
    auto *plan = p.dialog->findChild<window::FieldPlan *>("FreeStationPlan");
    QVERIFY(plan);
    using Sight = window::FieldPlan::Sight;
    auto pixels = [&](Sight sight) {
      const QImage image = plan->grab().toImage();
      return NearPixels(image, window::FieldPlan::SightColour(sight));
    };
    const int passed = pixels(Sight::Passed);
    QVERIFY(passed > 200);
    QVERIFY(pixels(Sight::Failed) < 80); // the legend's line only
    p.Type(2, Direction, "133,38988");
    QVERIFY(pixels(Sight::Failed) > 100);
    // The wrong sight switched off turns grey.
    const int grey = pixels(Sight::Unused);
    p.GoTo(2, Used);
    QTest::keyClick(p.table, Qt::Key_Space);
    QVERIFY(pixels(Sight::Unused) > grey);
    QVERIFY(pixels(Sight::Failed) < 80);
  }

  // Four directions, one of them 40 cc off: the global test fails (8 against 3.84),
  // yet no |w| passes 3.29, and with one reading more than the unknowns no sight can be
  // named. No row, no copied line and no colour of the plan may call a sight sound; the
  // page says what the data show and what to do. The fourth sight, r 0.05, is not
  // checked whatever its w, before and after.
  void aFailedGlobalTestLeavesNoSightSound() {
    WindowFixture f;
    Page p(f);
    QVERIFY(p.table);
    p.Paste(Block(kRows.mid(0, 4), false));
    auto *plan = p.dialog->findChild<window::FieldPlan *>("FreeStationPlan");
    QVERIFY(plan);
    using Sight = window::FieldPlan::Sight;
    auto pixels = [&](Sight sight) {
      return NearPixels(plan->grab().toImage(), window::FieldPlan::SightColour(sight));
    };
    enum { DirectionRedundancy = 3 };
    QCOMPARE(p.ResultCell(3, DirectionRedundancy), QString("0,05"));
    QCOMPARE(p.ResultCell(3, Verdict), QString("sin comprobar"));
    QCOMPARE(p.ResultCell(1, Verdict), QString("sin rechazo, bien comprobada"));
    QCOMPARE(p.ResultCell(0, Verdict), QString("sin rechazo, poco comprobada"));
    QVERIFY2(p.Statements().contains("Sin comprobar por las demás (r menor que 0,10): 4;"),
             qPrintable(p.Statements()));
    QVERIFY(pixels(Sight::Passed) > 100);

    const QString good = p.Model()->data(p.Model()->index(1, Direction)).toString();
    p.Type(1, Direction, QLocale().toString(QLocale().toDouble(good) + 0.0040, 'f', 5));
    QVERIFY2(p.Statements().contains(" > 3,84, no superada."), qPrintable(p.Statements()));
    QVERIFY(p.Blunder().isEmpty());
    for (int row = 0; row < 4; ++row)
      QVERIFY2(!p.ResultCell(row, Verdict).contains("comprobada"),
               qPrintable(p.ResultCell(row, Verdict)));
    QCOMPARE(p.ResultCell(1, Verdict), QString("sin rechazo"));
    QCOMPARE(p.ResultCell(3, Verdict), QString("sin comprobar"));
    for (const QString &line : p.Copied().split('\n').filter(QRegularExpression("^Visual\t")))
      QVERIFY2(!line.section('\t', 2, 2).contains("comprobada"), qPrintable(line));
    // What the data show, that no sight can be named with one reading more, what to do.
    for (const QString &said :
         {QString("Los datos no concuerdan con las precisiones dadas y ninguna |w| supera "
                  "3,29: no se puede señalar ninguna visual."),
          QString("La prueba global muestra un error, pero con una sola lectura de más no se "
                  "puede situar en ninguna visual."),
          QString("Revise las σ y la unidad de la página, o mida de nuevo; un error puede "
                  "esconderse por debajo del menor ∇ (")})
      QVERIFY2(p.Statements().contains(said), qPrintable(p.Statements()));
    // On the plan: no sight green or amber, and the warning over the sights.
    QCOMPARE(pixels(Sight::Passed), 0);
    QCOMPARE(pixels(Sight::Weak), 0);
    QVERIFY(pixels(Sight::Unexplained) > 100);
    QCOMPARE(plan->Shown().warning, QString("Prueba global no superada: ninguna visual señalada"));
    const QColor warning = window::FieldPlan::SightColour(Sight::Unexplained).darker(115);
    QVERIFY(NearPixels(plan->grab(QRect(0, 36, plan->width(), 30)).toImage(), warning) > 20);
  }

  // Four directions, one of them 100 cc off: with one reading more than the unknowns every
  // checked |w| is the same, and passes the bound. The error is there, in no sight in
  // particular: no row, copied line or colour of the plan rejects a sight for it.
  void aRedundancyOfOneRejectsNoSightOnItsOwn() {
    WindowFixture f;
    Page p(f);
    QVERIFY(p.table);
    p.Paste(Block(kRows.mid(0, 4), false));
    p.Type(1, Direction, "71,00411");
    QVERIFY2(p.Statements().contains("no se puede saber en qué visual está"),
             qPrintable(p.Statements()));
    QVERIFY(p.Blunder().isEmpty());
    enum { DirectionW = 4 };
    for (int row = 0; row < 3; ++row) {
      QCOMPARE(p.ResultCell(row, Verdict), QString("error sin situar"));
      QCOMPARE(p.ResultCell(row, DirectionW).remove('-'), p.ResultCell(0, DirectionW).remove('-'));
    }
    QVERIFY(QLocale().toDouble(p.ResultCell(0, DirectionW).remove('-')) > 3.29);
    QCOMPARE(p.ResultCell(3, Verdict), QString("sin comprobar"));
    const QStringList sights = p.Copied().split('\n').filter(QRegularExpression("^Visual\t"));
    QCOMPARE(sights.size(), 4);
    for (int row = 0; row < 3; ++row)
      QCOMPARE(sights[row].section('\t', 2, 2), QString("error sin situar"));
    auto *plan = p.dialog->findChild<window::FieldPlan *>("FreeStationPlan");
    QVERIFY(plan);
    using Sight = window::FieldPlan::Sight;
    QCOMPARE(plan->Shown().targets[0].sight, Sight::Unplaced);
    const QImage picture = plan->grab().toImage();
    QVERIFY(NearPixels(picture, window::FieldPlan::SightColour(Sight::Unplaced)) > 200);
    for (const window::PlanData::Target &target : plan->Shown().targets)
      QVERIFY(target.sight != Sight::Failed);
  }

  // Distances measured on the ground against coordinates on the grid: every distance
  // rejected, and one scale of them explains all; a single wrong distance is no scale.
  // Where the scale is named no distance is called a blunder, and the scale is given
  // among the figures copied, with the global test at that scale.
  void distancesAtAScaleAreNamed_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("wrong");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("ppm");
    QTest::newRow("350 ppm long") << 1.00035 << 0.0
                                  << "Las distancias parecen medidas a escala +350 ppm respecto a "
                                     "las coordenadas: terreno frente a cuadrícula; con esa "
                                     "escala, prueba global "
                                  << "+350";
    QTest::newRow("120 ppm short")
        << 1 - 0.00012 << 0.0 << "Las distancias parecen medidas a escala -120 ppm"
        << "-120";
    QTest::newRow("one distance 5 cm long") << 1.0 << 0.05 << QString() << QString();
  }
  void distancesAtAScaleAreNamed() {
    QFETCH(double, scale);
    QFETCH(double, wrong);
    QFETCH(QString, said);
    QFETCH(QString, ppm);
    WindowFixture f;
    Page p(f);
    QVERIFY(p.table);
    p.Paste(ScaledBlock(scale, 2, wrong));
    QVERIFY2(p.Statements().contains("no superada"), qPrintable(p.Statements()));
    auto *plan = p.dialog->findChild<window::FieldPlan *>("FreeStationPlan");
    if (said.isEmpty()) {
      QVERIFY2(!p.Statements().contains("escala"), qPrintable(p.Statements()));
      QVERIFY2(p.Blunder().startsWith("Error probable: la distancia a 3 "),
               qPrintable(p.Blunder()));
      QVERIFY(plan->Shown().warning.isEmpty());
      return;
    }
    QVERIFY2(p.Statements().contains(said) && p.Statements().contains(", superada."),
             qPrintable(p.Statements()));
    QVERIFY2(p.Blunder().isEmpty(), qPrintable(p.Blunder()));
    QVERIFY2(plan->Shown().warning.startsWith("Distancias a escala "),
             qPrintable(plan->Shown().warning));
    for (int row = 0; row < kRows.size(); ++row)
      QVERIFY2(p.ResultCell(row, Verdict) != "error probable", qPrintable(QString::number(row)));
    for (const window::PlanData::Target &target : plan->Shown().targets)
      QVERIFY(target.sight != window::FieldPlan::Sight::Blunder);
    const QString copied = p.Copied();
    QVERIFY2(!copied.contains("rror probable") && !copied.contains("Sin esa visual"),
             qPrintable(copied));
    const QStringList lines = copied.split('\n');
    QVERIFY2(lines.contains("Escala de las distancias\t" + ppm + "\tppm"), qPrintable(copied));
    QVERIFY2(!lines
                  .filter(QRegularExpression("^Con esa escala: prueba global \\(χ², 95 %\\)\\t"
                                             "[\\d,]+\\t[\\d,]+\\tsuperada$"))
                  .isEmpty(),
             qPrintable(copied));
  }

  // The results' table is told only of the cells that a new result changes, and a view
  // repaints only what it is told of: every cell whose text or colour a keystroke changes
  // must be among them. One keystroke in a direction that moves many figures a little
  // (Backspace at its end), and one that makes it a blunder (a digit in its decimals).
  void aKeystrokeSignalsEveryResultCellItChanges_data() {
    QTest::addColumn<int>("lefts");
    QTest::addColumn<int>("key");
    QTest::newRow("backspace at the end") << 0 << int(Qt::Key_Backspace);
    QTest::newRow("a digit in the first decimals") << 4 << int(Qt::Key_9);
  }
  void aKeystrokeSignalsEveryResultCellItChanges() {
    QFETCH(int, lefts);
    QFETCH(int, key);
    WindowFixture f;
    Page p(f);
    QVERIFY(p.table);
    p.Paste(Block(kRows));
    const QAbstractItemModel *results =
        p.dialog->findChild<QTableView *>("FreeStationResults")->model();
    auto cells = [&] {
      QStringList shown;
      for (int row = 0; row < results->rowCount(); ++row)
        for (int column = 0; column < results->columnCount(); ++column) {
          const QModelIndex at = results->index(row, column);
          shown << at.data().toString() + "|" +
                       at.data(Qt::ForegroundRole).value<QBrush>().color().name();
        }
      return shown;
    };
    p.GoTo(2, Direction);
    QTest::keyClick(p.table, Qt::Key_F2);
    QWidget *editor = QApplication::focusWidget();
    QTest::keyClick(editor, Qt::Key_End);
    for (int i = 0; i < lefts; ++i)
      QTest::keyClick(editor, Qt::Key_Left);
    const QStringList before = cells();
    QSignalSpy changed(results, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(results, &QAbstractItemModel::modelReset);
    QTest::keyClick(editor, Qt::Key(key));
    const QStringList after = cells();
    QCOMPARE(reset.count(), 0);
    int differ = 0;
    for (int cell = 0; cell < after.size(); ++cell) {
      if (after[cell] == before[cell])
        continue;
      ++differ;
      const int row = cell / results->columnCount(), column = cell % results->columnCount();
      const bool told = std::any_of(changed.begin(), changed.end(), [&](const QList<QVariant> &s) {
        const auto from = s[0].value<QModelIndex>(), to = s[1].value<QModelIndex>();
        return from.row() <= row && row <= to.row() && from.column() <= column &&
               column <= to.column();
      });
      QVERIFY2(told,
               qPrintable(QString("row %1, column %2: %3").arg(row).arg(column).arg(after[cell])));
    }
    QVERIFY(differ > 1);

    // What the table shows is what the copy, formatted afresh, says: a figure kept from
    // the result before is still the right one.
    QTest::keyClick(editor, Qt::Key_Return);
    const QStringList lines = p.Copied().split('\n');
    for (int row = 0; row < results->rowCount(); ++row) {
      const QString name = results->index(row, ResultPoint).data().toString();
      const auto line = std::find_if(lines.begin(), lines.end(), [&](const QString &l) {
        return l.startsWith("Visual\t" + name + "\t");
      });
      QVERIFY2(line != lines.end(), qPrintable(name));
      const QStringList fields = line->split('\t');
      const int at = int(fields.indexOf("dirección"));
      QVERIFY(at > 0);
      const int copied[] = {at + 2, at + 5, at + 7, at + 9, at + 12};
      for (int i = 0; i < 5; ++i)
        QCOMPARE(results->index(row, DirectionResidual + i).data().toString(), fields[copied[i]]);
    }
  }
};

QTEST_MAIN(FreeStationPageTest)
#include "free_station_page_test.moc"
