// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Copiar resultados": the values the window shows, as lines "caption<TAB>text".

#include <QString>

class TForm1;

namespace window {

QString ResultsText(const TForm1 &form);
void CopyResults(const TForm1 &form);

} // namespace window
