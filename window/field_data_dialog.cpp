// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/field_data_dialog.h"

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

const char *const kFieldNames[8] = {"XA", "YA", "XB", "YB", "XC", "YC", "alfa", "beta"};
const char *const kFieldLabels[8] = {
    "X (Este) de A, m:", "Y (Norte) de A, m:", "X (Este) de B, m:", "Y (Norte) de B, m:",
    "X (Este) de C, m:", "Y (Norte) de C, m:", "alfa (de A a B):",  "beta (de B a C):"};
const char *const kValueNames[8] = {
    "XP",         "YP",         "Distancia a A", "Distancia a B", "Distancia a C",
    "Azimut a A", "Azimut a B", "Azimut a C"};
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

QString FailureMessage(FieldFailure failure, AngleUnit unit) {
  const QString straight =
      unit == AngleUnit::Grads ? "0 o 200 grados centesimales" : "0 o 180 grados sexagesimales";
  switch (failure) {
  case FieldFailure::CoincidentAB:
    return "A y B son el mismo punto: no hay estación.";
  case FieldFailure::CoincidentBC:
    return "B y C son el mismo punto: no hay estación.";
  case FieldFailure::CoincidentAC:
    return "A y C son el mismo punto: no hay estación.";
  case FieldFailure::StraightAlfa:
    return "alfa vale " + straight + ": la estación queda en la recta de A y B, sin determinar.";
  case FieldFailure::StraightBeta:
    return "beta vale " + straight + ": la estación queda en la recta de B y C, sin determinar.";
  case FieldFailure::OnDangerCircle:
    return "La estación está en el círculo peligroso (el que pasa por A, B y C): un error de "
           "un miligrado la movería más lejos que el lado mayor de la figura; no queda "
           "determinada.";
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
  for (int i = 0; i < 8; ++i) {
    fields_[i] = new QLineEdit;
    fields_[i]->setObjectName(QString("Field") + kFieldNames[i]);
    fields_[i]->setValidator(
        new QRegularExpressionValidator(i < 6 ? coordinate : angle, fields_[i]));
    data->addRow(kFieldLabels[i], fields_[i]);
    connect(fields_[i], &QLineEdit::textChanged, this, &FieldDataDialog::Recompute);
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
  for (int i = 0; i < 8; ++i) {
    values_[i] = new QLabel;
    values_[i]->setObjectName(QString("Result") + QString(kValueNames[i]).remove(' '));
    values_[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    results->addRow(QString(kValueNames[i]) + ":", values_[i]);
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

  fields_[0]->setFocus();
  Recompute();
  resize(480, sizeHint().height());
}

void FieldDataDialog::Recompute() {
  long double v[8];
  for (int i = 0; i < 8; ++i) {
    const QString text = fields_[i]->text();
    const std::optional<long double> value = ParseFieldNumber(text);
    if (text.trimmed().isEmpty())
      return ShowMessage(QString("Falta %1.").arg(kFieldNames[i]));
    if (!value)
      return ShowMessage(QString("%1 no es un número.").arg(kFieldNames[i]));
    if (i < 6 && std::fabs(*value) > kLargestCoordinate)
      return ShowMessage(QString("%1 pasa de 10 000 000 m.").arg(kFieldNames[i]));
    v[i] = *value;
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
  values_[0]->setText(Number(st.x) + " m");
  values_[1]->setText(Number(st.y) + " m");
  for (int i = 0; i < 3; ++i) {
    values_[2 + i]->setText(Number(st.distance[i]) + " m");
    values_[5 + i]->setText(Number(st.azimuth[i]) + " " + AngleUnitSymbol(unit));
  }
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
  for (QLabel *value : values_)
    value->clear();
  strength_->clear();
  message_->setText(message);
  message_->show();
  station_.reset();
}

QString FieldDataDialog::ResultsText() const {
  if (!station_)
    return message_->text() + '\n';
  const compute::FieldStation &st = *station_;
  const long double numbers[8] = {st.x,           st.y,          st.distance[0], st.distance[1],
                                  st.distance[2], st.azimuth[0], st.azimuth[1],  st.azimuth[2]};
  QString text;
  for (int i = 0; i < 8; ++i)
    text += QString(kValueNames[i]) + '\t' + Number(numbers[i]) + '\n';
  text += QString("Figura\t") + (st.weak ? "débil" : "sólida") + '\n';
  text += "Distancia al círculo peligroso\t" + Number(st.dangerDistance) + '\n';
  text += "Desplazamiento por miligrado\t" + Number(st.shiftPerMilligrad) + '\n';
  return text;
}

void FieldDataDialog::CopyResults() const { QApplication::clipboard()->setText(ResultsText()); }

} // namespace window
