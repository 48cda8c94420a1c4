// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/field/field_data_dialog.h"

#include "compute/number_text.h"
#include "compute/typed_number.h"
#include "fieldjob/angle_unit_choices.h"
#include "fieldjob/field_failure_text.h"
#include "fieldjob/field_job_model.h"
#include "fieldjob/shown_angle.h"
#include "fieldjob/tab_lines.h"
#include "toolkit/delivery.h"
#include "toolkit/number_locale.h"
#include "window/field/field_edit_menu.h"
#include "window/field/field_plan.h"
#include "window/field/free_station_page.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace window {

namespace {

using compute::AngleUnit;
using compute::FieldFailure;
using compute::NumberProblem;

// Projected coordinates stay within ten thousand kilometres of their origin.
constexpr long double kLargestCoordinate = 1e7L;
// Angles and standard deviations beyond a million are no measurement.
constexpr long double kLargestAngle = 1e6L;
// A σ below a hundredth of a second is no instrument's.
constexpr long double kSmallestSigma = 0.01L;

constexpr int kDecimals = 4;

std::string Separator() { return toolkit::DecimalSeparator(); }

QString Fixed(long double value) {
  return QString::fromStdString(compute::FormatFixed(value, kDecimals, Separator()));
}

QString Angle(long double value, long double turn) {
  return QString::fromStdString(compute::FormatAngle(value, turn, kDecimals, Separator()));
}

QString General(long double value) {
  return QString::fromStdString(compute::FormatGeneral(value, Separator()));
}

// How far the station moves for the unit's step of error in the worse angle: one
// milligrad in grads, one arc second in degrees.
long double ShiftPerStep(const compute::FieldStation &station, AngleUnit unit) {
  if (unit == AngleUnit::Grads)
    return station.shiftPerMilligrad;
  return station.shiftPerMilligrad / compute::kMilligradInRadians *
         compute::ToRadians(1 / compute::SecondsPerUnit(unit), unit);
}

// Marks a field whose text does not read, or clears the mark: its background turns pink
// (through the palette, which leaves the box's size as it is).
void MarkFaulty(QLineEdit *edit, bool faulty) {
  if (edit->property("faulty").toBool() == faulty)
    return;
  edit->setProperty("faulty", faulty);
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Base, faulty ? QColor(255, 216, 216)
                                          : QApplication::palette(edit).color(QPalette::Base));
  edit->setPalette(palette);
}

QString AngleUnitSymbol(AngleUnit unit) { return unit == AngleUnit::Grads ? "g" : "°"; }

// The seconds of the unit, as the σ of a direction is given.
QString SecondsSymbol(AngleUnit unit) { return unit == AngleUnit::Grads ? "cc" : "″"; }

// The text as typed, quoted in a message; a long one shortened.
QString Quoted(const QString &text) {
  const QString t = text.trimmed();
  return "«" + (t.size() > 30 ? t.left(29) + "…" : t) + "»";
}

QString NumberMessage(const char *name, const QString &text, NumberProblem problem,
                      const QString &largest) {
  switch (problem) {
  case NumberProblem::Empty:
    return QString("Falta %1.").arg(name);
  case NumberProblem::NotANumber:
    return QString("%1: %2 no es un número.").arg(name, Quoted(text));
  case NumberProblem::OutOfRange:
    return QString("%1: %2 pasa de %3.").arg(name, Quoted(text), largest);
  case NumberProblem::MinutesTooLarge:
    return QString("%1: %2 tiene 60 minutos o más.").arg(name, Quoted(text));
  case NumberProblem::SecondsTooLarge:
    return QString("%1: %2 tiene 60 segundos o más.").arg(name, Quoted(text));
  case NumberProblem::None:
    break;
  }
  return {};
}

// A long text wrapped at the width the other rows give, not widening them.
void WrapWithin(QLabel *label) {
  label->setWordWrap(true);
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

} // namespace

FieldDataDialog::FieldDataDialog(QWidget *parent, FigureSource source)
    : QDialog(parent), source_(std::move(source)) {
  setObjectName("FieldDataDialog");
  setWindowTitle("Datos de campo");
  auto *dialogLayout = new QVBoxLayout(this);
  pages_ = new QTabWidget;
  pages_->setObjectName("FieldPages");
  dialogLayout->addWidget(pages_, 1);
  // All of the three points' page scrolls, so that the dialog fits a small screen and its
  // buttons stay in sight; the plan gives up its room first.
  auto *content = new QWidget;
  auto *layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);

  auto *convention = new QLabel(
      "Convenio de campo: X hacia el Este, Y hacia el Norte; azimutes desde el Norte en "
      "sentido horario; alfa y beta, ángulos horarios leídos en la estación, de A a B y de "
      "B a C.");
  convention->setObjectName("FieldConvention");
  convention->setWordWrap(true);
  layout->addWidget(convention);

  auto *columns = new QHBoxLayout;
  auto *left = new QVBoxLayout;
  auto *data = new QFormLayout;
  fields_ = {{"XA", "X (Este) de A, m:", Kind::Coordinate},
             {"YA", "Y (Norte) de A, m:", Kind::Coordinate},
             {"XB", "X (Este) de B, m:", Kind::Coordinate},
             {"YB", "Y (Norte) de B, m:", Kind::Coordinate},
             {"XC", "X (Este) de C, m:", Kind::Coordinate},
             {"YC", "Y (Norte) de C, m:", Kind::Coordinate},
             {"alfa", "alfa (de A a B):", Kind::Angle},
             {"beta", "beta (de B a C):", Kind::Angle},
             {"σ", "", Kind::Sigma}};
  touched_.assign(fields_.size(), false);
  unit_ = new QComboBox;
  unit_->setObjectName("FieldUnit");
  unit_->addItems(AngleUnitChoices());
  std::vector<QWidget *> tabOrder;
  for (InputField &field : fields_) {
    if (field.kind == Kind::Sigma) {
      data->addRow("Unidad de los ángulos:", unit_);
      tabOrder.push_back(unit_);
    }
    field.edit = new QLineEdit;
    field.edit->setObjectName(QString("Field") +
                              (field.kind == Kind::Sigma ? "Sigma" : field.name));
    field.label = new QLabel(field.caption);
    field.label->setBuddy(field.edit);
    data->addRow(field.label, field.edit);
    tabOrder.push_back(field.edit);
  }
  left->addLayout(data);

  auto *line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  left->addWidget(line);

  // The station on the left, its error on the right.
  auto *results = new QGridLayout;
  int rows[2] = {0, 0};
  using F = Figures;
  results_ = {
      {"XP", "XP", [](const F &f) { return f.station.x; }, Show::Metres, 0},
      {"YP", "YP", [](const F &f) { return f.station.y; }, Show::Metres, 0},
      {"Distancia a A", "DistanciaaA", [](const F &f) { return f.station.distance[0]; },
       Show::Metres, 0},
      {"Distancia a B", "DistanciaaB", [](const F &f) { return f.station.distance[1]; },
       Show::Metres, 0},
      {"Distancia a C", "DistanciaaC", [](const F &f) { return f.station.distance[2]; },
       Show::Metres, 0},
      {"Azimut a A", "AzimutaA", [](const F &f) { return f.station.azimuth[0]; }, Show::Azimuth, 0},
      {"Azimut a B", "AzimutaB", [](const F &f) { return f.station.azimuth[1]; }, Show::Azimuth, 0},
      {"Azimut a C", "AzimutaC", [](const F &f) { return f.station.azimuth[2]; }, Show::Azimuth, 0},
      {"σX", "SigmaX", [](const F &f) { return f.ellipse->sigmaX; }, Show::Metres, 1},
      {"σY", "SigmaY", [](const F &f) { return f.ellipse->sigmaY; }, Show::Metres, 1},
      {"Semieje mayor a", "SemiMajor", [](const F &f) { return f.ellipse->semiMajor; },
       Show::Metres, 1},
      {"Semieje menor b", "SemiMinor", [](const F &f) { return f.ellipse->semiMinor; },
       Show::Metres, 1},
      {"Azimut del semieje a", "AzimuthOfA", [](const F &f) { return f.ellipse->azimuth; },
       Show::Axis, 1},
      {"a al 95 %", "SemiMajor95", [](const F &f) { return f.ellipse->semiMajor95; }, Show::Metres,
       1},
      {"b al 95 %", "SemiMinor95", [](const F &f) { return f.ellipse->semiMinor95; }, Show::Metres,
       1},
  };
  for (ResultLine &result : results_) {
    result.label = new QLabel;
    result.label->setObjectName(QString("Result") + result.id);
    result.label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for a projected coordinate, whatever the label holds now.
    result.label->setMinimumWidth(result.label->fontMetrics().horizontalAdvance("-0000000,0000 m"));
    result.label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    const int at = 3 * result.column;
    results->addWidget(new QLabel(QString(result.name) + ":"), rows[result.column], at);
    results->addWidget(result.label, rows[result.column]++, at + 1);
  }
  results->setColumnMinimumWidth(2, 16);
  left->addLayout(results);

  strength_ = new QLabel;
  strength_->setObjectName("ResultStrength");
  WrapWithin(strength_);
  auto *strength = new QFormLayout;
  strength->addRow("Figura:", strength_);
  left->addLayout(strength);

  message_ = new QLabel;
  message_->setObjectName("FieldMessage");
  WrapWithin(message_);
  ColourMessage(false);
  // Three lines whatever it holds: a fixed height does not follow the text's wrapping, so
  // a message that wraps moves nothing.
  message_->setFixedHeight(3 * message_->fontMetrics().lineSpacing() + 2 * message_->margin());
  message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  left->addWidget(message_);
  left->addStretch();
  // The data and results keep their own width; the plan takes the rest.
  auto *leftPanel = new QWidget;
  leftPanel->setLayout(left);
  left->setContentsMargins(0, 0, 0, 0);
  leftPanel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  columns->addWidget(leftPanel);

  plan_ = new FieldPlan;
  columns->addWidget(plan_, 1);
  layout->addLayout(columns, 1);
  // The unit before σ, whose unit follows it.
  for (size_t i = 1; i < tabOrder.size(); ++i)
    setTabOrder(tabOrder[i - 1], tabOrder[i]);

  auto *scroll = new QScrollArea;
  scroll->setObjectName("FieldScroll");
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(content);
  pages_->addTab(scroll, "Tres puntos");

  auto *buttons = new QDialogButtonBox;
  QPushButton *copy = buttons->addButton("&Copiar resultados", QDialogButtonBox::ActionRole);
  copy->setObjectName("FieldCopy");
  copy->setAutoDefault(false);
  connect(copy, &QPushButton::clicked, this,
          [this] { toolkit::Deliver([this] { CopyResults(); }); });
  if (source_) {
    QPushButton *take = buttons->addButton("&Tomar de la ventana", QDialogButtonBox::ResetRole);
    take->setObjectName("FieldTake");
    take->setAutoDefault(false);
    take->setToolTip("Pone en los campos los puntos y los ángulos de la figura de la ventana, "
                     "con Y hacia el Norte, en grados centesimales.");
    connect(take, &QPushButton::clicked, this,
            [this] { toolkit::Deliver([this] { TakeFigure(); }); });
  }
  QPushButton *close = buttons->addButton("Cerrar", QDialogButtonBox::RejectRole);
  close->setAutoDefault(false);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  dialogLayout->addWidget(buttons);

  job_ = new FieldJobModel(this);
  freeStation_ = new FreeStationPage(*job_);
  // The free station's page scrolls too, on a screen smaller than it.
  auto *freeScroll = new QScrollArea;
  freeScroll->setObjectName("FreeStationScroll");
  freeScroll->setFrameShape(QFrame::NoFrame);
  freeScroll->setWidgetResizable(true);
  freeScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  freeScroll->setWidget(freeStation_);
  pages_->addTab(freeScroll, "Estación libre");
  connect(pages_, &QTabWidget::currentChanged, this, [this] {
    const bool free = OnFreeStation();
    job_->SetPage(free ? fieldjob::FieldPage::FreeStation : fieldjob::FieldPage::ThreePoints);
    // The window's figure is three points and two angles: offered on their page alone.
    if (auto *take = findChild<QPushButton *>("FieldTake"))
      take->setVisible(!free);
    if (free)
      freeStation_->FocusTable();
  });

  // The fields show the job and edit it; what they show is the job's.
  for (std::size_t i = 0; i < fields_.size(); ++i)
    connect(fields_[i].edit, &QLineEdit::textChanged, this,
            [this, i] { toolkit::Deliver([this, i] { Edited(i); }); });
  connect(unit_, &QComboBox::currentIndexChanged, this,
          [this] { toolkit::Deliver([this] { UnitChanged(); }); });
  connect(job_, &FieldJobModel::Changed, this, [this] { toolkit::Deliver([this] { ShowJob(); }); });
  // A job opened or new shows the page it was left on.
  connect(job_, &FieldJobModel::TargetsReset, this, [this] {
    std::fill(touched_.begin(), touched_.end(), false);
    pages_->setCurrentIndex(job_->Job().page == fieldjob::FieldPage::FreeStation ? 1 : 0);
  });
  connect(job_, &FieldJobModel::ModifiedChanged, this, &FieldDataDialog::ShowJobName);
  connect(job_, &FieldJobModel::FileNameChanged, this, &FieldDataDialog::ShowJobName);
  fields_.front().edit->setFocus();
  AddFileMenu(*dialogLayout);
  AddEditMenu(*qobject_cast<QMenuBar *>(dialogLayout->menuBar()), *this, *job_);
  ShowJob();
  ShowJobName();
  FitScreen(content, scroll);
}

void FieldDataDialog::FitScreen(const QWidget *content, const QWidget *scroll) {
  // With the fonts and style the dialog will show with.
  ensurePolished();
  layout()->activate();
  // The content's width and the height it takes at that width, with what lies around the
  // scrolled area (the margins and the buttons).
  // The tabs are as large as their largest page's scrolled area.
  const auto *freeScroll = findChild<const QWidget *>("FreeStationScroll");
  const QSize around = sizeHint() - scroll->sizeHint().expandedTo(freeScroll->sizeHint());
  const int width = std::max(content->minimumSizeHint().width(), 820 - around.width());
  // The taller of the two pages, so that neither scrolls where the screen has room.
  auto heightOf = [width](const QWidget *page) {
    return page->hasHeightForWidth() ? page->heightForWidth(width) : page->sizeHint().height();
  };
  const int height = std::max(heightOf(content), heightOf(freeStation_));
  // A line to spare: the estimate of what lies around may fall a few pixels short.
  QSize wanted = QSize(width, height + fontMetrics().lineSpacing()) + around;
  if (const QScreen *screen = parentWidget() ? parentWidget()->screen() : this->screen()) {
    // Room for the frame and title bar the window manager adds.
    const QRect available = screen->availableGeometry().adjusted(0, 0, -16, -48);
    wanted = wanted.boundedTo(available.size());
  }
  resize(wanted);
}

void FieldDataDialog::ColourMessage(bool notice) {
  QPalette palette = message_->palette();
  palette.setColor(QPalette::WindowText, notice ? QColor(128, 80, 0) : QColor(192, 0, 0));
  message_->setPalette(palette);
}

void FieldDataDialog::showEvent(QShowEvent *event) {
  // A page scrolls only up and down: the dialog is never narrower than a page's content
  // and a scroll bar beside it, or the content's right side would be cut off. Measured
  // once shown, with the layouts as they show.
  for (auto *area : findChildren<QScrollArea *>(Qt::FindChildrenRecursively))
    if (area->widget())
      area->setMinimumWidth(area->widget()->minimumSizeHint().width() +
                            area->verticalScrollBar()->sizeHint().width() + 2 * area->frameWidth());
  QDialog::showEvent(event);
}

AngleUnit FieldDataDialog::Unit() const {
  return unit_->currentIndex() == 0 ? AngleUnit::Grads : AngleUnit::Degrees;
}

// The unit chosen, into the job, σ with it as on the free station's page.
void FieldDataDialog::UnitChanged() { job_->ChooseUnit(Unit()); }

void FieldDataDialog::TakeFigure() {
  if (OnFreeStation())
    return;
  const std::array<QString, 8> texts = source_();
  const FieldJobModel::Group step(*job_, "tomar de la ventana");
  // The window's angles are grads; σ keeps its size.
  unit_->setCurrentIndex(0);
  for (std::size_t i = 0; i < texts.size(); ++i)
    fields_[i].edit->setText(texts[i]);
}

void FieldDataDialog::Edited(std::size_t index) {
  touched_[index] = true;
  QString text = fields_[index].edit->text();
  // A row of cells: tab-separated, a line end after the last. Put into the fields as one
  // step.
  QString row = text;
  while (row.endsWith('\n') || row.endsWith('\r'))
    row.chop(1);
  const bool spread = !spreading_ && row.contains('\t');
  std::optional<FieldJobModel::Group> step;
  if (spread)
    step.emplace(*job_, "pegar en los campos");
  if (fields_[index].kind == Kind::Sigma)
    job_->SetDirectionSigma(text);
  else
    job_->SetThreePointText(static_cast<fieldjob::ThreePointField>(index), text);
  if (!spread)
    return;
  const QStringList cells = row.split('\t');
  spreading_ = true;
  for (std::size_t i = 0; i < std::size_t(cells.size()) && index + i < fields_.size(); ++i)
    fields_[index + i].edit->setText(cells[qsizetype(i)].trimmed());
  spreading_ = false;
}

void FieldDataDialog::ShowJob() {
  const fieldjob::FieldJob &job = job_->Job();
  ThreePointData data{{std::begin(job.threePoints), std::end(job.threePoints)}, job.unit};
  data.texts.push_back(job.directionSigma);
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const QString typed = QString::fromStdString(data.texts[i]);
    if (fields_[i].edit->text() != typed) {
      const QSignalBlocker quiet(fields_[i].edit);
      fields_[i].edit->setText(typed);
    }
    if (fields_[i].kind == Kind::Sigma)
      fields_[i].label->setText(QString("σ de una dirección (%1):").arg(SecondsSymbol(job.unit)));
  }
  const int unit = job.unit == AngleUnit::Grads ? 0 : 1;
  if (unit_->currentIndex() != unit) {
    const QSignalBlocker quiet(unit_);
    unit_->setCurrentIndex(unit);
  }
  // The free station's edits leave the three points as they were.
  if (computedFrom_ == data)
    return;
  computedFrom_ = std::move(data);
  Recompute();
}

void FieldDataDialog::ShowJobName() {
  setWindowTitle(QString("%1[*] — Datos de campo").arg(job_->DisplayName()));
  setWindowModified(job_->IsModified());
}

void FieldDataDialog::Recompute() {
  const AngleUnit unit = Unit();
  const long double largestSigma = compute::FullTurn(unit) * compute::SecondsPerUnit(unit);
  std::vector<std::optional<long double>> values;
  QStringList problems, faulty; // the messages and names of the fields that do not read
  QString notice;               // how a number that may mean thousands was read
  for (const InputField &field : fields_) {
    const QString text = field.edit->text();
    const QByteArray utf8 = text.toUtf8();
    const std::string_view typed(utf8.constData(), size_t(utf8.size()));
    compute::TypedNumber number;
    QString largest, problem;
    switch (field.kind) {
    case Kind::Coordinate:
      number = compute::ReadTypedNumber(typed, kLargestCoordinate);
      largest = "10 000 000 m";
      break;
    case Kind::Angle:
      number = unit == AngleUnit::Degrees ? compute::ReadTypedDegrees(typed, kLargestAngle)
                                          : compute::ReadTypedNumber(typed, kLargestAngle);
      largest = "1 000 000";
      break;
    case Kind::Sigma:
      number = compute::ReadTypedNumber(typed, largestSigma);
      largest = unit == AngleUnit::Grads ? "4 000 000 cc" : "1 296 000 ″";
      if (number.problem == NumberProblem::None && !(number.value > 0))
        problem = QString("%1: %2 debe ser mayor que 0.").arg(field.name, Quoted(text));
      else if (number.problem == NumberProblem::None && number.value < kSmallestSigma)
        problem = QString("%1: %2 es menor que %3 %4.")
                      .arg(field.name, Quoted(text), General(kSmallestSigma), SecondsSymbol(unit));
      break;
    }
    if (number.problem != NumberProblem::None)
      problem = NumberMessage(field.name, text, number.problem, largest);
    // A field left empty since the job was made is not marked: the message says what
    // is missing, and a fresh page is not all in red.
    const std::size_t index = static_cast<std::size_t>(&field - fields_.data());
    MarkFaulty(field.edit, !problem.isEmpty() && (touched_[index] || !text.trimmed().isEmpty()));
    if (!problem.isEmpty()) {
      problems << problem;
      faulty << field.name;
      values.push_back(std::nullopt);
      continue;
    }
    values.push_back(number.value);
    if (const auto thousands = compute::ThousandsReading(typed); thousands && notice.isEmpty())
      notice = QString("%1: %2 se lee como %3; si son miles, escriba %4.")
                   .arg(field.name, Quoted(text), General(number.value),
                        QString::fromStdString(*thousands));
  }
  // The first fault in words, the others counted and named.
  const QString problem = UnreadFieldsText(problems, faulty, ", ");

  FieldPlan::Data plan;
  for (int i = 0; i < 3; ++i)
    if (values[2 * i] && values[2 * i + 1])
      plan.known[i] = FieldPlan::Point{*values[2 * i], *values[2 * i + 1]};
  // The station does not depend on σ: a σ that does not read leaves it, without its error.
  const bool sigmaReads = values[8].has_value();
  if (!problem.isEmpty() && (problems.size() > 1 || sigmaReads)) {
    plan_->Show(plan);
    return ShowMessage(problem);
  }

  const compute::FieldSolution s =
      compute::SolveFieldResection({*values[0], *values[1], *values[2], *values[3], *values[4],
                                    *values[5], *values[6], *values[7], unit});
  if (s.failure != FieldFailure::None) {
    plan_->Show(plan);
    return ShowMessage(FieldFailureMessage(s, unit));
  }
  data_.clear();
  for (int i = 0; i < 8; ++i)
    data_.push_back(*values[i]);
  Figures figures{s.station, std::nullopt, unit};
  plan.station = FieldPlan::Point{s.station.x, s.station.y};
  if (sigmaReads) {
    sigma_ = *values[8];
    figures.ellipse =
        compute::StationErrorEllipse(s.station, compute::DirectionSigmaRadians(sigma_, unit), unit);
    plan.ellipse = FieldPlan::Ellipse{figures.ellipse->semiMajor95, figures.ellipse->semiMinor95,
                                      compute::ToRadians(figures.ellipse->azimuth, unit)};
  }
  plan_->Show(plan);
  ShowFigures(figures);
  // What does not stop the station: a σ that does not read, a possible thousands.
  if (!problem.isEmpty())
    message_->setText(problem + " Sin σ no hay elipse de error.");
  else
    message_->setText(notice);
  // A possible thousands is a notice, not a fault: the station stands.
  ColourMessage(problem.isEmpty() && !notice.isEmpty());
}

QString FieldDataDialog::StrengthText(const Figures &figures) const {
  const compute::FieldStation &st = figures.station;
  const bool grads = figures.unit == AngleUnit::Grads;
  QString verdict;
  const compute::FigureVerdict judged =
      figures.ellipse
          ? compute::JudgeFigure(st, *figures.ellipse)
          : (st.weak ? compute::FigureVerdict::WeakAngleSum : compute::FigureVerdict::Solid);
  switch (judged) {
  case compute::FigureVerdict::Solid:
    verdict = figures.ellipse ? "sólida"
                              : "sólida por la suma de los ángulos (sin σ no se juzga "
                                "su precisión)";
    break;
  case compute::FigureVerdict::WeakAngleSum:
    verdict = grads ? "débil (la suma de los ángulos en A y C está a menos de 10 g de un "
                      "múltiplo de 200 g)"
                    : "débil (la suma de los ángulos en A y C está a menos de 9° de un "
                      "múltiplo de 180°)";
    break;
  case compute::FigureVerdict::Imprecise:
    verdict = QString("débil (el semieje mayor al 95 %, %1 m, pasa de la milésima de la visual "
                      "más larga, %2 m)")
                  .arg(Fixed(figures.ellipse->semiMajor95), Fixed(compute::LongestSight(st)));
    break;
  }
  return QString("%1; a %2 m del círculo peligroso; un error de %3 en un ángulo mueve la "
                 "estación %4 m.")
      .arg(verdict, Fixed(st.dangerDistance), grads ? "un miligrado" : "un segundo (1″)",
           Fixed(ShiftPerStep(st, figures.unit)));
}

void FieldDataDialog::ShowFigures(const Figures &figures) {
  const long double turn = FullTurn(figures.unit);
  for (const ResultLine &result : results_) {
    if (result.column == 1 && !figures.ellipse) {
      result.label->clear();
      continue;
    }
    const long double value = result.value(figures);
    switch (result.show) {
    case Show::Metres:
      result.label->setText(Fixed(value) + " m");
      break;
    case Show::Azimuth:
      result.label->setText(ShownAngle(value, turn, figures.unit));
      break;
    case Show::Axis:
      result.label->setText(ShownAngle(value, turn / 2, figures.unit));
      break;
    }
  }
  strength_->setText(StrengthText(figures));
  message_->clear();
  figures_ = figures;
}

void FieldDataDialog::ShowMessage(const QString &message) {
  for (const ResultLine &result : results_)
    result.label->clear();
  strength_->clear();
  message_->setText(message);
  ColourMessage(false);
  figures_.reset();
}

QString FieldDataDialog::ResultsText() const {
  if (!figures_)
    return message_->text() + '\n';
  const Figures &f = *figures_;
  const long double turn = FullTurn(f.unit);
  const bool degrees = f.unit == AngleUnit::Degrees;
  const QString angle = AngleUnitSymbol(f.unit);
  std::vector<QStringList> rows;
  // An angle in decimals for a spreadsheet, in degrees also as the field book writes it.
  auto angleRow = [&](const QString &name, const QString &decimal, long double value,
                      long double within) {
    QStringList row{name, decimal, angle};
    if (degrees)
      row << QString::fromStdString(compute::FormatDms(value, within, 1, Separator()));
    rows.push_back(row);
  };
  // The data first, as read.
  for (int i = 0; i < 6; ++i)
    rows.push_back({fields_[size_t(i)].name, General(data_[size_t(i)]), "m"});
  for (int i = 6; i < 8; ++i)
    angleRow(fields_[size_t(i)].name, General(data_[size_t(i)]), data_[size_t(i)], turn);
  if (f.ellipse)
    rows.push_back({"σ de una dirección", General(sigma_), SecondsSymbol(f.unit)});
  rows.push_back({});
  for (const ResultLine &result : results_) {
    if (result.column == 1 && !f.ellipse)
      continue;
    const long double value = result.value(f);
    switch (result.show) {
    case Show::Metres:
      rows.push_back({result.name, Fixed(value), "m"});
      break;
    case Show::Azimuth:
      angleRow(result.name, Angle(value, turn), value, turn);
      break;
    case Show::Axis:
      angleRow(result.name, Angle(value, turn / 2), value, turn / 2);
      break;
    }
  }
  const compute::FigureVerdict verdict =
      f.ellipse
          ? compute::JudgeFigure(f.station, *f.ellipse)
          : (f.station.weak ? compute::FigureVerdict::WeakAngleSum : compute::FigureVerdict::Solid);
  rows.push_back({"Figura", verdict == compute::FigureVerdict::Solid ? "sólida" : "débil", ""});
  rows.push_back({"Distancia al círculo peligroso", Fixed(f.station.dangerDistance), "m"});
  rows.push_back({degrees ? "Desplazamiento por segundo" : "Desplazamiento por miligrado",
                  Fixed(ShiftPerStep(f.station, f.unit)), "m"});
  return TabLines(rows);
}

void FieldDataDialog::CopyResults() const {
  QApplication::clipboard()->setText(OnFreeStation() ? freeStation_->ResultsText() : ResultsText());
}

void ShowFieldData(QWidget &window, FieldDataDialog::FigureSource source) {
  auto *dialog = window.findChild<FieldDataDialog *>("FieldDataDialog");
  if (!dialog)
    dialog = new FieldDataDialog(&window, std::move(source));
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
}

} // namespace window
