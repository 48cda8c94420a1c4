// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/align.h"

namespace toolkit {

bool AlignedChildren::Contains(const QWidget *child) const {
  for (const Entry &e : children_)
    if (e.child == child)
      return true;
  return false;
}

int AlignedChildren::BottomHeight() const {
  int height = 0;
  for (const Entry &e : children_)
    if (!e.child->isHidden() && e.align == TAlign::alBottom)
      height += e.child->height();
  return height;
}

QRect AlignedChildren::Arrange(QRect client) const {
  for (const Entry &e : children_) {
    if (e.child->isHidden() || e.align == TAlign::alClient)
      continue;
    const int h = e.child->height();
    if (e.align == TAlign::alTop) {
      e.child->setGeometry(client.left(), client.top(), client.width(), h);
      client.setTop(client.top() + h);
    } else {
      e.child->setGeometry(client.left(), client.bottom() + 1 - h, client.width(), h);
      client.setBottom(client.bottom() - h);
    }
  }
  for (const Entry &e : children_)
    if (e.align == TAlign::alClient)
      e.child->setGeometry(client);
  return client;
}

} // namespace toolkit
