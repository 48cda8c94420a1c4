// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/field/field_data_dialog.h"

#include "fieldjob/field_job_model.h"
#include "toolkit/delivery.h"
#include "window/field/field_edit_menu.h"
#include "window/field/field_job_commands.h"
#include "window/field/free_station_page.h"
#include "window/field/three_point_page.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <utility>

namespace window {

FieldDataDialog::FieldDataDialog(QWidget *parent, FigureSource source)
    : QDialog(parent), source_(std::move(source)) {
  setObjectName("FieldDataDialog");
  setWindowTitle("Datos de campo");
  auto *dialogLayout = new QVBoxLayout(this);
  pages_ = new QTabWidget;
  pages_->setObjectName("FieldPages");
  dialogLayout->addWidget(pages_, 1);
  job_ = new FieldJobModel(this);
  // All of the three points' page scrolls, so that the dialog fits a small screen and its
  // buttons stay in sight; the plan gives up its room first.
  threePoints_ = new ThreePointPage(*job_);
  auto *scroll = new QScrollArea;
  scroll->setObjectName("FieldScroll");
  scroll->setFocusPolicy(Qt::NoFocus); // the focus goes to the page's fields, which it follows
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(threePoints_);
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
  close->setObjectName("FieldClose");
  close->setAutoDefault(false);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  dialogLayout->addWidget(buttons);
  // Tab goes to each button shown; the box itself hands the focus to none (its first
  // button, "Tomar de la ventana", is hidden on the free station's page, and the focus would
  // go nowhere).
  buttons->setFocusProxy(nullptr);

  freeStation_ = new FreeStationPage(*job_);
  // The free station's page scrolls too, on a screen smaller than it.
  auto *freeScroll = new QScrollArea;
  freeScroll->setObjectName("FreeStationScroll");
  freeScroll->setFocusPolicy(Qt::NoFocus);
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

  // A step undone or redone shows the page it was made on.
  connect(job_, &FieldJobModel::PageShown, this, [this](fieldjob::FieldPage page) {
    pages_->setCurrentIndex(page == fieldjob::FieldPage::FreeStation ? kFreeStationTab
                                                                     : kThreePointsTab);
  });
  // A job opened or new shows the page it was left on.
  connect(job_, &FieldJobModel::TargetsReset, this, [this] {
    pages_->setCurrentIndex(job_->Job().page == fieldjob::FieldPage::FreeStation ? kFreeStationTab
                                                                                 : kThreePointsTab);
  });
  connect(job_, &FieldJobModel::ModifiedChanged, this, &FieldDataDialog::ShowJobName);
  connect(job_, &FieldJobModel::FileNameChanged, this, &FieldDataDialog::ShowJobName);
  OrderTabs();
  if (source_)
    for (QLineEdit *field : threePoints_->findChildren<QLineEdit *>())
      field->installEventFilter(this);
  for (QComboBox *list : findChildren<QComboBox *>())
    list->installEventFilter(this);
  threePoints_->FocusFirstField();
  AddFileMenu(*dialogLayout);
  AddEditMenu(*qobject_cast<QMenuBar *>(dialogLayout->menuBar()), *this, *job_);
  ShowJobName();
  FitScreen(threePoints_, scroll);
}

namespace {

// Ctrl+Tab or Ctrl+Shift+Tab: the keys that change the page.
bool IsPageKey(const QKeyEvent &key) {
  return (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) &&
         key.modifiers().testFlag(Qt::ControlModifier);
}

// The controls within `part` that Tab stops at, in the order Tab takes them now.
QWidgetList TabStopsIn(QWidget &part) {
  QWidgetList stops;
  for (QWidget *w = part.nextInFocusChain(); w != &part; w = w->nextInFocusChain())
    if (part.isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() &&
        !stops.contains(w))
      stops << w;
  return stops;
}

} // namespace

void FieldDataDialog::OrderTabs() {
  // In reading order: the tabs, the page shown (the other's controls are hidden and
  // passed over), then the buttons, and round to the tabs; each page keeps its own order.
  // The buttons stay where they were made, after the three points' page, in the order
  // their box lays them out.
  QWidgetList order;
  if (auto *tabs = pages_->findChild<QTabBar *>())
    order << tabs;
  order << TabStopsIn(*threePoints_) << TabStopsIn(*freeStation_);
  for (qsizetype i = 1; i < order.size(); ++i)
    setTabOrder(order[i - 1], order[i]);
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
  // The taller of the two pages, so that neither scrolls where the screen has room; each
  // measured at the narrowest it may be laid out, beside a scroll bar, where its wrapped
  // lines are tallest.
  const int narrowest = width - style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  auto heightOf = [narrowest](const QWidget *page) {
    return page->hasHeightForWidth() ? page->heightForWidth(narrowest) : page->sizeHint().height();
  };
  const int height = std::max(heightOf(content), heightOf(freeStation_));
  // Two lines to spare: the estimate of what lies around may fall a few pixels short, and
  // the free station's words may take a line more once it shows a station.
  QSize wanted = QSize(width, height + 2 * fontMetrics().lineSpacing()) + around;
  if (const QScreen *screen = parentWidget() ? parentWidget()->screen() : this->screen()) {
    // Room for the frame and title bar the window manager adds.
    const QRect available = screen->availableGeometry().adjusted(0, 0, -16, -48);
    wanted = wanted.boundedTo(available.size());
  }
  resize(wanted);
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

void FieldDataDialog::keyPressEvent(QKeyEvent *event) {
  // Ctrl+Tab left by a control outside the pages (a button) changes the page too.
  if (IsPageKey(*event)) {
    QCoreApplication::sendEvent(pages_, event);
    return;
  }
  QDialog::keyPressEvent(event);
}

bool FieldDataDialog::eventFilter(QObject *watched, QEvent *event) {
  // A list would take Ctrl+Tab as a letter to search its items for: the key changes the
  // page from it as from any other control.
  if (event->type() == QEvent::KeyPress && qobject_cast<QComboBox *>(watched) &&
      IsPageKey(*static_cast<QKeyEvent *>(event))) {
    QCoreApplication::sendEvent(pages_, event);
    return true;
  }
  auto *field = qobject_cast<QLineEdit *>(watched);
  if (event->type() != QEvent::ContextMenu || !field)
    return QDialog::eventFilter(watched, event);
  const auto *request = static_cast<QContextMenuEvent *>(event);
  const std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
  menu->addSeparator();
  // A letter of its own beside the edit items' (Deshacer, Cortar, Pegar, …).
  QAction *take = menu->addAction("Tomar de la &ventana");
  connect(take, &QAction::triggered, this, [this] { toolkit::Deliver([this] { TakeFigure(); }); });
  menu->exec(request->reason() == QContextMenuEvent::Mouse
                 ? request->globalPos()
                 : field->mapToGlobal(
                       field->inputMethodQuery(Qt::ImCursorRectangle).toRect().bottomLeft()));
  return true;
}

void FieldDataDialog::TakeFigure() {
  if (!OnFreeStation())
    threePoints_->TakeFigure(source_());
}

void FieldDataDialog::ShowJobName() {
  setWindowTitle(QString("%1[*] — Datos de campo").arg(job_->DisplayName()));
  setWindowModified(job_->IsModified());
}

void FieldDataDialog::CopyResults() const {
  QApplication::clipboard()->setText(OnFreeStation() ? freeStation_->ResultsText()
                                                     : threePoints_->ResultsText());
}

void FieldDataDialog::LinkWindowFigure(std::function<fieldjob::FieldFigure()> take,
                                       std::function<void(const fieldjob::FieldFigure &)> show) {
  commands_->LinkWindowFigure(std::move(take), std::move(show));
}

void FieldDataDialog::PutSights(compute::AngleUnit unit, const QString &directionSigma,
                                const std::vector<fieldjob::FieldTarget> &targets) {
  // The page first: undone, the step shows the page it filled.
  pages_->setCurrentIndex(kFreeStationTab);
  job_->ReplaceFreeStation(unit, directionSigma, targets, "tomar las visuales de la ventana");
  // The keys go to the table the sights fill.
  freeStation_->FocusTable();
}

FieldDataDialog *ShowFieldData(QWidget &window, FieldDataDialog::FigureSource source) {
  auto *dialog = window.findChild<FieldDataDialog *>("FieldDataDialog");
  if (!dialog)
    dialog = new FieldDataDialog(&window, std::move(source));
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
  return dialog;
}

} // namespace window
