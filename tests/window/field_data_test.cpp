// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The field-data dialog through the user's path: opened from the surface menu, data
// typed and pasted into its fields, the unit switched with the keyboard, every message
// for data that give no station, Alt+C with the clipboard read back, and the plan.

#include "window/field/field_data_dialog.h"
#include "window/field/field_plan.h"
#include "window/form/angle_text.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>
#include <stdexcept>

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

// Types a text key by key; a character beyond Latin-1 (the minus sign, primes, the thin
// space) comes as the text of a key the keyboard has no code for, as an input method or
// a compose sequence sends it.
void KeyClicks(QWidget *widget, const QString &text) {
  for (const QChar c : text) {
    if (c.unicode() <= 0xFF)
      QTest::keyClicks(widget, QString(c));
    else
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

const char *const kNames[] = {"XA", "YA", "XB", "YB", "XC", "YC", "alfa", "beta", "Sigma"};

class Dialog {
public:
  explicit Dialog(QDialog *dialog) : d(dialog) {}
  QLineEdit *Field(const char *name) const {
    return d->findChild<QLineEdit *>(QString("Field") + name);
  }
  QComboBox *UnitBox() const { return d->findChild<QComboBox *>("FieldUnit"); }
  window::FieldPlan *Plan() const { return d->findChild<window::FieldPlan *>("FieldPlan"); }
  // Replaces a field's text by typing, as the keyboard does.
  void Type(const char *name, const QString &text) const {
    QLineEdit *field = Field(name);
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    KeyClicks(field, text);
  }
  // Replaces a field's text by a paste from the clipboard.
  void Paste(const char *name, const QString &text) const {
    QGuiApplication::clipboard()->setText(text);
    QLineEdit *field = Field(name);
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
  }
  // Types the eight data from the first field on, Tab from each to the next.
  void TypeWithTab(const QStringList &data) const {
    Field("XA")->setFocus();
    for (const QString &text : data) {
      QWidget *field = QApplication::focusWidget();
      // Tab into a line selects its text; the first is selected here.
      static_cast<QLineEdit *>(field)->selectAll();
      KeyClicks(field, text);
      QTest::keyClick(field, Qt::Key_Tab);
    }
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
  // A published worked exercise in degrees, typed as printed, with both decimal
  // separators and spaces around.
  void TypeExample() const {
    TypeWithTab({"2090.52", "-475,06", " 825.91 ", "+577.17", "422,10", "2225.14", "45°10'50\"",
                 "65°31'20\""});
  }
  void ChooseDegrees() const {
    UnitBox()->setFocus();
    QTest::keyClick(UnitBox(), Qt::Key_Down);
    QCOMPARE(UnitBox()->currentText(),
             QString("grados sexagesimales (45" + QLocale().decimalPoint() + "1806 o 45°10'50\")"));
  }
  // All the results, as copied.
  QString Copied() const {
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    // The button shows itself pressed for a moment before it acts.
    if (!QTest::qWaitFor([] { return !QGuiApplication::clipboard()->text().isEmpty(); }))
      return "<nothing copied>";
    return QGuiApplication::clipboard()->text();
  }
  // Pixels of the ellipse's colour in the plan, as painted.
  int EllipsePixels() const {
    return CountPixels(Plan()->grab().toImage(), Plan()->grab().rect(),
                       window::FieldPlan::EllipseColour());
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
    QCOMPARE(dialog->windowTitle(), QString("Sin título[*] — Datos de campo"));
    QCOMPARE(dialog->focusWidget(), Dialog(dialog).Field("XA"));
    // Where the screen has room, all of it in sight, nothing to scroll.
    QVERIFY(!dialog->findChild<QScrollArea *>("FieldScroll")->verticalScrollBar()->isVisible());
    dialog->hide();
    QCOMPARE(OpenFromMenu(f), dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(f.form->findChildren<QDialog *>("FieldDataDialog").size(), 1);
    // The window goes on as before: nothing of it changed.
    QCOMPARE(f.Text("AB"), QString("AB"));
  }

  void tabOrderRunsThroughTheFieldsThenTheUnitThenSigma() {
    WindowFixture f;
    Dialog d(OpenFromMenu(f));
    QStringList order;
    for (int i = 0; i < 10; ++i) {
      order << QApplication::focusWidget()->objectName();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(order, QStringList({"FieldXA", "FieldYA", "FieldXB", "FieldYB", "FieldXC", "FieldYC",
                                 "Fieldalfa", "Fieldbeta", "FieldUnit", "FieldSigma"}));
  }

  void publishedExerciseTypedAsPrintedInDegreesAndTheSameInGrads() {
    WindowFixture f;
    Dialog d(OpenFromMenu(f));
    d.TypeExample();
    // Grads take plain numbers only: the marks of degrees are no number there.
    // Every field that does not read is marked and named: the first in words.
    QCOMPARE(d.Message(),
             QString("alfa: «45°10'50\"» no es un número. Otro campo tampoco se lee: beta."));
    QVERIFY(d.Field("alfa")->property("faulty").toBool());
    QVERIFY(d.Field("beta")->property("faulty").toBool());
    QVERIFY(!d.Field("XA")->property("faulty").toBool());
    QVERIFY(d.Result("XP").isEmpty());
    d.ChooseDegrees();
    // Four decimals with the system's separator, and the unit.
    QVERIFY2(QRegularExpression("^\\d+,\\d{4} m$").match(d.Result("XP")).hasMatch(),
             qPrintable(d.Result("XP")));
    QVERIFY(std::abs(d.Value("XP") - 1866.93) < 0.005);
    QVERIFY(std::abs(d.Value("YP") - 1833.39) < 0.005);
    QVERIFY(std::abs(d.Value("DistanciaaA") - 2319.25) < 0.005);
    QVERIFY(std::abs(d.Value("DistanciaaB") - 1631.50) < 0.005);
    QVERIFY(std::abs(d.Value("DistanciaaC") - 1497.00) < 0.005);
    // Degrees, minutes and seconds as the field book writes them.
    QCOMPARE(d.Result("AzimutaA"), QString("174°28'03,6\""));
    QVERIFY(!d.Field("alfa")->property("faulty").toBool());
    QVERIFY(d.Result("Strength").startsWith("sólida"));
    QVERIFY(d.Message().isEmpty());
    // The same angles typed in grads, the unit set back.
    d.Type("alfa", "50,2006172839506");
    d.Type("beta", "72,8024691358025");
    QTest::keyClick(d.UnitBox(), Qt::Key_Up);
    QVERIFY(std::abs(d.Value("XP") - 1866.93) < 0.005);
    QVERIFY(d.Result("AzimutaA").endsWith(" g"));
    QVERIFY(std::abs(d.Value("AzimutaA") - 193.8530) < 0.0001); // 174.4677° in grads
  }

  void projectedCoordinatesShowWithoutGroupSeparators() {
    WindowFixture f;
    Dialog d(OpenFromMenu(f));
    d.TypeExample();
    d.ChooseDegrees();
    d.Type("XA", "4002090.52");
    d.Type("XB", "4000825.91");
    d.Type("XC", "4 000 422,10");
    QCOMPARE(d.Result("XP").left(12), QString("4001866,9273"));
    QVERIFY(std::abs(d.Value("YP") - 1833.39) < 0.005);
  }

  // Each form is read as the same number as its plain decimal: the whole results agree.
  void everyFormIsReadAsItsPlainNumber_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("paste");
    const QString nbsp(QChar(0x00A0)), thin(QChar(0x2009)), minus(QChar(0x2212));
    auto row = [](const char *name, const char *field, const QString &plain, const QString &typed,
                  bool paste) { QTest::newRow(name) << field << plain << typed << paste; };
    row("grouped_point", "XA", "1381.591", "1 381.591", false);
    row("grouped_comma_nbsp", "XA", "1381.591", "1" + nbsp + "381,591", false);
    row("grouped_thin_pasted", "XA", "1381.591", "1" + thin + "381.591", true);
    row("grouped_twice", "XC", "1422.1", "1 422,1", false);
    row("unicode_minus_comma", "YA", "-4.25", minus + "4,25", false);
    row("unicode_minus_pasted", "YA", "-4.25", " " + minus + "4,25 ", true);
    row("a_copied_line_pasted", "XA", "2090.52", "2090.52\n", true);
    row("dms_spaces", "alfa", "45°10'50\"", "45 10 50", false);
    row("dms_hyphens", "alfa", "45°10'50\"", "45-10-50", false);
    row("dms_colons", "alfa", "45°10'50\"", "45:10:50", false);
    row("dms_primes", "alfa", "45°10'50\"", "45°10′50″", false);
    row("dms_primes_pasted", "alfa", "45°10'50\"", "45°10′50″", true);
    row("dms_decimal_seconds", "beta", "65°31'20\"", "65°31'20.0\"", false);
    // Both separators, groups of three: the last one is the decimal one.
    row("point_groups_comma_decimals", "XA", "1381.591", "1.381,591", false);
    row("comma_groups_point_decimals_pasted", "XA", "1381.591", "1,381.591", true);
  }
  void everyFormIsReadAsItsPlainNumber() {
    QFETCH(QString, field);
    QFETCH(QString, plain);
    QFETCH(QString, typed);
    QFETCH(bool, paste);
    WindowFixture f;
    Dialog d(OpenFromMenu(f));
    d.TypeExample();
    d.ChooseDegrees();
    const QByteArray name = field.toLatin1();
    d.Type(name, plain);
    QVERIFY2(d.Message().isEmpty(), qPrintable(d.Message()));
    const QString expected = d.Copied();
    QVERIFY(expected.contains("\nXP\t"));
    d.Type(name, "0");
    QVERIFY(d.Copied() != expected); // the field matters
    if (paste)
      d.Paste(name, typed);
    else
      d.Type(name, typed);
    // The text stands as typed, without the line end a copied cell brings.
    QCOMPARE(d.Field(name)->text(), QString(typed).remove('\n'));
    QVERIFY2(d.Message().isEmpty(), qPrintable(d.Message()));
    QCOMPARE(d.Copied(), expected);
  }

  void aStraightAlfaGivesItsStation() {
    WindowFixture f;
    Dialog d(OpenFromMenu(f));
    // (40, 0) between A and B sees them under 200 grads; beta as seen from there.
    d.TypeWithTab({"0", "0", "100", "0", "150", "80", "200", "359,96958512766264"});
    QVERIFY2(d.Message().isEmpty(), qPrintable(d.Message()));
    QCOMPARE(d.Result("XP"), QString("40,0000 m"));
    QCOMPARE(d.Result("YP"), QString("0,0000 m"));
    QCOMPARE(d.Result("AzimutaA"), QString("300,0000 g"));
    QCOMPARE(d.Result("AzimutaB"), QString("100,0000 g"));
  }

  void everyCauseOfNoStationHasItsMessage_data() {
    QTest::addColumn<QStringList>("fields"); // XA YA XB YB XC YC alfa beta σ
    QTest::addColumn<bool>("degrees");
    QTest::addColumn<QString>("message");
    const QString d = "2090.52 -475.06 825.91 577.17 422.10 2225.14 50 60 10";
    auto data = [&](const char *name, QString fields, bool degrees, const char *message) {
      QTest::newRow(name) << fields.split(' ') << degrees << QString(message);
    };
    data("empty", QString(d).replace("825.91", "_"), false, "Falta XB.");
    data("a_sign_alone", QString(d).replace("-475.06", "-"), false, "YA: «-» no es un número.");
    data("a_separator_alone", QString(d).replace(" 60 ", " , "), false,
         "beta: «,» no es un número.");
    data("exponent", QString(d).replace("2090.52", "1e3"), false, "XA: «1e3» no es un número.");
    data("two_points", QString(d).replace("2090.52", "1.5.5"), false,
         "XA: «1.5.5» no es un número.");
    data("point_grouping_short", QString(d).replace("2090.52", "1.38,591"), false,
         "XA: «1.38,591» no es un número.");
    data("letters", QString(d).replace("577.17", "12a3x,5"), false,
         "YB: «12a3x,5» no es un número.");
    data("dms_in_grads", QString(d).replace(" 50 ", " 45°10'50\" "), false,
         "alfa: «45°10'50\"» no es un número.");
    data("minutes_of_70", QString(d).replace(" 50 ", " 45°70'00\" "), true,
         "alfa: «45°70'00\"» tiene 60 minutos o más.");
    data("seconds_of_60", QString(d).replace(" 60 ", " 65-31-60 "), true,
         "beta: «65-31-60» tiene 60 segundos o más.");
    data("beyond_projected", QString(d).replace("2225.14", "20000000"), false,
         "YC: «20000000» pasa de 10 000 000 m.");
    data("two_fields", QString(d).replace("2090.52", "x").replace("577.17", "_"), false,
         "XA: «x» no es un número. Otro campo tampoco se lee: YB.");
    data("three_fields",
         QString(d).replace("2090.52", "x").replace("577.17", "_").replace(" 60 ", " y "), false,
         "XA: «x» no es un número. Otros 2 campos tampoco se leen: YB, beta.");
    data("a_on_b", "5 5 5 5 90 0 50 50 10", false, "A y B son el mismo punto: no hay estación.");
    data("b_on_c", "0 0 5 5 5 5 50 50 10", false, "B y C son el mismo punto: no hay estación.");
    data("a_on_c", "7 1 50 50 7 1 50 50 10", false, "A y C son el mismo punto: no hay estación.");
    data("on_the_danger_circle", "-100 0 0 100 100 0 50 50 10", false,
         "La estación está en el círculo peligroso (el que pasa por A, B y C): un error de un "
         "miligrado la movería más lejos que el lado mayor de la figura; no queda "
         "determinada.");
    // Narrow angles, long sights: far from the circle, with its distance.
    data("far_and_undetermined", "-10 0 0 10 10 0 0,063662 0,063662 10", false,
         "Los datos no fijan la estación (ángulos estrechos, visuales largas): un error de un "
         "miligrado la movería más lejos que el lado mayor de la figura. Está a 9990 m del "
         "círculo peligroso.");
    data("far_from_collinear_points", "0 0 100 0 200 0 0,636598 0,636598 10", false,
         "Los datos no fijan la estación (ángulos estrechos, visuales largas): un error de un "
         "miligrado la movería más lejos que el lado mayor de la figura. Está a 10000 m del "
         "círculo peligroso.");
    data("loci_touching_at_b", "-100 0 0 100 100 0 51 49 10", false,
         "Los arcos capaces de alfa y beta solo se tocan en B: no hay estación.");
    data("only_a_known_point", "0 0 100 0 200 0 200 50 10", false,
         "Los arcos capaces de alfa y beta solo se cortan en puntos conocidos (A, B o C): no "
         "hay estación.");
    // Alfa a half turn off: the loci still cross, where alfa 50 is seen.
    data("alfa_a_half_turn_off", "100 -150 300 -90 496 -166 250 30 10", false,
         "Ningún punto ve A, B y C bajo estos ángulos. ¿Se leyó el círculo al revés, o hay un "
         "ángulo desplazado 200 g?");
    data("both_a_half_turn_off_degrees", "100 -150 300 -90 496 -166 225 207 3", true,
         "Ningún punto ve A, B y C bajo estos ángulos. ¿Se leyó el círculo al revés, o hay un "
         "ángulo desplazado 180°?");
  }
  void everyCauseOfNoStationHasItsMessage() {
    QFETCH(QStringList, fields);
    QFETCH(bool, degrees);
    QFETCH(QString, message);
    WindowFixture f;
    Dialog d(OpenFromMenu(f));
    d.TypeExample();
    d.ChooseDegrees();
    QVERIFY(d.Message().isEmpty());
    if (!degrees)
      QTest::keyClick(d.UnitBox(), Qt::Key_Up);
    for (int i = 0; i < 9; ++i)
      d.Type(kNames[i], fields[i] == "_" ? QString() : fields[i]);
    QCOMPARE(d.Message(), message);
    QVERIFY(d.Result("XP").isEmpty());
    QVERIFY(d.Result("AzimutaC").isEmpty());
    QVERIFY(d.Result("SemiMajor95").isEmpty());
    QVERIFY(d.Result("Strength").isEmpty());
    QVERIFY(f.messages.empty()); // no message box
    QCOMPARE(d.EllipsePixels(), 0);
    // Alt+C gives the message.
    QCOMPARE(d.Copied(), message + "\n");
  }

  void altCCopiesTheDataThenTheResultsWithTheirUnits() {
    WindowFixture f;
    Dialog d(OpenFromMenu(f));
    d.TypeExample();
    d.ChooseDegrees();
    const QStringList all = d.Copied().split('\n');
    // The data as read first, the angles with their unit, then a blank line.
    QCOMPARE(
        all.mid(0, 10),
        QStringList({"XA\t2090,52\tm", "YA\t-475,06\tm", "XB\t825,91\tm", "YB\t577,17\tm",
                     "XC\t422,1\tm", "YC\t2225,14\tm", "alfa\t45,1805555555556\t°\t45°10'50,0\"",
                     "beta\t65,5222222222222\t°\t65°31'20,0\"", "σ de una dirección\t3\t″", ""}));
    const QStringList lines = all.mid(10);
    QVERIFY2(lines.size() >= 19, qPrintable(lines.join('|')));
    QCOMPARE(lines[0], "XP\t" + d.Result("XP").replace(' ', '\t'));
    QCOMPARE(lines[1], "YP\t" + d.Result("YP").replace(' ', '\t'));
    QCOMPARE(lines[2], "Distancia a A\t" + d.Result("DistanciaaA").replace(' ', '\t'));
    // Decimal degrees for a spreadsheet, beside the field book's form that the dialog shows.
    QCOMPARE(lines[5], "Azimut a A\t174,4677\t°\t" + d.Result("AzimutaA"));
    QCOMPARE(lines[8], "σX\t" + d.Result("SigmaX").replace(' ', '\t'));
    QVERIFY(lines[12].startsWith("Azimut del semieje a\t"));
    QVERIFY(lines[12].endsWith("\t" + d.Result("AzimuthOfA")));
    QCOMPARE(lines[14], "b al 95 %\t" + d.Result("SemiMinor95").replace(' ', '\t'));
    for (const QString &line : lines.mid(0, 15))
      QVERIFY2(QRegularExpression("^[^\\t]+\\t\\d+,\\d{4}\\t(m|°\\t\\d+°\\d\\d'\\d\\d,\\d\")$")
                   .match(line)
                   .hasMatch(),
               qPrintable(line));
    QVERIFY(lines.contains("Figura\tsólida\t"));
    QVERIFY(QRegularExpression("^Distancia al círculo peligroso\\t\\d+,\\d{4}\\tm$")
                .match(lines[16])
                .hasMatch());
    QVERIFY(lines[17].startsWith("Desplazamiento por segundo\t"));
    QCOMPARE(lines.last(), QString()); // every line ended
  }

  void sigmaFollowsTheUnitAndScalesTheEllipse() {
    WindowFixture f;
    Dialog d(OpenFromMenu(f));
    QLineEdit *sigma = d.Field("Sigma");
    QCOMPARE(sigma->text(), QString("10"));
    d.TypeExample();
    d.ChooseDegrees();
    QCOMPARE(sigma->text(), QString("3"));
    const double sx = d.Value("SigmaX"), a = d.Value("SemiMajor"), a95 = d.Value("SemiMajor95");
    QVERIFY(sx > 0 && a >= d.Value("SemiMinor") && a > 0);
    QVERIFY(std::abs(a95 - 2.4477 * a) < 0.0002);
    QVERIFY(QRegularExpression("^1?\\d?\\d°\\d\\d'\\d\\d,\\d\"$")
                .match(d.Result("AzimuthOfA"))
                .hasMatch());
    // Twice the standard deviation, twice the error.
    d.Type("Sigma", "6");
    QVERIFY(std::abs(d.Value("SigmaX") - 2 * sx) < 0.0002);
    QVERIFY(std::abs(d.Value("SemiMajor") - 2 * a) < 0.0002);
    // A typed value keeps its size when the unit changes: 6″ are 18.5185 cc.
    QTest::keyClick(d.UnitBox(), Qt::Key_Up);
    QCOMPARE(sigma->text(), QString("18,5185"));
    d.Type("Sigma", "5");
    QTest::keyClick(d.UnitBox(), Qt::Key_Down);
    QCOMPARE(sigma->text(), QString("1,62"));
    // The default follows the unit.
    d.Type("Sigma", "3");
    QTest::keyClick(d.UnitBox(), Qt::Key_Up);
    QCOMPARE(sigma->text(), QString("10"));
  }

  // σ does not move the station: a σ that does not read leaves it, without its error.
  void aSigmaThatDoesNotReadKeepsTheStation_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const QString after = " Sin σ no hay elipse de error.";
    QTest::newRow("zero") << "0"
                          << "σ: «0» debe ser mayor que 0." + after;
    QTest::newRow("negative") << "-5"
                              << "σ: «-5» debe ser mayor que 0." + after;
    QTest::newRow("letters") << "abc"
                             << "σ: «abc» no es un número." + after;
    QTest::newRow("empty") << ""
                           << "Falta σ." + after;
    QTest::newRow("below_a_hundredth") << "0,001"
                                       << "σ: «0,001» es menor que 0,01 cc." + after;
    QTest::newRow("all_but_zero") << "0," + QString(400, '0') + "1"
                                  << "σ: «0," + QString(27, '0') + "…» es menor que 0,01 cc." +
                                         after;
    QTest::newRow("beyond_a_full_turn") << "4000001"
                                        << "σ: «4000001» pasa de 4 000 000 cc." + after;
  }
  void aSigmaThatDoesNotReadKeepsTheStation() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    WindowFixture f;
    Dialog d(OpenFromMenu(f));
    d.TypeWithTab({"0", "0", "100", "0", "200", "0", "6,2", "6,2"});
    const QString station = d.Result("XP");
    QVERIFY(!station.isEmpty());
    d.Type("Sigma", typed);
    QCOMPARE(d.Message(), message);
    QCOMPARE(d.Result("XP"), station);
    QVERIFY(d.Field("Sigma")->property("faulty").toBool());
    QVERIFY(d.Result("SemiMajor95").isEmpty());
    QCOMPARE(d.EllipsePixels(), 0);
    QVERIFY(!d.Result("Strength").contains("nan") && !d.Result("Strength").contains("inf"));
    QVERIFY(!d.Copied().contains("nan"));
  }

  // The verdict follows the precision; the strength line speaks the chosen unit.
  void theVerdictFollowsThePrecisionInTheChosenUnit() {
    WindowFixture f;
    Dialog d(OpenFromMenu(f));
    d.TypeWithTab({"0", "0", "100", "0", "200", "0", "6,2", "6,2"});
    QVERIFY2(d.Value("SemiMajor95") > 5, qPrintable(d.Result("SemiMajor95")));
    QVERIFY2(d.Result("Strength").startsWith("débil (el semieje mayor al 95 %, 5,"),
             qPrintable(d.Result("Strength")));
    QVERIFY(d.Result("Strength").contains("un error de un miligrado"));
    // A hundred times finer instrument: the same figure holds.
    d.Type("Sigma", "0,1");
    QVERIFY2(d.Result("Strength").startsWith("sólida;"), qPrintable(d.Result("Strength")));
    // In degrees, no grads nor milligrads.
    d.TypeExample();
    d.ChooseDegrees();
    const QString strength = d.Result("Strength");
    QVERIFY2(strength.contains("un error de un segundo (1″)"), qPrintable(strength));
    QVERIFY(!strength.contains("miligrado") && !strength.contains(" g"));
  }

  // A fresh page marks no field: nobody has typed into them yet, and the message says
  // what is missing. A field typed into and emptied is marked.
  void aFreshPageMarksNoField() {
    WindowFixture f;
    Dialog d(OpenFromMenu(f));
    for (const char *name : {"XA", "YA", "XB", "YB", "XC", "YC", "alfa", "beta"})
      QVERIFY2(!d.Field(name)->property("faulty").toBool(), name);
    QVERIFY2(d.Message().startsWith("Falta XA."), qPrintable(d.Message()));
    d.Type("YA", "1");
    QTest::keyClick(d.Field("YA"), Qt::Key_Backspace);
    QVERIFY(d.Field("YA")->property("faulty").toBool());
    QVERIFY(!d.Field("XA")->property("faulty").toBool());
  }

  // A number that could be meant with a thousands separator is read, and said so.
  void aPossibleThousandsSeparatorIsNamedWithoutBlocking() {
    WindowFixture f;
    Dialog d(OpenFromMenu(f));
    d.TypeExample();
    d.ChooseDegrees();
    const QString before = d.Result("XP");
    const QColor fault(192, 0, 0);
    auto colour = [&] {
      return d.d->findChild<QLabel *>("FieldMessage")->palette().color(QPalette::WindowText);
    };
    d.Type("XA", "x");
    QCOMPARE(colour(), fault);
    d.Type("XA", "2.090");
    QCOMPARE(d.Message(), QString("XA: «2.090» se lee como 2,09; si son miles, escriba 2090."));
    // A notice, not a fault: not in the fault's red.
    QVERIFY(colour() != fault);
    QVERIFY(!d.Result("XP").isEmpty() && d.Result("XP") != before);
    QVERIFY(!d.Field("XA")->property("faulty").toBool());
    d.Type("XA", "2090,52");
    QVERIFY(d.Message().isEmpty());
  }

  // A row of cells from a spreadsheet, pasted into a field, fills it and the next ones.
  void aPastedRowIsSpreadOverTheFieldsFromTheFocus() {
    WindowFixture f;
    Dialog d(OpenFromMenu(f));
    d.ChooseDegrees();
    d.Paste("XA", "2090,52\t-475,06\t825,91\t577,17\t422,10\t2225,14\t45°10'50\"\t65°31'20\"\r\n");
    QCOMPARE(d.Field("XA")->text(), QString("2090,52"));
    QCOMPARE(d.Field("YC")->text(), QString("2225,14"));
    QCOMPARE(d.Field("beta")->text(), QString("65°31'20\""));
    QVERIFY2(d.Message().isEmpty(), qPrintable(d.Message()));
    QVERIFY(std::abs(d.Value("XP") - 1866.93) < 0.005);
    // From the field with the focus: the points of B and C only.
    d.Paste("XB", "0\t0\t100\t0");
    QCOMPARE(d.Field("XA")->text(), QString("2090,52"));
    QCOMPARE(d.Field("XB")->text(), QString("0"));
    QCOMPARE(d.Field("YC")->text(), QString("0"));
    QCOMPARE(d.Field("alfa")->text(), QString("45°10'50\""));
  }

  void thePlanShowsTheEllipseOnlyWithAStationAndTakesTheRoom() {
    WindowFixture f;
    Dialog d(OpenFromMenu(f));
    window::FieldPlan *plan = d.Plan();
    QVERIFY(plan);
    d.TypeExample();
    QCOMPARE(d.EllipsePixels(), 0); // no station in grads
    d.ChooseDegrees();
    QVERIFY(d.EllipsePixels() > 10);
    // A point mistyped: the points that read, no station, no ellipse.
    d.Type("XC", "422,10x");
    QCOMPARE(d.EllipsePixels(), 0);
    const QImage points = plan->grab().toImage();
    QVERIFY(CountPixels(points, points.rect(), Qt::black) > 20);
    d.Type("XC", "422,10");
    QVERIFY(d.EllipsePixels() > 10);
    // The plan takes the dialog's extra room.
    const QSize before = plan->size();
    d.d->resize(d.d->size() + QSize(200, 150));
    // All the width; the height too, and what the convention's wrapping gives back.
    QTRY_VERIFY(plan->width() >= before.width() + 200);
    QVERIFY(plan->height() >= before.height() + 150);
    QVERIFY(d.EllipsePixels() > 10);
  }

  // One locale for every number the user types: the window's angle boxes read the
  // dialog's decimal comma too, and refuse what the dialog would not read as a number.
  void theAngleBoxesReadNumbersInTheDialogsLocale() {
    QCOMPARE(double(window::ParseAngle("12,5")), 12.5);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, window::ParseAngle("12,5,5"));
    WindowFixture f;
    Dialog d(OpenFromMenu(f));
    d.TypeExample();
    d.Type("alfa", "50,2006172839506");
    d.Type("beta", "72,8024691358025");
    QVERIFY(std::abs(d.Value("XP") - 1866.93) < 0.005);
  }

  // The plan as drawn: north up, east right (A north of the station, B east, C south),
  // and the ellipse's long axis along the azimuth the dialog gives for it.
  void thePlanIsNorthUpEastRightWithTheEllipseAlongItsAzimuth() {
    WindowFixture f;
    Dialog d(OpenFromMenu(f));
    d.TypeWithTab({"0", "1000", "1000", "0", "0", "-1000", "100", "100"});
    d.Type("Sigma", "2000");
    QVERIFY(std::abs(d.Value("XP")) < 0.001 && std::abs(d.Value("YP")) < 0.001);
    const QImage plan = d.Plan()->grab().toImage();
    const int w = plan.width(), h = plan.height();
    // The ellipse's pixels, around the station.
    double sx = 0, sy = 0, n = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (plan.pixelColor(x, y) == window::FieldPlan::EllipseColour())
          sx += x, sy += y, ++n;
    QVERIFY(n > 20);
    const QPoint p(int(sx / n), int(sy / n));
    // The known points' marks, pure black, on the side of the station where they belong.
    auto marks = [&](QRect r) { return CountPixels(plan, r, Qt::black); };
    QVERIFY(marks(QRect(p.x() - 10, 0, 20, p.y() - 60)) > 5);              // A, north
    QVERIFY(marks(QRect(p.x() + 60, p.y() - 10, w, 20)) > 5);              // B, east
    QVERIFY(marks(QRect(p.x() - 10, p.y() + 60, 20, h)) > 5);              // C, south
    QCOMPARE(marks(QRect(0, p.y() - 10, std::max(0, p.x() - 60), 20)), 0); // nothing west
    // The published exercise in grads, whose ellipse lies oblique: the direction of its
    // pixels' greatest spread, as an azimuth clockwise from north within a half turn.
    d.TypeExample();
    d.Type("alfa", "50,2006172839506");
    d.Type("beta", "72,8024691358025");
    const QImage oblique = d.Plan()->grab().toImage();
    double ex = 0, ey = 0, m = 0, xx = 0, yy = 0, xy = 0;
    QList<QPointF> spread;
    for (int y = 0; y < oblique.height(); ++y)
      for (int x = 0; x < oblique.width(); ++x)
        if (oblique.pixelColor(x, y) == window::FieldPlan::EllipseColour())
          spread << QPointF(x, y), ex += x, ey += y, ++m;
    QVERIFY(m > 20);
    for (const QPointF &q : spread) {
      const double east = q.x() - ex / m, north = ey / m - q.y();
      xx += east * east, yy += north * north, xy += east * north;
    }
    const double azimuth = std::fmod(std::atan2(2 * xy, yy - xx) / 2 * 200 / M_PI + 200, 200);
    const double shown = d.Value("AzimuthOfA");
    const double apart = std::abs(azimuth - shown);
    QVERIFY(shown > 20 && shown < 180 && std::abs(shown - 100) > 20); // oblique
    QVERIFY2(std::min(apart, 200 - apart) < 3,
             qPrintable(QString("drawn %1 g, shown %2").arg(azimuth).arg(d.Result("AzimuthOfA"))));
  }

  // "Tomar de la ventana": the window's points with Y turned north and its angles, in
  // grads, put in the fields as if typed; the dialog's station is the window's, mirrored.
  void takingTheWindowsFigureGivesItsStation() {
    WindowFixture f;
    TForm1 &w = *f.form;
    // B dragged somewhere else, the angles moved, as a user would before opening it.
    f.Press(QPoint(330, 76));
    f.Move(QPoint(300, 60));
    f.Release(QPoint(300, 60));
    const QString alfa = w.ALFA->Text();
    w.MoveAlfa->setFocus();
    QTest::keyClick(w.MoveAlfa, Qt::Key_PageDown);
    QVERIFY(w.ALFA->Text() != alfa);
    Dialog d(OpenFromMenu(f));
    d.ChooseDegrees();
    d.Type("XA", "123");
    auto *take = d.d->findChild<QAbstractButton *>("FieldTake");
    QVERIFY(take);
    QCOMPARE(take->text(), QString("&Tomar de la ventana"));
    QTest::mouseClick(take, Qt::LeftButton);
    QCOMPARE(d.UnitBox()->currentIndex(), 0);
    QCOMPARE(d.Field("Sigma")->text(), QString("10"));
    const QStringList expected = {QString::number(w.A->Left()),
                                  QString::number(-w.A->Top()),
                                  QString::number(w.B->Left()),
                                  QString::number(-w.B->Top()),
                                  QString::number(w.C->Left()),
                                  QString::number(-w.C->Top()),
                                  w.ALFA->Text(),
                                  w.BETA->Text()};
    QStringList taken;
    for (int i = 0; i < 8; ++i)
      taken << d.Field(kNames[i])->text();
    QCOMPARE(taken, expected);
    QCOMPARE(taken[3], "-60");
    QVERIFY2(d.Message().isEmpty(), qPrintable(d.Message()));
    // The window's station, Y downward, within a pixel: the window's computation guards
    // its divisions with a thousandth, the dialog's is exact.
    const double windowX = f.Text("XP").toDouble(), windowY = f.Text("YP").toDouble();
    QVERIFY2(std::abs(d.Value("XP") - windowX) < 1 && std::abs(d.Value("YP") + windowY) < 1,
             qPrintable(d.Result("XP") + " " + d.Result("YP") + " / " + f.Text("XP") + " " +
                        f.Text("YP")));
    QVERIFY(d.EllipsePixels() > 0);
  }

  // The message line holds three lines whatever it says: a message that wraps, or none,
  // moves neither the fields nor the results nor the buttons.
  void aWrappingMessageMovesNothing_data() {
    QTest::addColumn<QSize>("resized"); // empty: as opened
    QTest::newRow("as opened") << QSize();
    QTest::newRow("narrow and short") << QSize(560, 380);
    QTest::newRow("wide and tall") << QSize(1100, 760);
  }
  void aWrappingMessageMovesNothing() {
    QFETCH(QSize, resized);
    WindowFixture f;
    Dialog d(OpenFromMenu(f));
    if (resized.isValid()) {
      d.d->resize(resized);
      QTRY_COMPARE(d.d->size(), resized);
    }
    d.TypeExample();
    d.ChooseDegrees();
    QVERIFY(d.Message().isEmpty());
    auto places = [&] {
      QList<QRect> rects;
      for (const QWidget *w : d.d->findChildren<QWidget *>())
        if (w->isVisible() && w->objectName() != "FieldMessage" &&
            (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QLabel *>(w) ||
             qobject_cast<const QAbstractButton *>(w)))
          rects << QRect(w->mapTo(d.d, QPoint(0, 0)), w->size());
      return rects;
    };
    const QList<QRect> before = places();
    const QSize size = d.d->size();
    QLabel *message = d.d->findChild<QLabel *>("FieldMessage");
    // How many lines a message takes at the message line's width.
    auto lines = [&] {
      const QFontMetrics metrics(message->font());
      return metrics.boundingRect(message->contentsRect(), Qt::TextWordWrap, message->text())
                 .height() /
             metrics.lineSpacing();
    };
    // σ wrong: the station stays, with a message; several fields wrong: the longest one.
    d.Type("Sigma", "abc");
    QVERIFY(!d.Message().isEmpty());
    QVERIFY(!d.Result("XP").isEmpty());
    QCOMPARE(places(), before);
    for (const char *name : {"XA", "YA", "XB", "YB", "XC", "YC"})
      d.Type(name, "no es un numero");
    QVERIFY2(lines() >= 2, qPrintable(QString("%1 %2 %3x%4")
                                          .arg(lines())
                                          .arg(d.Message())
                                          .arg(message->width())
                                          .arg(d.d->width())));
    QCOMPARE(places(), before);
    QCOMPARE(d.d->size(), size);
  }

  void magnificationIsRoundAndKeepsTheEllipseWithinItsRoom() {
    using window::FieldPlan;
    QCOMPARE(FieldPlan::Magnification(0.01, 40), 2000.0);
    QCOMPARE(FieldPlan::Magnification(0.004, 40), 10000.0);
    QCOMPARE(FieldPlan::Magnification(0.03, 40), 1000.0);
    QCOMPARE(FieldPlan::Magnification(40, 40), 1.0);
    QCOMPARE(FieldPlan::Magnification(400, 40), 1.0); // larger than the room: as it is
  }
};

QTEST_MAIN(FieldDataTest)
#include "field_data_test.moc"
