// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Copiar resultados": the values the window shows, as lines "caption<TAB>text".

#include <QString>
#include <QStringList>

#include <vector>

class TForm1;

namespace window {

// `more`: the lines of what the window shows beyond its layout, after its own.
QString ResultsText(const TForm1 &form, const std::vector<QStringList> &more = {});
void CopyResults(const TForm1 &form, const std::vector<QStringList> &more = {});

} // namespace window
