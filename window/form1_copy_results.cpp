// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// "Copiar resultados": the values the window shows, as lines "caption<TAB>text" that a
// spreadsheet or a report takes as they are.

#include "window/form1.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QShortcut>

QString TForm1::ResultsText() const {
  const std::pair<const TLabel *, const TLabel *> shown[] = {
      {Label1, AB}, {Label2, BC},   {Label13, AZBC}, {Label3, AZBA}, {Label17, LI},
      {Label5, AP}, {Label6, AZAP}, {Label9, ANG},   {Label10, XP},  {Label11, YP}};
  QString text;
  for (const auto &[caption, value] : shown)
    text += caption->Caption() + '\t' + value->Caption() + '\n';
  return text;
}

void TForm1::CopyResults() { QGuiApplication::clipboard()->setText(ResultsText()); }

void TForm1::CreateCopyResultsShortcut() {
  auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this);
  shortcut->setObjectName("CopyResultsShortcut");
  shortcut->setContext(Qt::WindowShortcut);
  connect(shortcut, &QShortcut::activated, this, [this] { CopyResults(); });
}
