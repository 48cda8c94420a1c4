// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Aligned children: controls that stick to the top or the bottom of their container's
// client area, or fill what is left between them, in the order they were aligned.

#include <QRect>
#include <QWidget>

#include <vector>

namespace toolkit {

enum class TAlign { alTop, alBottom, alClient };

class AlignedChildren {
public:
  void Add(QWidget *child, TAlign align) { children_.push_back({child, align}); }
  bool Contains(const QWidget *child) const;
  // Lays the visible aligned children out in the client rectangle; returns what is
  // left between the top and the bottom ones.
  QRect Arrange(QRect client) const;
  // The height that the visible bottom-aligned children take.
  int BottomHeight() const;

private:
  struct Entry {
    QWidget *child;
    TAlign align;
  };
  std::vector<Entry> children_;
};

} // namespace toolkit
