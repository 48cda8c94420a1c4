// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/export/text_outlines.h"

#include <QGlyphRun>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

namespace window {

namespace {

// How much of a pixel of a glyph's image is inked, 0 to 255: its alpha, or its grey where
// the image holds coverage as greys.
int Coverage(const QImage &image, int x, int y) {
  const QRgb pixel = image.pixel(x, y);
  return image.hasAlphaChannel() ? qAlpha(pixel) : qGray(pixel);
}

// The pixels of a glyph drawn without smoothing, as one outline: each row's runs of
// inked pixels as rectangles, merged.
QPainterPath PixelOutline(const QImage &image, QPointF topLeft) {
  QPainterPath path;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width();) {
      if (Coverage(image, x, y) < 128) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < image.width() && Coverage(image, x, y) >= 128)
        ++x;
      path.addRect(QRectF(topLeft + QPointF(start, y), QSizeF(x - start, 1)));
    }
  }
  return path.simplified();
}

// The outline of a text as the painter lays it out in its font, its baseline starting at
// `origin`.
QPainterPath TextOutline(QPointF origin, const QString &text, const QFont &font) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  QPainterPath outline;
  if (!line.isValid())
    return outline;
  const QPointF shift = origin - QPointF(0, line.ascent());
  const bool smooth = !(font.styleStrategy() & QFont::NoAntialias);
  for (const QGlyphRun &run : layout.glyphRuns()) {
    const QRawFont raw = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
      const QPointF at = shift + positions[i];
      QPainterPath glyph = smooth ? raw.pathForGlyph(glyphs[i]) : QPainterPath();
      if (glyph.isEmpty()) {
        // A bitmap: the image stands where the glyph's bounds say.
        const QImage alpha = raw.alphaMapForGlyph(glyphs[i], QRawFont::PixelAntialiasing);
        const QRectF bounds = raw.boundingRect(glyphs[i]);
        if (!alpha.isNull())
          outline.addPath(PixelOutline(alpha, at + bounds.topLeft()));
      } else {
        outline.addPath(glyph.translated(at));
      }
    }
  }
  return outline;
}

} // namespace

// Passes each painting operation on to the target painter, in the state it is made in.
// Clipping is not passed on: every part is painted whole in stacking order, and the
// target's own bounds clip the whole.
class TextOutlineEngine : public QPaintEngine {
public:
  explicit TextOutlineEngine(QPainter &target) : QPaintEngine(AllFeatures), target_(target) {}

  bool begin(QPaintDevice *) override { return true; }
  bool end() override { return true; }
  Type type() const override { return User; }

  void updateState(const QPaintEngineState &state) override {
    const DirtyFlags dirty = state.state();
    if (dirty & DirtyPen)
      target_.setPen(state.pen());
    if (dirty & DirtyBrush)
      target_.setBrush(state.brush());
    if (dirty & DirtyBrushOrigin)
      target_.setBrushOrigin(state.brushOrigin());
    if (dirty & DirtyBackground)
      target_.setBackground(state.backgroundBrush());
    if (dirty & DirtyBackgroundMode)
      target_.setBackgroundMode(state.backgroundMode());
    if (dirty & DirtyTransform)
      target_.setTransform(state.transform());
    if (dirty & DirtyHints)
      target_.setRenderHints(state.renderHints());
    if (dirty & DirtyCompositionMode)
      target_.setCompositionMode(state.compositionMode());
    if (dirty & DirtyOpacity)
      target_.setOpacity(state.opacity());
    if (dirty & DirtyFont)
      target_.setFont(state.font());
  }

  void drawRects(const QRectF *rects, int count) override { target_.drawRects(rects, count); }
  void drawLines(const QLineF *lines, int count) override { target_.drawLines(lines, count); }
  void drawEllipse(const QRectF &r) override { target_.drawEllipse(r); }
  void drawPath(const QPainterPath &path) override { target_.drawPath(path); }
  void drawPoints(const QPointF *points, int count) override { target_.drawPoints(points, count); }
  void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override {
    switch (mode) {
    case PolylineMode:
      target_.drawPolyline(points, count);
      break;
    case WindingMode:
      target_.drawPolygon(points, count, Qt::WindingFill);
      break;
    default:
      target_.drawPolygon(points, count, Qt::OddEvenFill);
      break;
    }
  }
  void drawPixmap(const QRectF &r, const QPixmap &pixmap, const QRectF &source) override {
    target_.drawPixmap(r, pixmap, source);
  }
  void drawImage(const QRectF &r, const QImage &image, const QRectF &source,
                 Qt::ImageConversionFlags flags) override {
    target_.drawImage(r, image, source, flags);
  }
  void drawTiledPixmap(const QRectF &r, const QPixmap &pixmap, const QPointF &offset) override {
    target_.drawTiledPixmap(r, pixmap, offset);
  }

  // The text as a filled outline in the pen's colour.
  void drawTextItem(const QPointF &origin, const QTextItem &item) override {
    const QPainterPath outline = TextOutline(origin, item.text(), item.font());
    if (outline.isEmpty())
      return;
    target_.fillPath(outline, target_.pen().brush());
  }

private:
  QPainter &target_;
};

TextOutlineDevice::TextOutlineDevice(QPainter &target, QSize size)
    : size_(size), engine_(std::make_unique<TextOutlineEngine>(target)) {}

TextOutlineDevice::~TextOutlineDevice() = default;

QPaintEngine *TextOutlineDevice::paintEngine() const { return engine_.get(); }

int TextOutlineDevice::metric(PaintDeviceMetric metric) const {
  constexpr int dpi = 96;
  switch (metric) {
  case PdmWidth:
    return size_.width();
  case PdmHeight:
    return size_.height();
  case PdmWidthMM:
    return qRound(size_.width() * 25.4 / dpi);
  case PdmHeightMM:
    return qRound(size_.height() * 25.4 / dpi);
  case PdmNumColors:
    return 0x7fffffff;
  case PdmDepth:
    return 32;
  case PdmDpiX:
  case PdmDpiY:
  case PdmPhysicalDpiX:
  case PdmPhysicalDpiY:
    return dpi;
  case PdmDevicePixelRatio:
    return 1;
  case PdmDevicePixelRatioScaled:
    return static_cast<int>(devicePixelRatioFScale());
  }
  return 0;
}

} // namespace window
