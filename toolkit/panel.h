// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A panel: a plain surface with a bevel and an optional centred caption, which can hold
// aligned children.

#include "toolkit/align.h"
#include "toolkit/control.h"

#include <QFrame>

namespace toolkit {

enum class TBevel { bvNone, bvLowered, bvRaised };

class TPanel : public TControl<QFrame> {
public:
  TPanel(QWidget *parent, const QString &caption, TBevel outer, TBevel inner);
  void SetColor(const QColor &color);
  void Align(QWidget *child, TAlign align);

protected:
  void paintEvent(QPaintEvent *) override;
  void resizeEvent(QResizeEvent *) override;

private:
  int BevelWidth() const;

  QString caption_;
  TBevel outer_, inner_;
  AlignedChildren aligned_;
};

} // namespace toolkit
