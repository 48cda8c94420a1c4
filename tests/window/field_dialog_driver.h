// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The field-data dialog as a user drives it: opened from the surface menu, fields typed
// over with the keys, the unit chosen with the keyboard, its keys pressed where the focus
// is, and the items of its menu "Archivo" taken with Alt+A, Down and Return.

#include "modal_answers.h"
#include "window_fixture.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>

class FieldDialogDriver {
public:
  explicit FieldDialogDriver(WindowFixture &f) { Open(f); }

  // From the surface menu, as the user opens it; `d` is null when it does not open.
  void Open(WindowFixture &f) {
    d = f.PickFromMenu("FieldData") ? f.form->findChild<QDialog *>("FieldDataDialog") : nullptr;
    if (d && !QTest::qWaitForWindowActive(d))
      d = nullptr;
  }

  QLineEdit *Field(const char *name) const {
    return d->findChild<QLineEdit *>(QString("Field") + name);
  }
  // The field's text selected, deleted and typed anew.
  void Type(const char *name, const QString &text) const {
    QLineEdit *field = Field(name);
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
  }
  // A published exercise in degrees, typed as printed, the unit chosen with Down.
  void TypeExercise() const {
    const char *const names[] = {"XA", "YA", "XB", "YB", "XC", "YC", "alfa", "beta"};
    const QStringList texts = {"2090.52", "-475.06", "825.91",     "577.17",
                               "422.10",  "2225.14", "45°10'50\"", "65°31'20\""};
    for (int i = 0; i < 8; ++i)
      Type(names[i], texts[i]);
    auto *unit = d->findChild<QComboBox *>("FieldUnit");
    unit->setFocus();
    QTest::keyClick(unit, Qt::Key_Down);
  }
  // A key pressed where the focus is in the dialog; the dialog made active first where a
  // closed box left no window active, as the window manager does.
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) const {
    if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != d) {
      d->activateWindow();
      if (!QTest::qWaitForWindowActive(d))
        qWarning("the dialog did not become active");
    }
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == d ? focus : d, Qt::Key(key), modifiers);
  }
  // The job in `file` opened with Ctrl+O, its name given to the file dialog; false when
  // the dialog did not ask for it.
  bool OpenJob(const QString &file) const {
    ModalAnswers answers({ModalAnswers::FileName(file)});
    Key(Qt::Key_O);
    return answers.AllGiven();
  }
  // An item of the menu "Archivo" taken by the keyboard; false when it is not there.
  bool Pick(const char *name) const {
    Key(Qt::Key_A, Qt::AltModifier);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    for (int i = 0;
         menu && i < 20 && (!menu->activeAction() || menu->activeAction()->objectName() != name);
         ++i)
      QTest::keyClick(menu, Qt::Key_Down);
    if (!menu || !menu->activeAction() || menu->activeAction()->objectName() != name)
      return false;
    QTest::keyClick(menu, Qt::Key_Return);
    return true;
  }

  QDialog *d = nullptr;
};
