// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The figure and the results taken out of the window: the results as lines on the
// clipboard, the drawing area saved as SVG or PNG, and a file that cannot be written.

#include "window_fixture.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>

namespace {

const QColor kBlue(0, 0, 255);

// What the results bar and the station's tags show, as the clipboard should hold it.
QString Shown(const WindowFixture &f) {
  const char *pairs[][2] = {{"Label1", "AB"},   {"Label2", "BC"},  {"Label13", "AZBC"},
                            {"Label3", "AZBA"}, {"Label17", "LI"}, {"Label5", "AP"},
                            {"Label6", "AZAP"}, {"Label9", "ANG"}, {"Label10", "XP"},
                            {"Label11", "YP"}};
  QString text;
  for (auto &[caption, value] : pairs)
    text += f.Text(caption) + '\t' + f.Text(value) + '\n';
  return text;
}

} // namespace

class ExportTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { InstallWindowFont(); }

  void menuOffersBothAfterASeparator() {
    WindowFixture f;
    QStringList texts;
    for (const QAction *a : f.features->Menu()->actions())
      texts << (a->isSeparator() ? QString("-") : a->text());
    QCOMPARE(texts.mid(3, 1), QStringList{"-"}); // after the three drawings
    QCOMPARE(texts.mid(texts.size() - 2), QStringList({"Copiar resultados", "Guardar figura…"}));
    // The menu shows the copy's shortcut beside it.
    QCOMPARE(f.features->Action("CopyResults")->shortcut(),
             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  }

  void copiedResultsAreTheShownTexts() {
    WindowFixture f;
    // Before any recompute: the stored texts.
    QVERIFY(f.PickFromMenu("CopyResults"));
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString("AB\tAB\nBC\tBC\nAZBC\tAZBC\nAZBA\tAZBA\nAzAB\tLI\nAP\tAP\nAZAP\tAZAP\n"
                     "ANG\tANG\nXP\tXP\nYP\tYP\n"));
    // After a drag of B.
    f.Press(QPoint(330, 76));
    f.Move(QPoint(300, 60));
    f.Release(QPoint(300, 60));
    QCOMPARE(f.Text("AB"), QString("234.35"));
    QVERIFY(f.PickFromMenu("CopyResults"));
    const QString copied = QGuiApplication::clipboard()->text();
    QCOMPARE(copied, Shown(f));
    QVERIFY(copied.startsWith("AB\t234.35\nBC\t"));
  }

  void ctrlShiftCCopiesWhereverTheFocusIs() {
    WindowFixture f;
    f.form->MoveAlfa->SetPosition(60);
    for (QWidget *focus :
         {static_cast<QWidget *>(f.form->Memo1), static_cast<QWidget *>(f.form->ALFA)}) {
      QGuiApplication::clipboard()->setText("something else");
      focus->setFocus();
      QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
      QCOMPARE(QGuiApplication::clipboard()->text(), Shown(f));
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
    // The base lines as blue strokes of width 3, the texts as text, no picture of them.
    QVERIFY(text.contains(QRegularExpression(R"(stroke="#0000ff"[^>]*stroke-width="3")")));
    QVERIFY(text.contains(QRegularExpression("<(polyline|path|line)[^>]*")));
    QVERIFY(text.contains(">" + f.Text("AZAP") + "<"));
    QVERIFY(text.contains(">AZBC<"));
    // Without the floating panel and the help view.
    QVERIFY(!text.contains("Medición en campo"));
    QVERIFY(!text.contains("INTERSECCION INVERSA"));
    // Rendered, the blue lines show where the window draws them.
    QImage image(svg.defaultSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    svg.render(&painter);
    painter.end();
    QVERIFY(CountPixels(image, QRect(400, 110, 20, 20), kBlue) > 0); // on B-C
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
    dialog->reject();
    QTRY_VERIFY(!f.form->findChild<QFileDialog *>("SaveFigureDialog"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"ejercicio.png"});
  }
};

QTEST_MAIN(ExportTest)
#include "export_test.moc"
