// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The field-data dialog's menu "Editar": Deshacer (Ctrl+Z) and Rehacer (Ctrl+Shift+Z or
// Ctrl+Y), each named by the job's step it undoes or redoes ("Deshacer pegar 8 filas").
// The keys are the job's in every field and cell of the dialog too, where a line edit
// would undo its own text: there is one history, the one the menu names, and what was
// typed into a field since it took the keys is one step of it. A field's or a cell's
// typing ends where its edit ends (Return, the focus gone), so that the keys typed next
// make a step of their own.

class QDialog;
class QMenuBar;

namespace window {

class FieldJobModel;

// Adds "Editar" to `bar`, over `job`'s steps; the keys work in all of `dialog`, whose
// fields and targets' table exist by now.
void AddEditMenu(QMenuBar &bar, QDialog &dialog, FieldJobModel &job);

} // namespace window
