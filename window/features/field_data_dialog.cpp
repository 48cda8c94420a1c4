// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/features/field_data_dialog.h"

#include "window/features/tab_lines.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <charconv>
#include <cmath>

namespace window {

namespace {

using compute::AngleUnit;
using compute::FieldFailure;

// Projected coordinates stay within ten thousand kilometres of their origin.
constexpr long double kLargestCoordinate = 1e7L;

// Four decimals with the system's separator and no group separators, as a spreadsheet
// reads them.
QString Number(long double value) {
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale.toString(double(value), 'f', 4);
}

QString AngleUnitSymbol(AngleUnit unit) { return unit == AngleUnit::Grads ? "g" : "°"; }

QString FailureMessage(FieldFailure failure, AngleUnit) {
  switch (failure) {
  case FieldFailure::CoincidentAB:
    return "A y B son el mismo punto: no hay estación.";
  case FieldFailure::CoincidentBC:
    return "B y C son el mismo punto: no hay estación.";
  case FieldFailure::CoincidentAC:
    return "A y C son el mismo punto: no hay estación.";
  case FieldFailure::OnDangerCircle:
    return "La estación está en el círculo peligroso (el que pasa por A, B y C): un error de "
           "un miligrado la movería más lejos que el lado mayor de la figura; no queda "
           "determinada.";
  case FieldFailure::NoIntersection:
  case FieldFailure::AtKnownPoint:
  case FieldFailure::AnglesNotSeen:
  case FieldFailure::NotFinite:
  case FieldFailure::None:
    break;
  }
  return "Los datos no dan estación.";
}

} // namespace

std::optional<long double> ParseFieldNumber(const QString &text) {
  QString t = text.trimmed();
  t.replace(',', '.');
  static const QRegularExpression number(R"(^[+-]?(\d+\.?\d*|\.\d+)$)");
  if (!number.match(t).hasMatch())
    return std::nullopt;
  if (t.startsWith('+'))
    t.remove(0, 1);
  const QByteArray bytes = t.toLatin1();
  long double value = 0;
  const auto [end, error] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), value);
  if (error != std::errc() || end != bytes.data() + bytes.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

FieldDataDialog::FieldDataDialog(QWidget *parent) : QDialog(parent) {
  setObjectName("FieldDataDialog");
  setWindowTitle("Datos de campo");
  auto *layout = new QVBoxLayout(this);

  auto *convention = new QLabel(
      "Convenio de campo: X hacia el Este, Y hacia el Norte; azimutes desde el Norte en "
      "sentido horario; alfa y beta, ángulos horarios leídos en la estación, de A a B y de "
      "B a C.");
  convention->setObjectName("FieldConvention");
  convention->setWordWrap(true);
  layout->addWidget(convention);

  auto *data = new QFormLayout;
  // Digits, a sign, "." or "," and spaces; a coordinate has at most eight whole digits.
  const QRegularExpression coordinate(R"(\s*[+-]?\d{0,8}([.,]\d*)?\s*)");
  const QRegularExpression angle(R"(\s*[+-]?\d{0,12}([.,]\d*)?\s*)");
  fields_ = {{"XA", "X (Este) de A, m:", true},   {"YA", "Y (Norte) de A, m:", true},
             {"XB", "X (Este) de B, m:", true},   {"YB", "Y (Norte) de B, m:", true},
             {"XC", "X (Este) de C, m:", true},   {"YC", "Y (Norte) de C, m:", true},
             {"alfa", "alfa (de A a B):", false}, {"beta", "beta (de B a C):", false}};
  for (InputField &field : fields_) {
    field.edit = new QLineEdit;
    field.edit->setObjectName(QString("Field") + field.name);
    field.edit->setValidator(
        new QRegularExpressionValidator(field.coordinate ? coordinate : angle, field.edit));
    data->addRow(field.caption, field.edit);
    connect(field.edit, &QLineEdit::textChanged, this, &FieldDataDialog::Recompute);
  }
  unit_ = new QComboBox;
  unit_->setObjectName("FieldUnit");
  unit_->addItems({"grados centesimales", "grados sexagesimales"});
  data->addRow("Unidad de los ángulos:", unit_);
  connect(unit_, &QComboBox::currentIndexChanged, this, &FieldDataDialog::Recompute);
  layout->addLayout(data);

  auto *line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  layout->addWidget(line);

  auto *results = new QFormLayout;
  using Station = compute::FieldStation;
  results_ = {
      {"XP", [](const Station &st) { return st.x; }, false},
      {"YP", [](const Station &st) { return st.y; }, false},
      {"Distancia a A", [](const Station &st) { return st.distance[0]; }, false},
      {"Distancia a B", [](const Station &st) { return st.distance[1]; }, false},
      {"Distancia a C", [](const Station &st) { return st.distance[2]; }, false},
      {"Azimut a A", [](const Station &st) { return st.azimuth[0]; }, true},
      {"Azimut a B", [](const Station &st) { return st.azimuth[1]; }, true},
      {"Azimut a C", [](const Station &st) { return st.azimuth[2]; }, true},
  };
  for (ResultLine &result : results_) {
    result.label = new QLabel;
    result.label->setObjectName(QString("Result") + QString(result.name).remove(' '));
    result.label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    results->addRow(QString(result.name) + ":", result.label);
  }
  strength_ = new QLabel;
  strength_->setObjectName("ResultStrength");
  strength_->setWordWrap(true);
  results->addRow("Figura:", strength_);
  layout->addLayout(results);

  message_ = new QLabel;
  message_->setObjectName("FieldMessage");
  message_->setWordWrap(true);
  QPalette red = message_->palette();
  red.setColor(QPalette::WindowText, QColor(192, 0, 0));
  message_->setPalette(red);
  layout->addWidget(message_);

  auto *buttons = new QDialogButtonBox;
  QPushButton *copy = buttons->addButton("&Copiar resultados", QDialogButtonBox::ActionRole);
  copy->setObjectName("FieldCopy");
  copy->setAutoDefault(false);
  connect(copy, &QPushButton::clicked, this, &FieldDataDialog::CopyResults);
  QPushButton *close = buttons->addButton("Cerrar", QDialogButtonBox::RejectRole);
  close->setAutoDefault(false);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  fields_.front().edit->setFocus();
  Recompute();
  resize(480, sizeHint().height());
}

void FieldDataDialog::Recompute() {
  std::vector<long double> v;
  for (const InputField &field : fields_) {
    const QString text = field.edit->text();
    const std::optional<long double> value = ParseFieldNumber(text);
    if (text.trimmed().isEmpty())
      return ShowMessage(QString("Falta %1.").arg(field.name));
    if (!value)
      return ShowMessage(QString("%1 no es un número.").arg(field.name));
    if (field.coordinate && std::fabs(*value) > kLargestCoordinate)
      return ShowMessage(QString("%1 pasa de 10 000 000 m.").arg(field.name));
    v.push_back(*value);
  }
  const AngleUnit unit = unit_->currentIndex() == 0 ? AngleUnit::Grads : AngleUnit::Degrees;
  const compute::FieldSolution s =
      compute::SolveFieldResection({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], unit});
  if (s.failure != FieldFailure::None)
    return ShowMessage(FailureMessage(s.failure, unit));
  ShowSolution(s, unit);
}

void FieldDataDialog::ShowSolution(const compute::FieldSolution &solution, AngleUnit unit) {
  const compute::FieldStation &st = solution.station;
  for (const ResultLine &result : results_)
    result.label->setText(Number(result.value(st)) + " " +
                          (result.angle ? AngleUnitSymbol(unit) : QString("m")));
  strength_->setText(
      QString("%1; a %2 m del círculo peligroso; un miligrado de error mueve la estación %3 m.")
          .arg(st.weak ? "débil (la suma de los ángulos en A y C está a menos de 10 g de un "
                         "múltiplo de 200)"
                       : "sólida",
               Number(st.dangerDistance), Number(st.shiftPerMilligrad)));
  message_->clear();
  message_->hide();
  station_ = st;
}

void FieldDataDialog::ShowMessage(const QString &message) {
  for (const ResultLine &result : results_)
    result.label->clear();
  strength_->clear();
  message_->setText(message);
  message_->show();
  station_.reset();
}

QString FieldDataDialog::ResultsText() const {
  if (!station_)
    return message_->text() + '\n';
  const compute::FieldStation &st = *station_;
  std::vector<QStringList> rows;
  for (const ResultLine &result : results_)
    rows.push_back({result.name, Number(result.value(st))});
  rows.push_back({"Figura", st.weak ? "débil" : "sólida"});
  rows.push_back({"Distancia al círculo peligroso", Number(st.dangerDistance)});
  rows.push_back({"Desplazamiento por miligrado", Number(st.shiftPerMilligrad)});
  return TabLines(rows);
}

void FieldDataDialog::CopyResults() const { QApplication::clipboard()->setText(ResultsText()); }

void ShowFieldData(QWidget &window) {
  auto *dialog = window.findChild<FieldDataDialog *>("FieldDataDialog");
  if (!dialog)
    dialog = new FieldDataDialog(&window);
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
}

} // namespace window
