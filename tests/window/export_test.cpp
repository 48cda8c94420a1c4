// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The figure and the results taken out of the window: the results as lines on the
// clipboard, the drawing area saved as SVG or PNG, and a file that cannot be written.

#include "window_fixture.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTimer>

#include <optional>

using namespace toolkit;

namespace {

const QColor kBlue(0, 0, 255);

// What the results bar and the station's tags show, as the clipboard should hold it.
QString Shown(const WindowFixture &f) {
  const char *rows[][3] = {{"Label1", "AB", "px"},   {"Label2", "BC", "px"},
                           {"Label13", "AZBC", "g"}, {"Label3", "AZBA", "g"},
                           {"Label17", "LI", "g"},   {"Label5", "AP", "px"},
                           {"Label6", "AZAP", "g"},  {"Label9", "ANG", "g"},
                           {"Label10", "XP", "px"},  {"Label11", "YP", "px"}};
  QString text;
  for (auto &[caption, value, unit] : rows)
    text += f.Text(caption) + '\t' + f.Text(value) + '\t' + unit + '\n';
  return text;
}

// What the window shows when a figure is saved.
enum class Scene { Start, Construction, Scrolled };

// Brings the window to a scene the way a user would. False when it cannot.
bool Arrange(WindowFixture &f, Scene scene) {
  TForm1 &w = *f.form;
  switch (scene) {
  case Scene::Start:
    return true;
  case Scene::Construction:
    if (!f.PickFromMenu("Construction"))
      return false;
    w.MoveAlfa->SetPosition(60);
    return true;
  case Scene::Scrolled: {
    // C dragged toward the lower right until its tags reach below the memo strip, so that
    // the line B-C passes behind the observer's picture; then a page down.
    QPoint at = w.C->geometry().center();
    f.Press(at);
    const QPoint to(470, 530);
    for (int step = 1; step <= 40; ++step)
      f.Move(at + (to - at) * step / 40);
    f.Release(to);
    if (!QTest::qWaitFor([&] { return !w.VertScrollBar()->isHidden(); }, 1000) || w.C->pos() != to)
      return false;
    QScrollBar *bar = w.VertScrollBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 20));
    return bar->value() > 0;
  }
  }
  return false;
}

// The first pixel where two pictures of the same size differ, outside a rectangle.
std::optional<QPoint> FirstDifference(const QImage &a, const QImage &b, QRect skip) {
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (!skip.contains(x, y) && (a.pixel(x, y) & 0xffffff) != (b.pixel(x, y) & 0xffffff))
        return QPoint(x, y);
  return std::nullopt;
}

// The bounds of the pixels of a rectangle that a test picks out as ink.
template <class Ink> QRect InkBounds(const QImage &image, QRect area, Ink ink) {
  QRect bounds;
  area = area.intersected(image.rect());
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (ink(image.pixelColor(x, y)))
        bounds |= QRect(x, y, 1, 1);
  return bounds;
}

bool RedInk(QColor c) { return c.red() >= 128 && c.red() - std::max(c.green(), c.blue()) >= 80; }
bool BlackInk(QColor c) { return std::max({c.red(), c.green(), c.blue()}) < 100; }

} // namespace

Q_DECLARE_METATYPE(Scene)

class ExportTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    InstallWindowLook();
  }

  // The surface menu's items in their order: the drawings, the check points and the error
  // with its command, a separator, then the commands, the copy and the save last.
  void menuItemsStandInTheirOrder() {
    WindowFixture f;
    QStringList texts;
    for (const QAction *a : f.features->Menu()->actions())
      texts << (a->isSeparator() ? QString("-") : a->text());
    QCOMPARE(texts,
             QStringList({"Mostrar &círculo peligroso", "Mostrar construcción (&arcos capaces)",
                          "Mostrar &elipse de error", "&Puntos de comprobación",
                          "Error en una &visual", "Enviar a la estación li&bre", "-",
                          "&Datos de campo…", "Copiar &resultados", "&Guardar figura…"}));
    // The menu shows the copy's shortcut beside it.
    QCOMPARE(f.features->Action("CopyResults")->shortcut(),
             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  }

  void copiedResultsAreTheShownTexts() {
    WindowFixture f;
    // Before any recompute: the stored texts.
    QVERIFY(f.PickFromMenu("CopyResults"));
    const QString storedInputs = "XA\t74\tpx\nYA\t122\tpx\nXB\t328\tpx\nYB\t74\tpx\n"
                                 "XC\t496\tpx\nYC\t166\tpx\nalfa\t50.00\tg\nbeta\t30.00\tg\n";
    QCOMPARE(QGuiApplication::clipboard()->text(),
             storedInputs + "AB\tAB\tpx\nBC\tBC\tpx\nAZBC\tAZBC\tg\nAZBA\tAZBA\tg\n"
                            "AzAB\tLI\tg\nAP\tAP\tpx\nAZAP\tAZAP\tg\nANG\tANG\tg\n"
                            "XP\tXP\tpx\nYP\tYP\tpx\n");
    // After a drag of B.
    f.Press(QPoint(330, 76));
    f.Move(QPoint(300, 60));
    f.Release(QPoint(300, 60));
    QCOMPARE(f.Text("AB"), QString("234.35"));
    QVERIFY(f.PickFromMenu("CopyResults"));
    const QString copied = QGuiApplication::clipboard()->text();
    // The inputs as the window now reads them, then the values with their units.
    QVERIFY(copied.startsWith(QString("XA\t74\tpx\nYA\t122\tpx\nXB\t%1\tpx\nYB\t%2\tpx\n")
                                  .arg(f.form->B->Left())
                                  .arg(f.form->B->Top())));
    QVERIFY(f.form->B->pos() != QPoint(328, 74));
    QVERIFY(copied.endsWith(Shown(f)));
    QVERIFY(copied.contains("\nAB\t234.35\tpx\nBC\t"));
  }

  void ctrlShiftCCopiesWhereverTheFocusIs() {
    WindowFixture f;
    f.form->MoveAlfa->SetPosition(60);
    for (QWidget *focus :
         {static_cast<QWidget *>(f.form->Memo1), static_cast<QWidget *>(f.form->ALFA)}) {
      QGuiApplication::clipboard()->setText("something else");
      focus->setFocus();
      QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
      QVERIFY(QGuiApplication::clipboard()->text().endsWith(Shown(f)));
      QVERIFY(QGuiApplication::clipboard()->text().contains("\nalfa\t60.00\tg\n"));
    }
  }

  void svgIsVectorsOfTheDrawingArea() {
    WindowFixture f;
    f.form->MoveAlfa->SetPosition(60);
    QTemporaryDir dir;
    const QString path = dir.filePath("figura.svg");
    QVERIFY(f.features->Export().SaveFigure(path));
    QVERIFY(f.messages.empty());
    QSvgRenderer svg(path);
    QVERIFY(svg.isValid());
    QCOMPARE(svg.defaultSize(), f.features->Export().DrawingArea().size());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The base lines as blue strokes of width 3; the texts as outlines, no text that
    // would need the window's fonts.
    QVERIFY(text.contains(QRegularExpression(R"(stroke="#0000ff"[^>]*stroke-width="3")")));
    QVERIFY(text.contains(QRegularExpression("<(polyline|path|line)[^>]*")));
    QVERIFY(!text.contains("<text"));
    // Small enough to send by mail.
    QVERIFY2(file.size() < 300 * 1024, qPrintable(QString::number(file.size())));
    // Rendered, the blue lines show where the window draws them.
    QImage image(svg.defaultSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    svg.render(&painter);
    painter.end();
    QVERIFY(CountPixels(image, QRect(400, 110, 20, 20), kBlue) > 0); // on B-C
  }

  // The saved PNG is what the window shows of its drawing area, pixel for pixel, at the
  // screen's pixel ratio: the same stacking, the pictures' transparency, every tag, the
  // area in sight whatever the scroll position and without the scroll bars. The floating
  // panel is left out: beneath it lies the surface as it would show with the panel closed.
  void pngIsTheDrawingAreaAsSeen_data() {
    QTest::addColumn<Scene>("scene");
    QTest::newRow("start") << Scene::Start;
    QTest::newRow("construction") << Scene::Construction;
    QTest::newRow("scrolled") << Scene::Scrolled;
  }
  void pngIsTheDrawingAreaAsSeen() {
    QFETCH(Scene, scene);
    WindowFixture f;
    TForm1 &w = *f.form;
    QVERIFY(Arrange(f, scene));
    const QRect area = f.features->Export().DrawingArea();
    QVERIFY(w.ClientRect().contains(area));
    QVERIFY(area.bottom() < w.Memo1->y());
    QTemporaryDir dir;
    const QString path = dir.filePath("figura.png");
    QVERIFY(f.features->Export().SaveFigure(path));
    const QImage saved(path);
    const QImage seen = w.grab(area).toImage();
    const qreal ratio = w.devicePixelRatioF();
    QCOMPARE(saved.size(), area.size() * ratio);
    QCOMPARE(seen.size(), saved.size());
    const QRect panel = w.Panel2->geometry().translated(-area.topLeft());
    const QRect skip(panel.topLeft() * ratio, panel.size() * ratio);
    const std::optional<QPoint> differs = FirstDifference(saved, seen, skip);
    QVERIFY2(!differs, qPrintable(differs ? QString("at %1,%2: %3 saved, %4 shown")
                                                .arg(differs->x())
                                                .arg(differs->y())
                                                .arg(saved.pixelColor(*differs).name())
                                                .arg(seen.pixelColor(*differs).name())
                                          : QString()));
    if (scene == Scene::Scrolled) {
      // The line B-C shows through the white of the observer's picture.
      const QRect picture = w.Image2->geometry().translated(-area.topLeft());
      QVERIFY(CountPixels(saved, QRect(picture.topLeft() * ratio, picture.size() * ratio), kBlue) >
              0);
      // The station's tags in sight are in it.
      QVERIFY(area.contains(w.XP->geometry()));
    }
  }

  // Beneath the floating panel the figure goes on as it shows without the panel.
  void panelIsLeftOutWithTheSurfaceBeneath() {
    WindowFixture f;
    TForm1 &w = *f.form;
    QTemporaryDir dir;
    const QString path = dir.filePath("figura.png");
    // B beside the panel, its tags beneath it.
    const QPoint start = w.B->geometry().center();
    f.Press(start);
    for (int step = 1; step <= 20; ++step)
      f.Move(start + (QPoint(596, 320) - start) * step / 20);
    f.Release(QPoint(596, 320));
    QCOMPARE(w.B->pos(), QPoint(596, 320));
    QVERIFY(f.features->Export().SaveFigure(path));
    w.Panel2->hide();
    const QRect area = f.features->Export().DrawingArea();
    const QImage seen = w.grab(area).toImage();
    const std::optional<QPoint> differs = FirstDifference(QImage(path), seen, QRect());
    QVERIFY2(!differs, qPrintable(differs ? QString("at %1,%2").arg(differs->x()).arg(differs->y())
                                          : QString()));
  }

  // Rendered elsewhere, by Qt's renderer in a process with none of the window's fonts,
  // the SVG puts the ink of every caption and value where the window has it.
  void svgReadsTheSameWithoutTheWindowsFonts() {
    WindowFixture f;
    TForm1 &w = *f.form;
    QVERIFY(Arrange(f, Scene::Construction));
    QTemporaryDir dir;
    QVERIFY(f.features->Export().SaveFigure(dir.filePath("figura.png")));
    QVERIFY(f.features->Export().SaveFigure(dir.filePath("figura.svg")));
    QFile config(dir.filePath("fonts.conf"));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                 "<fontconfig></fontconfig>\n");
    config.close();
    const qreal ratio = w.devicePixelRatioF();
    QProcess render;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("FONTCONFIG_FILE", config.fileName());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("QT_SCALE_FACTOR", "1");
    render.setProcessEnvironment(environment);
    render.start(SVG_RENDER, {dir.filePath("figura.svg"), dir.filePath("rendered.png"),
                              QString::number(ratio)});
    QVERIFY(render.waitForFinished(30000));
    QCOMPARE(render.exitCode(), 0);
    const QString families = QString::fromLocal8Bit(render.readAllStandardOutput());
    QVERIFY2(!families.contains("Tahoma") && !families.contains("MS Sans Serif"),
             qPrintable(families));
    const QImage shown(dir.filePath("figura.png"));
    const QImage drawn(dir.filePath("rendered.png"));
    QCOMPARE(drawn.size(), shown.size());
    const QPoint origin = f.features->Export().DrawingArea().topLeft();
    int compared = 0;
    for (const TForm1::ShownResult &result : w.ShownResults()) {
      for (const TLabel *label : {result.caption, result.value}) {
        if (!label->isVisible())
          continue;
        const QRect where(label->mapTo(&w, QPoint(0, 0)) - origin, label->size());
        const QRect device(where.topLeft() * ratio - QPoint(3, 3),
                           where.size() * ratio + QSize(6, 6));
        auto ink = label == result.value && label != w.ANG ? RedInk : BlackInk;
        if (label == w.ANG)
          ink = RedInk;
        const QRect a = InkBounds(shown, device, ink), b = InkBounds(drawn, device, ink);
        const QString what = QString("%1 \"%2\": window %3,%4 %5x%6, SVG %7,%8 %9x%10")
                                 .arg(label->objectName(), label->text())
                                 .arg(a.x())
                                 .arg(a.y())
                                 .arg(a.width())
                                 .arg(a.height())
                                 .arg(b.x())
                                 .arg(b.y())
                                 .arg(b.width())
                                 .arg(b.height());
        QVERIFY2(!a.isEmpty(), qPrintable(what));
        QVERIFY2(std::abs(a.left() - b.left()) <= 2 && std::abs(a.right() - b.right()) <= 2 &&
                     std::abs(a.top() - b.top()) <= 2 && std::abs(a.bottom() - b.bottom()) <= 2,
                 qPrintable(what));
        ++compared;
      }
    }
    QCOMPARE(compared, 20);
  }

  void pngIsTheDrawingAreaAtThePixelRatio() {
    WindowFixture f;
    f.form->MoveAlfa->SetPosition(60);
    QTemporaryDir dir;
    const QString path = dir.filePath("figura.png");
    QVERIFY(f.features->Export().SaveFigure(path));
    QImage image(path);
    QCOMPARE(image.size(), f.features->Export().DrawingArea().size() * f.form->devicePixelRatioF());
    QVERIFY(CountPixels(image, QRect(400, 110, 20, 20), kBlue) > 0);
    // The panel's title bar is not there: its colour appears nowhere.
    QCOMPARE(CountPixels(image, image.rect(), QColor(0, 64, 128)), 0);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"figura.png"});
  }

  void unwritablePathIsReportedAndLeavesNoFile() {
    WindowFixture f;
    QTemporaryDir dir;
    for (const QString &path : {dir.filePath("no-such-folder/figura.png"), dir.path()}) {
      f.messages.clear();
      QVERIFY(!f.features->Export().SaveFigure(path));
      QCOMPARE(f.messages.size(), std::size_t(1));
      const QString message = QString::fromStdString(f.messages[0]);
      QVERIFY2(message.startsWith("No se pudo guardar la figura en «" + path + "»: "),
               qPrintable(message));
      QVERIFY(message.size() > QString("No se pudo guardar la figura en «" + path + "»: ").size());
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
  }

  void dialogSavesWhatIsTypedAndRemembersTheFolder() {
    WindowFixture f;
    QTemporaryDir dir;
    QVERIFY(f.PickFromMenu("SaveFigure"));
    auto *dialog = f.form->findChild<QFileDialog *>("SaveFigureDialog");
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QString("Guardar figura"));
    QCOMPARE(dialog->nameFilters(), QStringList({"Imagen PNG (*.png)", "Dibujo SVG (*.svg)"}));
    // Qt's own words in the program's language, under an English locale too.
    auto *buttons = dialog->findChild<QDialogButtonBox *>();
    QVERIFY(buttons);
    QStringList words;
    for (const QAbstractButton *button : buttons->buttons())
      words << button->text();
    QCOMPARE(words, QStringList({"&Guardar", "Cancelar"}));
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
    QCOMPARE(QApplication::focusWidget(), name);
    QVERIFY(name);
    name->selectAll();
    QTest::keyClicks(name, dir.filePath("ejercicio"));
    QTest::keyClick(name, Qt::Key_Return);
    QTRY_VERIFY(!f.form->findChild<QFileDialog *>("SaveFigureDialog"));
    // No extension: a PNG, named so.
    QVERIFY(!QImage(dir.filePath("ejercicio.png")).isNull());

    QVERIFY(f.PickFromMenu("SaveFigure"));
    dialog = f.form->findChild<QFileDialog *>("SaveFigureDialog");
    QVERIFY(dialog);
    QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
    // The same name again: the question whether to replace it, asked in Spanish and
    // answered no.
    QString question;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
      auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      if (!box)
        return;
      question = box->text();
      box->button(QMessageBox::No)->click();
      answer.stop();
    });
    answer.start();
    name = dialog->findChild<QLineEdit *>("fileNameEdit");
    name->selectAll();
    QTest::keyClicks(name, "ejercicio.png");
    QTest::keyClick(name, Qt::Key_Return);
    QTRY_VERIFY(!answer.isActive());
    QVERIFY2(question.contains("ya existe"), qPrintable(question));
    dialog->reject();
    QTRY_VERIFY(!f.form->findChild<QFileDialog *>("SaveFigureDialog"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"ejercicio.png"});
  }

  // The SVG filter chosen in the dialog and a name typed without an extension: an SVG,
  // named so. A dialog that returns the name as typed (the system's own, elsewhere) gets
  // the same extension, and a file of the completed name is replaced only when the user
  // says so.
  void chosenFilterGivesTheFormatAndACompletedNameIsAskedAbout() {
    WindowFixture f;
    QTemporaryDir dir;
    QVERIFY(f.PickFromMenu("SaveFigure"));
    auto *dialog = f.form->findChild<QFileDialog *>("SaveFigureDialog");
    QVERIFY(dialog);
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    auto *types = dialog->findChild<QComboBox *>("fileTypeCombo");
    QVERIFY(types);
    types->setFocus();
    QTest::keyClick(types, Qt::Key_Down);
    QCOMPARE(dialog->selectedNameFilter(), QString("Dibujo SVG (*.svg)"));
    auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
    QVERIFY(name);
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, dir.filePath("dibujo"));
    QTest::keyClick(name, Qt::Key_Return);
    QTRY_VERIFY(!f.form->findChild<QFileDialog *>("SaveFigureDialog"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"dibujo.svg"});
    QVERIFY(QSvgRenderer(dir.filePath("dibujo.svg")).isValid());

    // Again, the dialog handing back the bare name: asked, answered no, then yes.
    const QString kept = "a file the user keeps";
    {
      QFile file(dir.filePath("dibujo.svg"));
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(kept.toUtf8());
    }
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
      QVERIFY(f.PickFromMenu("SaveFigure"));
      dialog = f.form->findChild<QFileDialog *>("SaveFigureDialog");
      QVERIFY(dialog);
      dialog->selectNameFilter("Dibujo SVG (*.svg)");
      QString question;
      QTimer answering;
      answering.setInterval(10);
      QObject::connect(&answering, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
          return;
        question = box->text();
        box->button(answer)->click();
        answering.stop();
      });
      answering.start();
      emit dialog->fileSelected(dir.filePath("dibujo"));
      QTRY_VERIFY(!answering.isActive());
      QVERIFY2(question.contains("dibujo.svg") && question.contains("ya existe"),
               qPrintable(question));
      dialog->reject();
      QTRY_VERIFY(!f.form->findChild<QFileDialog *>("SaveFigureDialog"));
      QFile file(dir.filePath("dibujo.svg"));
      QVERIFY(file.open(QIODevice::ReadOnly));
      QCOMPARE(file.readAll() == kept.toUtf8(), answer == QMessageBox::No);
    }
    QVERIFY(QSvgRenderer(dir.filePath("dibujo.svg")).isValid());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"dibujo.svg"});
  }

  void nameTakesTheExtensionOfItsFormat_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("saved");
    QTest::newRow("bare, svg filter") << "/t/a"
                                      << "Dibujo SVG (*.svg)"
                                      << "/t/a.svg";
    QTest::newRow("bare, png filter") << "/t/a"
                                      << "Imagen PNG (*.png)"
                                      << "/t/a.png";
    QTest::newRow("own png under svg") << "/t/a.PNG"
                                       << "Dibujo SVG (*.svg)"
                                       << "/t/a.PNG";
    QTest::newRow("own svg under png") << "/t/a.svg"
                                       << "Imagen PNG (*.png)"
                                       << "/t/a.svg";
    QTest::newRow("other extension") << "/t/a.jpg"
                                     << "Imagen PNG (*.png)"
                                     << "/t/a.jpg.png";
    QTest::newRow("no filter") << "/t/a"
                               << ""
                               << "/t/a.png";
  }
  void nameTakesTheExtensionOfItsFormat() {
    QFETCH(QString, chosen);
    QFETCH(QString, filter);
    QFETCH(QString, saved);
    QCOMPARE(window::FigureExport::PathWithExtension(chosen, filter), saved);
  }
};

QTEST_MAIN(ExportTest)
#include "export_test.moc"
