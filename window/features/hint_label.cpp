// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/features/hint_label.h"

#include "toolkit/label.h"
#include "window/look/layout_fonts.h"

namespace window {

namespace {

const QColor kHintColour(255, 128, 0); // orange

} // namespace

HintLabel::HintLabel(QWidget &form, const char *name)
    : label_(new toolkit::TLabel(&form, QString())) {
  label_->setObjectName(name);
  SetFontStyle(label_, LayoutFont(11, false), kHintColour);
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  label_->hide();
  label_->lower(); // beneath the markers and the panels, like the other tags
}

void HintLabel::Place(SurfaceFigure &figure, const QString &text) {
  if (text.isEmpty()) {
    label_->hide();
    return;
  }
  label_->SetCaption(text);
  label_->move(figure.hintPlace);
  label_->show();
  figure.hintPlace.ry() += label_->height();
}

} // namespace window
