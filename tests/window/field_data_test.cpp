// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The field-data dialog through the user's path: opened from the surface menu, data
// typed and pasted into its fields, the unit switched with the keyboard, every message
// for data that give no station, and Alt+C with the clipboard read back.

#include "window/features/field_data_dialog.h"
#include "window_fixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>

#include <cmath>

namespace {

// Opens the field-data dialog from the surface menu, with the keyboard.
QDialog *OpenFromMenu(WindowFixture &f) {
  if (!f.PickFromMenu("FieldData"))
    return nullptr;
  QDialog *dialog = f.form->findChild<QDialog *>("FieldDataDialog");
  // Shown and made active, as the window manager does for a new window.
  if (dialog && !QTest::qWaitForWindowActive(dialog))
    qWarning("the field-data dialog did not become active");
  return dialog;
}

class Dialog {
public:
  explicit Dialog(QDialog *dialog) : d(dialog) {}
  QLineEdit *Field(const char *name) const {
    return d->findChild<QLineEdit *>(QString("Field") + name);
  }
  // Replaces a field's text by typing, as the keyboard does.
  void Type(const char *name, const QString &text) const {
    QLineEdit *field = Field(name);
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
  }
  QString Result(const char *name) const {
    return d->findChild<QLabel *>(QString("Result") + name)->text();
  }
  // The number a result shows, read with the system's separator.
  double Value(const char *name) const {
    bool ok = false;
    const double v = QLocale().toDouble(Result(name).section(' ', 0, 0), &ok);
    return ok ? v : NAN;
  }
  QString Message() const { return d->findChild<QLabel *>("FieldMessage")->text(); }
  // The published worked exercise, in degrees, typed with both separators and spaces.
  void TypeExample() const {
    Type("XA", "2090.52");
    Type("YA", "-475,06");
    Type("XB", " 825.91 ");
    Type("YB", "+577.17");
    Type("XC", "422,10");
    Type("YC", "2225.14");
    Type("alfa", "45.180555555555556"); // 45°10'50"
    Type("beta", "65.52222222222222");  // 65°31'20"
  }
  void ChooseDegrees() const {
    auto *unit = d->findChild<QComboBox *>("FieldUnit");
    unit->setFocus();
    QTest::keyClick(unit, Qt::Key_Down);
    QCOMPARE(unit->currentText(), QString("grados sexagesimales"));
  }
  QDialog *d;
};

} // namespace

class FieldDataTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    InstallWindowLook();
    // A system whose decimal separator is the comma.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  }

  void opensNonModalWithTheFocusInTheFirstFieldAndOnlyOnce() {
    WindowFixture f;
    QDialog *dialog = OpenFromMenu(f);
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    QCOMPARE(dialog->windowTitle(), QString("Datos de campo"));
    QCOMPARE(dialog->focusWidget(), Dialog(dialog).Field("XA"));
    dialog->hide();
    QCOMPARE(OpenFromMenu(f), dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(f.form->findChildren<QDialog *>("FieldDataDialog").size(), 1);
    // The window goes on as before: nothing of it changed.
    QCOMPARE(f.Text("AB"), QString("AB"));
  }

  void tabOrderRunsThroughTheFieldsThenTheUnit() {
    WindowFixture f;
    Dialog d(OpenFromMenu(f));
    QStringList order;
    for (int i = 0; i < 9; ++i) {
      order << QApplication::focusWidget()->objectName();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(order, QStringList({"FieldXA", "FieldYA", "FieldXB", "FieldYB", "FieldXC", "FieldYC",
                                 "Fieldalfa", "Fieldbeta", "FieldUnit"}));
  }

  void publishedExampleInDegreesAndTheSameInGrads() {
    WindowFixture f;
    Dialog d(OpenFromMenu(f));
    d.TypeExample();
    // In grads these angles give another station.
    QVERIFY(std::abs(d.Value("XP") - 1866.93) > 1);
    d.ChooseDegrees();
    // Four decimals with the system's separator, and the unit.
    QVERIFY2(QRegularExpression("^\\d+,\\d{4} m$").match(d.Result("XP")).hasMatch(),
             qPrintable(d.Result("XP")));
    QVERIFY(std::abs(d.Value("XP") - 1866.93) < 0.005);
    QVERIFY(std::abs(d.Value("YP") - 1833.39) < 0.005);
    QVERIFY(std::abs(d.Value("DistanciaaA") - 2319.25) < 0.005);
    QVERIFY(std::abs(d.Value("DistanciaaB") - 1631.50) < 0.005);
    QVERIFY(std::abs(d.Value("DistanciaaC") - 1497.00) < 0.005);
    QVERIFY(std::abs(d.Value("AzimutaA") - 174.4677) < 0.0001); // 174°28'03.6"
    QVERIFY(d.Result("AzimutaA").endsWith(" °"));
    QVERIFY(d.Result("Strength").startsWith("sólida"));
    QVERIFY(d.Message().isEmpty());
    // The same angles typed in grads, the unit set back.
    d.Type("alfa", "50,2006172839506");
    d.Type("beta", "72,8024691358025");
    QTest::keyClick(d.d->findChild<QComboBox *>("FieldUnit"), Qt::Key_Up);
    QVERIFY(std::abs(d.Value("XP") - 1866.93) < 0.005);
    QVERIFY(d.Result("AzimutaA").endsWith(" g"));
  }

  void projectedCoordinatesShowWithoutGroupSeparators() {
    WindowFixture f;
    Dialog d(OpenFromMenu(f));
    d.TypeExample();
    d.ChooseDegrees();
    d.Type("XA", "4002090.52");
    d.Type("XB", "4000825.91");
    d.Type("XC", "4000422,10");
    QCOMPARE(d.Result("XP").left(12), QString("4001866,9273"));
    QVERIFY(std::abs(d.Value("YP") - 1833.39) < 0.005);
  }

  void keyboardAndPasteTakeOnlyNumbers() {
    WindowFixture f;
    Dialog d(OpenFromMenu(f));
    QLineEdit *xa = d.Field("XA");
    d.Type("XA", "12a3x,5");
    QCOMPARE(xa->text(), QString("123,5"));
    QGuiApplication::clipboard()->setText("abc");
    xa->selectAll();
    QTest::keyClick(xa, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(xa->text(), QString("123,5"));
    QGuiApplication::clipboard()->setText(" -4.25 ");
    xa->selectAll();
    QTest::keyClick(xa, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(xa->text(), QString(" -4.25 "));
    QCOMPARE(window::ParseFieldNumber(xa->text()), std::optional<long double>(-4.25L));
  }

  void everyCauseOfNoStationHasItsMessage_data() {
    QTest::addColumn<QStringList>("fields"); // XA YA XB YB XC YC alfa beta
    QTest::addColumn<bool>("degrees");
    QTest::addColumn<QString>("message");
    const QString d = "2090.52 -475.06 825.91 577.17 422.10 2225.14 50 60";
    auto data = [&](const char *name, QString fields, bool degrees, const char *message) {
      QTest::newRow(name) << fields.split(' ') << degrees << QString(message);
    };
    data("empty", QString(d).replace("825.91", "_"), false, "Falta XB.");
    data("a_sign_alone", QString(d).replace("-475.06", "-"), false, "YA no es un número.");
    data("a_separator_alone", QString(d).replace("60", ","), false, "beta no es un número.");
    data("beyond_projected", QString(d).replace("2225.14", "20000000"), false,
         "YC pasa de 10 000 000 m.");
    data("a_on_b", "5 5 5 5 90 0 50 50", false, "A y B son el mismo punto: no hay estación.");
    data("b_on_c", "0 0 5 5 5 5 50 50", false, "B y C son el mismo punto: no hay estación.");
    data("a_on_c", "7 1 50 50 7 1 50 50", false, "A y C son el mismo punto: no hay estación.");
    data("alfa_zero", QString(d).replace(" 50 ", " 0 "), false,
         "alfa vale 0 o 200 grados centesimales: la estación queda en la recta de A y B, sin "
         "determinar.");
    data("alfa_200", QString(d).replace(" 50 ", " 200,000 "), false,
         "alfa vale 0 o 200 grados centesimales: la estación queda en la recta de A y B, sin "
         "determinar.");
    data("beta_180_degrees", QString(d).replace(" 60", " 180"), true,
         "beta vale 0 o 180 grados sexagesimales: la estación queda en la recta de B y C, sin "
         "determinar.");
    data("on_the_danger_circle", "-100 0 0 100 100 0 50 50", false,
         "La estación está en el círculo peligroso (el que pasa por A, B y C): un error de un "
         "miligrado la movería más lejos que el lado mayor de la figura; no queda "
         "determinada.");
  }
  void everyCauseOfNoStationHasItsMessage() {
    QFETCH(QStringList, fields);
    QFETCH(bool, degrees);
    QFETCH(QString, message);
    WindowFixture f;
    Dialog d(OpenFromMenu(f));
    d.TypeExample();
    QVERIFY(d.Message().isEmpty());
    if (degrees)
      d.ChooseDegrees();
    const char *names[] = {"XA", "YA", "XB", "YB", "XC", "YC", "alfa", "beta"};
    for (int i = 0; i < 8; ++i)
      d.Type(names[i], fields[i] == "_" ? QString() : fields[i]);
    QCOMPARE(d.Message(), message);
    QVERIFY(d.Result("XP").isEmpty());
    QVERIFY(d.Result("AzimutaC").isEmpty());
    QVERIFY(d.Result("Strength").isEmpty());
    QVERIFY(f.messages.empty()); // no message box
    // Alt+C gives the message.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    // The button shows itself pressed for a moment before it acts.
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), message + "\n");
  }

  void altCCopiesTheResultsWithTheSystemsSeparator() {
    WindowFixture f;
    Dialog d(OpenFromMenu(f));
    d.TypeExample();
    d.ChooseDegrees();
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(!QGuiApplication::clipboard()->text().isEmpty());
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
    QVERIFY2(lines.size() >= 9, qPrintable(lines.join('|')));
    QCOMPARE(lines[0], "XP\t" + d.Result("XP").section(' ', 0, 0));
    QCOMPARE(lines[1], "YP\t" + d.Result("YP").section(' ', 0, 0));
    QCOMPARE(lines[2], "Distancia a A\t" + d.Result("DistanciaaA").section(' ', 0, 0));
    QCOMPARE(lines[5], "Azimut a A\t" + d.Result("AzimutaA").section(' ', 0, 0));
    QVERIFY(lines.contains("Figura\tsólida"));
    for (const QString &line : lines.mid(0, 8))
      QVERIFY2(QRegularExpression("^[^\\t]+\\t-?\\d+,\\d{4}$").match(line).hasMatch(),
               qPrintable(line));
  }
};

QTEST_MAIN(FieldDataTest)
#include "field_data_test.moc"
