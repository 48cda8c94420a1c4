// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/export/copy_results.h"

#include "compute/number_text.h"
#include "fieldjob/tab_lines.h"
#include "window/form/angle_text.h"
#include "window/form/form1.h"

#include <QClipboard>
#include <QGuiApplication>

namespace window {

QString ResultsText(const TForm1 &form, const std::vector<QStringList> &more) {
  std::vector<QStringList> rows;
  // The inputs as the window reads them: the points' corners, the angles' texts.
  const std::pair<const char *, int> coordinates[] = {
      {"XA", form.A->Left()}, {"YA", form.A->Top()},  {"XB", form.B->Left()},
      {"YB", form.B->Top()},  {"XC", form.C->Left()}, {"YC", form.C->Top()}};
  for (const auto &[name, value] : coordinates)
    rows.push_back({name, QString::number(value), "px"});
  for (const auto &[name, box] : {std::pair{"alfa", form.ALFA}, std::pair{"beta", form.BETA}})
    rows.push_back({name,
                    QString::fromStdString(compute::FormatHundredths(
                        static_cast<double>(window::ParseAngle(box->Text())))),
                    "g"});
  // The values shown, each with its unit: lengths and coordinates in pixels, azimuths
  // and angles in grads.
  for (const TForm1::ShownResult &shown : form.ShownResults()) {
    const bool length = shown.value == form.AB || shown.value == form.BC ||
                        shown.value == form.AP || shown.value == form.XP || shown.value == form.YP;
    rows.push_back({shown.caption->Caption(), shown.value->Caption(), length ? "px" : "g"});
  }
  rows.insert(rows.end(), more.begin(), more.end());
  return TabLines(rows);
}

void CopyResults(const TForm1 &form, const std::vector<QStringList> &more) {
  QGuiApplication::clipboard()->setText(ResultsText(form, more));
}

} // namespace window
