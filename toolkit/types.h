// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small value types of the control model: colours, mouse buttons and shift state.

#include <QColor>

namespace toolkit {

// Colours by the names the layout uses. A plain colour value is 0x00BBGGRR.
inline QColor ColorFromValue(int value) {
  return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}
inline const QColor clBlack{0, 0, 0};
inline const QColor clWhite{255, 255, 255};
inline const QColor clRed{255, 0, 0};
inline const QColor clBlue{0, 0, 255};
inline const QColor clMaroon{128, 0, 0};
inline const QColor clWindowText{0, 0, 0};
inline const QColor clBtnFace{240, 240, 240};

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// The keys and buttons held during a mouse event.
struct TShiftState {
  bool shift = false, alt = false, ctrl = false;
  bool left = false, right = false, middle = false;
  bool doubleClick = false;
};

enum class TDragMode { dmManual, dmAutomatic };

} // namespace toolkit
