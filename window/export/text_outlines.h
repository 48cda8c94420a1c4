// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A paint device that hands everything painted on it to another painter, with every
// text turned into the outlines of its glyphs as laid out in its own font. A drawing
// made through it needs none of the window's fonts to be read back: each text keeps
// its place, width and weight wherever it is shown.
//
// Glyphs drawn without smoothing (the layout's bitmap strikes, which have no outlines
// at all) become the outline of their very pixels; smoothed glyphs become the font's
// outlines.

#include <QPaintDevice>
#include <QSize>

#include <memory>

class QPainter;

namespace window {

class TextOutlineEngine;

class TextOutlineDevice : public QPaintDevice {
public:
  // Paints on `target`, whose device is `size` pixels large.
  TextOutlineDevice(QPainter &target, QSize size);
  ~TextOutlineDevice() override;

  QPaintEngine *paintEngine() const override;

protected:
  int metric(PaintDeviceMetric metric) const override;

private:
  QSize size_;
  std::unique_ptr<TextOutlineEngine> engine_;
};

} // namespace window
