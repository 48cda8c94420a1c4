// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// An event storm: random user actions on the real window, with the window's invariants
// checked after every one. Seeded, so a failure can be replayed:
//   STORM_SEED=<n> STORM_ACTIONS=<count> [STORM_TRACE=1] storm_test
// (defaults: seed 1, 1500 actions).
// Beside the markers, bars and boxes, the storm opens the surface menu (right click, the
// Menu key, Shift+F10) and picks any item it holds by the keyboard, also in the middle of
// a drag; types and pastes any text into the field-data dialog; copies; saves the figure
// through the save dialog; keeps the field job (saves, opens, starts anew, imports a
// coordinate list, exports the results and the report) through the dialog's file dialogs;
// and closes every box it opens itself.

#include "compute/angle.h"
#include "compute/fp_error.h"
#include "compute/number_text.h"
#include "compute/resection.h"
#include "compute/typed_number.h"
#include "fieldjob/field_job_file.h"
#include "window_fixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <random>

using namespace toolkit;

namespace {

int EnvInt(const char *name, int fallback) {
  bool ok = false;
  const int v = qEnvironmentVariableIntValue(name, &ok);
  return ok ? v : fallback;
}

const char *const kValueLabels[] = {"AB", "BC",   "AZBC", "AZBA", "LI",
                                    "AP", "AZAP", "ANG",  "XP",   "YP"};

const char *const kFieldNames[] = {"XA", "YA", "XB", "YB", "XC", "YC", "alfa", "beta", "Sigma"};

// Texts for the dialog's fields: numbers in every form a field reads, and what it must
// refuse.
const QStringList kFieldTexts = {
    "0",
    "-0",
    "+0,0",
    "1",
    "100",
    "-475,06",
    "825.91",
    " 2090.52 ",
    "1 381.591",
    "12\u00A0345\u202F678",
    "1\u2009000",
    "\u2212577.17",
    ".5",
    "5.",
    "9999999.9999",
    "10000000",
    "10000000.0001",
    "1e300",
    "1e3",
    "1.5.5",
    "1 38",
    "45°10'50\"",
    "45°10'50.5\"",
    "45° 10′ 50″",
    "45º10'50''",
    "-45°10'50\"",
    "45°10'",
    "45°",
    "45-10-50",
    "45:10:50",
    "45 10 50",
    "45 60 00",
    "45 10 60",
    "359°59'59.9999\"",
    "399.9999",
    "400",
    "200",
    "50.2006",
    "1000000",
    "1000001",
    "nan",
    "inf",
    "-inf",
    "NaN",
    "0x10",
    "abc",
    "«»",
    "\u00E9\u00F1\u00FC",
    "\u4E2D\u6587",
    "\U0001F600",
    "",
    "   ",
    "-",
    "+",
    ",",
    QString(300, '9'),
    QString(5000, '1') + ".5",
    "0." + QString(400, '0') + "1",
    QString(200, ' ') + "7",
};

// The text without the user's own text quoted in a message («...»).
QString WithoutQuotes(QString text) {
  static const QRegularExpression quoted("«.*»", QRegularExpression::DotMatchesEverythingOption);
  return text.remove(quoted);
}

bool ShowsNotANumber(const QString &text) {
  const QString t = WithoutQuotes(text).toLower();
  return t.contains("nan") || t.contains("inf");
}

// A number as the dialog shows it, with the system's separator, before its unit.
std::optional<long double> ShownNumber(const QString &text) {
  QString number = text.section(' ', 0, 0);
  const QString separator = QLocale().decimalPoint();
  if (const qsizetype at = number.indexOf(separator); at >= 0)
    number.replace(at, separator.size(), ".");
  const std::string s = number.toStdString();
  char *end = nullptr;
  const long double v = std::strtold(s.c_str(), &end);
  if (s.empty() || *end != '\0')
    return std::nullopt;
  return v;
}

// Closes every message box that comes up (a question whether to replace a file), as a
// user answering it would, and counts them.
class BoxCloser {
public:
  BoxCloser() {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
        ++closed;
        box->reject();
      }
    });
    timer_.start();
  }
  int closed = 0;

private:
  QTimer timer_;
};

class Storm {
public:
  Storm(WindowFixture &f, int seed) : f(f), w(*f.form), rng(seed) {}

  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  QPoint RandomPoint() { return QPoint(Pick(-60, 860), Pick(-60, 630)); }

  // A point of the bare drawing surface, where no control lies.
  std::optional<QPoint> BareSurfacePoint() {
    for (int tries = 0; tries < 20; ++tries) {
      const QPoint p(Pick(0, 860), Pick(0, 630));
      if (w.ClientRect().contains(p) && !w.ControlAt(p))
        return p;
    }
    return std::nullopt;
  }

  bool Activate(QWidget *window) {
    window->activateWindow();
    // Active, with the focus in it, as its shortcuts need.
    return QTest::qWaitForWindowActive(window) && QTest::qWaitFor([window] {
             return QApplication::activeWindow() == window && QGuiApplication::focusObject() &&
                    QApplication::focusWidget() && QApplication::focusWidget()->window() == window;
           });
  }

  QDialog *FieldDialog() const { return w.findChild<QDialog *>("FieldDataDialog"); }

  // The three points' page in front, as a user brings it with a click on its tab before
  // typing into its fields ("Enviar a la estación libre" leaves the free station's in
  // front).
  static void ShowThreePoints(QDialog *dialog) {
    auto *pages = dialog->findChild<QTabWidget *>("FieldPages");
    if (pages && pages->currentIndex() != 0)
      QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(0).center());
  }

  // Asks for the surface menu: a right click on the bare surface, the Menu key (which the
  // platform turns into a keyboard menu request to the focused control) or Shift+F10.
  QString OpenMenu() {
    switch (Pick(0, 2)) {
    case 0: {
      const std::optional<QPoint> p = BareSurfacePoint();
      if (!p)
        return "no bare surface";
      f.Press(*p, Qt::RightButton);
      f.Release(*p, Qt::RightButton);
      return QString("right click at %1,%2").arg(p->x()).arg(p->y());
    }
    case 1: {
      if (Pick(0, 1) && w.BitBtn2->isVisible())
        w.BitBtn2->setFocus(); // a control with no menu of its own
      QWidget *target = QApplication::focusWidget();
      if (!target || target->window() != &w)
        target = &w;
      const QPoint at = target->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
      QContextMenuEvent request(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
      QCoreApplication::sendEvent(target, &request);
      return "Menu key";
    }
    default: {
      if (Pick(0, 1) && w.BitBtn2->isVisible())
        w.BitBtn2->setFocus();
      QWidget *target = QApplication::focusWidget();
      if (!target || target->window() != &w)
        target = &w;
      QTest::keyClick(target, Qt::Key_F10, Qt::ShiftModifier);
      return "Shift+F10";
    }
    }
  }

  // With the menu up, goes down to a random item with the keyboard and takes it, or
  // leaves with Escape.
  QString ChooseFromMenu() {
    QMenu *menu = f.features->Menu();
    if (!menu->isVisible()) {
      if (QWidget *popup = QApplication::activePopupWidget()) // a control's own menu
        QTest::keyClick(popup, Qt::Key_Escape);
      return " (no menu)";
    }
    QList<QAction *> items;
    for (QAction *a : menu->actions())
      if (!a->isSeparator() && a->isEnabled() && a->isVisible())
        items.push_back(a);
    if (items.empty() || Pick(0, 9) == 0) {
      QTest::keyClick(menu, Qt::Key_Escape);
      return " Escape";
    }
    QAction *item = items[Pick(0, int(items.size()) - 1)];
    for (int k = 0; k <= items.size() && menu->activeAction() != item; ++k)
      QTest::keyClick(menu, Qt::Key_Down);
    if (menu->activeAction() != item) {
      failure =
          QString("the menu's item %1 cannot be reached by the keyboard").arg(item->objectName());
      return {};
    }
    if (item->objectName() == "SaveFigure")
      return " SaveFigure" + SaveThroughDialog([&] { QTest::keyClick(menu, Qt::Key_Return); });
    QTest::keyClick(menu, Qt::Key_Return);
    if (QMenu *submenu = item->menu()) {
      // A submenu of choices: into it, down to one of them, taken.
      if (!QTest::qWaitFor([&] { return submenu->isVisible(); })) {
        failure = QString("the submenu %1 does not open by the keyboard").arg(item->objectName());
        return {};
      }
      const QList<QAction *> choices = submenu->actions();
      QAction *choice = choices[Pick(0, int(choices.size()) - 1)];
      for (int k = 0; k <= choices.size() && submenu->activeAction() != choice; ++k)
        QTest::keyClick(submenu, Qt::Key_Down);
      QTest::keyClick(submenu, Qt::Key_Return);
      if (submenu->isVisible() || menu->isVisible())
        failure = QString("the choice %1 leaves a menu up").arg(choice->objectName());
      return " " + choice->objectName();
    }
    // Both show the dialog and bring it to the front.
    if ((item->objectName() == "FieldData" || item->objectName() == "SendToFreeStation") &&
        FieldDialog())
      Activate(FieldDialog());
    if (item->objectName() == "CopyResults")
      CheckClipboard("copied from the window");
    return " " + item->objectName();
  }

  // Takes the save item (whose dialog opens without blocking) and fills in the dialog: a
  // new PNG or SVG in the temporary folder, a file in a missing folder, or Cancel.
  QString SaveThroughDialog(const std::function<void()> &take) {
    take();
    auto *dialog = w.findChild<QFileDialog *>("SaveFigureDialog");
    if (!dialog) {
      failure = "the save item opened no dialog";
      return {};
    }
    Activate(dialog);
    auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
    const int choice = Pick(0, 3);
    const QString path = choice == 0   ? folder.filePath(QString("figura%1.png").arg(++saves))
                         : choice == 1 ? folder.filePath(QString("figura%1.svg").arg(++saves))
                         : choice == 2 ? folder.filePath("falta/figura.png")
                                       : QString();
    const size_t reports = f.messages.size();
    if (path.isEmpty() || !name) {
      QTest::keyClick(dialog, Qt::Key_Escape);
    } else {
      QGuiApplication::clipboard()->setText(path);
      name->setFocus();
      name->selectAll();
      QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
      QTest::keyClick(name, Qt::Key_Return);
    }
    if (!QTest::qWaitFor([&] { return !w.findChild<QFileDialog *>("SaveFigureDialog"); })) {
      failure = "the save dialog stayed open";
      if (auto *open = w.findChild<QFileDialog *>("SaveFigureDialog"))
        open->reject();
      return {};
    }
    if (choice <= 1) {
      const QImage png(path);
      if (!QFileInfo(path).size() || (choice == 0 && png.isNull()))
        failure = "nothing was saved in " + path;
      else if (f.messages.size() != reports)
        failure = "a saved figure reported " + QString::fromStdString(f.messages.back());
    } else if (choice == 2 && f.messages.size() != reports + 1) {
      failure = "saving into a missing folder was not reported";
    }
    return " to " + (path.isEmpty() ? QString("cancel") : path);
  }

  QString MenuAction() {
    if (QGuiApplication::focusWindow() != w.windowHandle())
      Activate(&w);
    const QString how = OpenMenu();
    return "menu by " + how + ChooseFromMenu();
  }

  // Drags a marker; in the middle, may ask for the menu, take a menu item, or end with
  // Escape or the right button.
  QString Drag() {
    TShape *const markers[] = {w.A, w.B, w.C, w.P};
    TShape *m = markers[Pick(0, 3)];
    const QPoint start = m->geometry().center();
    QString what = QString("drag %1 from %2,%3").arg(m->objectName()).arg(start.x()).arg(start.y());
    if (!w.ClientRect().contains(start))
      return what;
    f.Press(start);
    QPoint at = start;
    for (int k = Pick(1, 4); k > 0; --k) {
      at = RandomPoint();
      f.Move(at);
    }
    if (Pick(0, 3) == 0) {
      // The menu is asked for while the point follows the pointer; whatever item is taken
      // (a drawing toggled, a copy), the drag goes on.
      what += " then " + MenuAction();
      if (Pick(0, 1)) {
        QList<QAction *> items;
        for (QAction *a : f.features->Menu()->actions())
          if (!a->isSeparator() && a->isCheckable())
            items.push_back(a);
        if (!items.empty()) {
          QAction *item = items[Pick(0, int(items.size()) - 1)];
          item->trigger();
          what += " toggled " + item->objectName();
        }
      }
      at = RandomPoint();
      f.Move(at);
    }
    const int end = Pick(0, 9);
    what += QString(" to %1,%2 end %3").arg(at.x()).arg(at.y()).arg(end);
    if (end == 0) {
      QTest::keyClick(m, Qt::Key_Escape);
      f.Release(at);
    } else if (end == 1) {
      f.Release(at, Qt::RightButton);
      f.Release(at);
    } else {
      f.Release(at);
    }
    return what;
  }

  QString RandomFieldText() {
    if (Pick(0, 2) > 0)
      return kFieldTexts[Pick(0, int(kFieldTexts.size()) - 1)];
    // A mix of the pieces numbers are made of.
    static const QStringList pieces = {"0", "1",  "2", "5", "9",  " ",      ".",      ",",
                                       "-", "+",  "°", "'", "\"", "\u2212", "\u00A0", "e",
                                       ":", "60", "x", "′", "″",  "\u2009"};
    QString text;
    for (int k = Pick(1, 12); k > 0; --k)
      text += pieces[Pick(0, int(pieces.size()) - 1)];
    return text;
  }

  // An action in the field-data dialog, opening it from the menu when it is not up.
  QString FieldAction() {
    QDialog *dialog = FieldDialog();
    if (!dialog || !dialog->isVisible())
      return "field dialog: " + MenuAction();
    if (QGuiApplication::focusWindow() != dialog->windowHandle())
      Activate(dialog);
    switch (Pick(0, 6)) {
    case 0:
    case 1:
    case 2: {
      const char *name = kFieldNames[Pick(0, 8)];
      auto *edit = dialog->findChild<QLineEdit *>(QString("Field") + name);
      ShowThreePoints(dialog);
      const QString text = RandomFieldText();
      edit->setFocus();
      edit->selectAll();
      if (Pick(0, 1) || text.size() > 60 ||
          std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); })) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        return QString("paste into %1 «%2»").arg(name, text.left(40));
      }
      QTest::keyClick(edit, Qt::Key_Delete);
      // Beyond ASCII, a character comes as the text of a key with no code, as an input
      // method or a compose sequence sends it.
      for (const QChar c : text) {
        if (c.unicode() < 0x7F)
          QTest::keyClicks(edit, QString(c));
        else
          QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
      }
      return QString("type into %1 «%2»").arg(name, text);
    }
    case 3: {
      auto *unit = dialog->findChild<QComboBox *>("FieldUnit");
      ShowThreePoints(dialog);
      unit->setFocus();
      QTest::keyClick(unit, Pick(0, 1) ? Qt::Key_Down : Qt::Key_Up);
      return "unit " + unit->currentText();
    }
    case 4: {
      QGuiApplication::clipboard()->clear();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
      if (!QTest::qWaitFor([] { return !QGuiApplication::clipboard()->text().isEmpty(); }))
        failure = QString("Alt+C copied nothing; focus on %1 in %2")
                      .arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                       : "nothing",
                           QGuiApplication::focusWindow() ? QGuiApplication::focusWindow()->title()
                                                          : "no window");
      CheckClipboard("copied from the dialog");
      return "Alt+C";
    }
    case 5:
      return JobAction(dialog);
    default:
      if (Pick(0, 3) == 0) {
        QTest::keyClick(dialog, Qt::Key_Escape);
        return "dialog closed";
      }
      Activate(&w);
      return "back to the window";
    }
  }

  // A command of the dialog's menu "Archivo", by its key or through the menu, with its file
  // dialog answered (a question whether to drop changes is cancelled by the box closer):
  // the job saved, saved as, opened, new, a coordinate list imported, the results exported
  // or the report written. What was saved reads back as the fields show it.
  QString JobAction(QDialog *dialog) {
    struct Command {
      const char *name;
      Qt::Key key; // none: through the menu only
      Qt::KeyboardModifiers modifiers;
    };
    static const Command commands[] = {
        {"FieldJobSave", Qt::Key_S, Qt::ControlModifier},
        {"FieldJobSaveAs", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier},
        {"FieldJobOpen", Qt::Key_O, Qt::ControlModifier},
        {"FieldJobNew", Qt::Key_N, Qt::ControlModifier},
        {"FieldImport", Qt::Key_I, Qt::ControlModifier},
        {"FieldExportCsv", Qt::Key_unknown, {}},
        {"FieldReport", Qt::Key_unknown, {}}};
    const Command &command = commands[Pick(0, 6)];
    if (list.isEmpty()) {
      list = folder.filePath("lista.csv");
      QFile file(list);
      if (file.open(QIODevice::WriteOnly))
        file.write("Punto;X;Y\r\nA;2090,52;-475,06\r\nB;825,91;577,17\r\nmal;x;1\r\n"
                   "C;422,10;2225,14\r\nV4;1000;2000\r\n");
    }
    QString written; // the file a save dialog was given
    int answered = 0;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
      QWidget *modal = QApplication::activeModalWidget();
      if (!modal || !modal->isActiveWindow())
        return;
      if (modal->objectName() == "CoordinateImportDialog") {
        QTest::keyClick(modal, Pick(0, 3) ? Qt::Key_I : Qt::Key_Escape,
                        Pick(0, 3) ? Qt::AltModifier : Qt::NoModifier);
        return;
      }
      auto *files = qobject_cast<QFileDialog *>(modal);
      auto *name = files ? files->findChild<QLineEdit *>("fileNameEdit") : nullptr;
      if (!name)
        return;
      const QString title = files->windowTitle();
      QString path;
      if (title == "Abrir trabajo de campo")
        path = lastJob;
      else if (title == "Importar lista de coordenadas")
        path = list;
      else
        path = folder.filePath(QString("campo%1.%2").arg(++saves).arg(files->defaultSuffix()));
      if (path.isEmpty() || ++answered > 2) {
        QTest::keyClick(files, Qt::Key_Escape);
        return;
      }
      if (files->acceptMode() == QFileDialog::AcceptSave)
        written = path;
      name->setFocus();
      name->selectAll();
      QTest::keyClicks(name, path);
      QTest::keyClick(name, Qt::Key_Return);
    });
    answer.start();
    const size_t reports = f.messages.size();
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus->window() != dialog)
      focus = dialog;
    if (command.key != Qt::Key_unknown && Pick(0, 1)) {
      QTest::keyClick(focus, command.key, command.modifiers);
    } else {
      QTest::keyClick(focus, Qt::Key_A, Qt::AltModifier);
      auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
      for (int i = 0; menu && i < 20 &&
                      (!menu->activeAction() || menu->activeAction()->objectName() != command.name);
           ++i)
        QTest::keyClick(menu, Qt::Key_Down);
      if (!menu || !menu->activeAction() || menu->activeAction()->objectName() != command.name) {
        failure = QString("the menu's item %1 cannot be reached by the keyboard").arg(command.name);
        if (menu)
          menu->close();
        return {};
      }
      QTest::keyClick(menu, Qt::Key_Return);
    }
    if (!QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }))
      failure = QString("%1 left a modal window open").arg(command.name);
    answer.stop();

    const QString what = QString("%1 %2").arg(command.name, written);
    if (written.endsWith(".iijob") && !dialog->isWindowModified()) {
      lastJob = written;
      const window::FieldJobReading saved = window::ReadFieldJobFile(written);
      if (!saved.job) {
        failure = "a saved job does not read: " + saved.fault;
        return what;
      }
      for (int i = 0; i < 9; ++i) {
        const QString text =
            dialog->findChild<QLineEdit *>(QString("Field") + kFieldNames[i])->text();
        const std::string &kept = i < 8 ? saved.job->threePoints[i] : saved.job->directionSigma;
        if (text != QString::fromStdString(kept))
          failure = QString("%1 shows «%2», saved «%3»")
                        .arg(kFieldNames[i], text, QString::fromStdString(kept));
      }
    } else if ((written.endsWith(".csv") || written.endsWith(".pdf")) &&
               f.messages.size() == reports) {
      QFile file(written);
      if (!file.open(QIODevice::ReadOnly) || file.size() == 0 ||
          (written.endsWith(".pdf") && !file.read(5).startsWith("%PDF-")))
        failure = "nothing was written in " + written;
    }
    return what;
  }

  QString CopyByShortcut() {
    if (QGuiApplication::focusWindow() != w.windowHandle())
      Activate(&w);
    QGuiApplication::clipboard()->clear();
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &w;
    QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    CheckClipboard("copied by Ctrl+Shift+C");
    return "Ctrl+Shift+C";
  }

  void CheckClipboard(const char *what) {
    const QString text = QGuiApplication::clipboard()->text();
    if (ShowsNotANumber(text))
      failure = QString("%1: %2").arg(what, text);
  }

  // Whether the typed σ reads, as the dialog takes it: a number above zero, from a
  // hundredth of a second to a full turn in seconds of the unit.
  static bool SigmaReads(const QString &typed, bool degrees) {
    const compute::AngleUnit unit =
        degrees ? compute::AngleUnit::Degrees : compute::AngleUnit::Grads;
    const compute::TypedNumber n = compute::ReadTypedNumber(
        typed.toUtf8().toStdString(), compute::FullTurn(unit) * compute::SecondsPerUnit(unit));
    return n.problem == compute::NumberProblem::None && n.value >= 0.01L;
  }

  // The dialog shows a station that sees the typed angles, within the rounding of the
  // shown coordinates, or a message that says why there is none. A station and a message
  // together only where the station does not depend on what the message names: a σ that
  // does not read (named first, the station without its error ellipse) or a number that
  // may mean thousands (read as typed, said so).
  void CheckDialog() {
    QDialog *d = FieldDialog();
    if (!d)
      return;
    for (const QLabel *label : d->findChildren<QLabel *>())
      if (ShowsNotANumber(label->text()))
        failure = "the dialog shows " + label->text();
    const QString message = d->findChild<QLabel *>("FieldMessage")->text();
    const QString xp = d->findChild<QLabel *>("ResultXP")->text();
    const QString yp = d->findChild<QLabel *>("ResultYP")->text();
    const bool degrees = d->findChild<QComboBox *>("FieldUnit")->currentIndex() == 1;
    const bool sigmaReads = SigmaReads(d->findChild<QLineEdit *>("FieldSigma")->text(), degrees);
    const bool ellipse = !d->findChild<QLabel *>("ResultSemiMajor95")->text().isEmpty();
    if (xp.isEmpty() && yp.isEmpty()) {
      if (message.isEmpty())
        failure = "the dialog shows neither a station nor a message";
      else if (ellipse)
        failure = "the dialog shows an error ellipse without a station";
      return;
    }
    if (ellipse != sigmaReads)
      failure = QString("a σ that %1 and %2 error ellipse")
                    .arg(sigmaReads ? "reads" : "does not read", ellipse ? "an" : "no");
    if (!sigmaReads && !(WithoutQuotes(message).section(' ', 0, 1).contains("σ") &&
                         message.endsWith(" Sin σ no hay elipse de error.")))
      failure = "a station with a σ that does not read, and the message " + message;
    if (sigmaReads && !message.isEmpty() && !WithoutQuotes(message).contains(" se lee como "))
      failure = "the dialog shows a station and the message " + message;
    const std::optional<long double> x = ShownNumber(xp), y = ShownNumber(yp);
    if (!x || !y) {
      failure = QString("the dialog shows a station that does not read: %1 %2").arg(xp, yp);
      return;
    }
    long double v[8];
    for (int i = 0; i < 8; ++i) {
      const QByteArray text =
          d->findChild<QLineEdit *>(QString("Field") + kFieldNames[i])->text().toUtf8();
      const compute::TypedNumber n =
          i >= 6 && degrees ? compute::ReadTypedDegrees(text.toStdString(), 1e6L)
                            : compute::ReadTypedNumber(text.toStdString(), i < 6 ? 1e7L : 1e6L);
      if (n.problem != compute::NumberProblem::None) {
        failure = "a station from a field that does not read: " + QString(text);
        return;
      }
      v[i] = n.value;
    }
    // Field frame: azimuths clockwise from north (Y), alfa from A to B, beta from B to C.
    const long double pi = std::numbers::pi_v<long double>;
    const long double toRadians = 2 * pi / (degrees ? 360 : 400);
    long double azimuth[3], distance[3];
    for (int i = 0; i < 3; ++i) {
      const long double dx = v[2 * i] - *x, dy = v[2 * i + 1] - *y;
      azimuth[i] = std::atan2(dx, dy);
      distance[i] = std::hypot(dx, dy);
    }
    // Half a unit of the last shown decimal in each coordinate moves a sight by at most
    // this angle.
    const long double rounding = 0.5e-4L * std::numbers::sqrt2_v<long double>;
    for (int k = 0; k < 2; ++k) {
      const long double tolerance =
          1.5L * (rounding / distance[k] + rounding / distance[k + 1]) + 1e-9L;
      if (!(tolerance < pi))
        continue; // the station within the rounding of a known point
      const long double typed = std::fmod(v[6 + k] * toRadians, 2 * pi);
      const long double seen = azimuth[k + 1] - azimuth[k];
      const long double off = std::remainder(seen - typed, 2 * pi);
      if (!(std::fabs(off) <= tolerance))
        failure = QString("the station %1 %2 sees %3 at %4 rad from the typed angle")
                      .arg(xp, yp, k ? "beta" : "alfa")
                      .arg(double(off));
    }
  }

  // The window's labels, and the station against the routine on the shown points and
  // the bars' positions.
  void CheckWindow() {
    static const QRegularExpression number("^-?[0-9]+\\.[0-9]{2}$");
    if (QGuiApplication::overrideCursor())
      failure = "a drag was left over";
    if (QApplication::activeModalWidget())
      failure = "a modal box was left open";
    for (const QLabel *label : w.findChildren<QLabel *>()) {
      if (label->window() != &w)
        continue;
      const QString t = label->text().toLower();
      if (t.contains("nan") || t.contains("inf"))
        failure = "the window shows " + t;
    }
    const bool recomputed = f.Text("AB") != "AB";
    for (const char *name : kValueLabels) {
      const QString t = f.Text(name);
      if (!(number.match(t).hasMatch() || (!recomputed && t == name)))
        failure = QString("%1 reads %2").arg(name, t);
    }
    if (!recomputed)
      return;
    const compute::ResectionInput in{w.A->Left(),
                                     w.A->Top(),
                                     w.B->Left(),
                                     w.B->Top(),
                                     w.C->Left(),
                                     w.C->Top(),
                                     (long double)w.MoveAlfa->Position(),
                                     (long double)w.MoveBeta->Position()};
    try {
      const compute::ResectionResult r = compute::SolveResection(in);
      const QPoint station(compute::RoundToInt32(r.XP), compute::RoundToInt32(r.YP));
      if (w.P->pos() != station)
        failure = QString("P at %1,%2, station %3,%4")
                      .arg(w.P->Left())
                      .arg(w.P->Top())
                      .arg(station.x())
                      .arg(station.y());
      // The labels hold the station as computed last, before any scrolling since, which
      // moves every point by the same whole pixels: the routine on the points moved back
      // must show exactly the labels.
      const std::optional<long double> labelX = ShownNumber(f.Text("XP"));
      const std::optional<long double> labelY = ShownNumber(f.Text("YP"));
      if (!labelX || !labelY)
        return;
      const int dx = compute::RoundToInt32(*labelX - r.XP);
      const int dy = compute::RoundToInt32(*labelY - r.YP);
      compute::ResectionInput then = in;
      then.xA += dx, then.xB += dx, then.xC += dx;
      then.yA += dy, then.yB += dy, then.yC += dy;
      const compute::ResectionResult shown = compute::SolveResection(then);
      const QString x =
          QString::fromStdString(compute::FormatHundredths(compute::ToDouble(shown.XP)));
      const QString y =
          QString::fromStdString(compute::FormatHundredths(compute::ToDouble(shown.YP)));
      if (f.Text("XP") != x || f.Text("YP") != y)
        failure = QString("XP %1 YP %2, the routine %3 %4 (scrolled by %5,%6)")
                      .arg(f.Text("XP"), f.Text("YP"), x, y)
                      .arg(dx)
                      .arg(dy);
    } catch (const compute::FloatingPointError &) {
      if (f.messages.empty())
        failure = "a failure was not reported";
    }
  }

  WindowFixture &f;
  TForm1 &w;
  std::mt19937 rng;
  QTemporaryDir folder;
  int saves = 0;
  QString list;    // a coordinate list to import
  QString lastJob; // the job last saved, to open
  QString failure; // the first broken invariant of an action
};

} // namespace

class StormTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { InstallWindowLook(); }

  void randomActionsKeepTheWindowSound() {
    const int seed = EnvInt("STORM_SEED", 1);
    const int actions = EnvInt("STORM_ACTIONS", 1500);
    const bool trace = EnvInt("STORM_TRACE", 0) != 0; // every action printed
    qInfo("storm: seed %d, %d actions", seed, actions);
    WindowFixture f;
    TForm1 &w = *f.form;
    Storm s(f, seed);
    BoxCloser boxes;
    QVERIFY(s.folder.isValid());
    const QStringList spinTexts = {"",  "-",   "abc", "2147483647", "-2147483648", "99999999999",
                                   "0", "400", "20",  "-5",         "+3",          "1e3"};

    for (int i = 0; i < actions; ++i) {
      const int kind = s.Pick(0, 15);
      QString what;
      switch (kind) {
      case 0:
      case 1:
      case 2: // drag a marker
        what = s.Drag();
        break;
      case 3: { // a track bar
        TTrackBar *bar = s.Pick(0, 1) ? w.MoveAlfa : w.MoveBeta;
        if (s.Pick(0, 1)) {
          bar->SetPosition(s.Pick(-5, std::min(bar->Max(), 100000) + 5));
        } else {
          bar->setFocus();
          const Qt::Key keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Home,
                                  Qt::Key_End};
          QTest::keyClick(bar, keys[s.Pick(0, 4)]);
        }
        what = QString("track bar %1 at %2").arg(bar->objectName()).arg(bar->Position());
        break;
      }
      case 4: { // the spin box, pasted or typed
        const QString text = spinTexts[s.Pick(0, int(spinTexts.size()) - 1)];
        what = "spin " + text;
        if (s.Pick(0, 1)) {
          w.SpinEdit1->SetText(text);
        } else {
          auto *edit = w.SpinEdit1->findChild<QLineEdit *>();
          edit->selectAll();
          QTest::keyClicks(edit, text);
        }
        break;
      }
      case 5: { // typing into an angle box
        TEdit *box = s.Pick(0, 1) ? w.ALFA : w.BETA;
        QString keys;
        for (int k = s.Pick(1, 4); k > 0; --k)
          keys += QString("0123456789-.ex")[s.Pick(0, 13)];
        what = "type " + keys;
        QTest::keyClicks(box, keys);
        break;
      }
      case 6: { // drag the panel by its title bar
        const QPoint grab = w.Panel3->mapTo(&w, QPoint(30, 10));
        what = "panel";
        if (!w.ClientRect().contains(grab) || w.ControlAt(grab) != w.Panel2)
          break;
        f.Press(grab);
        f.Move(s.RandomPoint());
        f.Release(s.RandomPoint());
        break;
      }
      case 7: // help shown or hidden
        what = "help";
        if (w.BitBtn4->isVisible() && s.Pick(0, 1))
          w.BitBtn4->click();
        else
          w.BitBtn3->click();
        break;
      case 8: // scroll
        what = "scroll";
        if (!w.HorzScrollBar()->isHidden())
          w.HorzScrollBar()->setValue(s.Pick(0, w.HorzScrollBar()->maximum()));
        if (!w.VertScrollBar()->isHidden())
          w.VertScrollBar()->setValue(s.Pick(0, w.VertScrollBar()->maximum()));
        break;
      case 9:
      case 10: // the surface menu, any item
        what = s.MenuAction();
        break;
      case 11:
      case 12:
      case 13: // the field-data dialog
        what = s.FieldAction();
        break;
      case 14:
        what = s.CopyByShortcut();
        break;
      default: // hover
        what = "hover";
        f.Move(s.RandomPoint());
        break;
      }
      QCoreApplication::processEvents();
      s.CheckWindow();
      s.CheckDialog();
      const QString where = QString("action %1 (%2), seed %3").arg(i).arg(what).arg(seed);
      if (trace)
        qInfo("%s", qPrintable(where));
      QVERIFY2(s.failure.isEmpty(), qPrintable(where + ": " + s.failure));
    }
    qInfo("storm: %d figures saved, %d boxes closed", s.saves, boxes.closed);
  }
};

QTEST_MAIN(StormTest)
#include "storm_test.moc"
