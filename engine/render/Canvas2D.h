#pragma once
#include <initializer_list>
#include <span>

#include "engine/core/Math.h"

struct _cairo;

namespace engine {

/// One colour stop of a gradient: offset 0..1 along it.
struct GradientStop {
  float offset;
  Color color;
};

/// A vector drawing surface for the game's art: paths, fills, gradients and strokes, antialiased.
/// Coordinates are the art's design units with y down (as in SVG). Text-free on purpose: text goes
/// through TextRasterizer. Made by TextureBaker for the duration of one drawing call.
class Canvas2D {
 public:
  /// Wraps a cairo context already scaled to design units; the baker owns the context.
  Canvas2D(_cairo* context, Vec2 designSize);
  Canvas2D(const Canvas2D&) = delete;
  Canvas2D& operator=(const Canvas2D&) = delete;

  Vec2 Size() const { return size_; }

  // State: transforms, clip and paint are saved and restored together.
  void Save();
  void Restore();
  void Translate(float x, float y);
  void Rotate(float degrees);
  void Scale(float sx, float sy);

  // Path building. Angles are in degrees, clockwise on screen (y down) like cairo.
  void BeginPath();
  void MoveTo(float x, float y);
  void LineTo(float x, float y);
  void CurveTo(float c1x, float c1y, float c2x, float c2y, float x, float y);
  void QuadTo(float cx, float cy, float x, float y);
  void Arc(float cx, float cy, float radius, float fromDegrees, float toDegrees);
  void ArcNegative(float cx, float cy, float radius, float fromDegrees, float toDegrees);
  void ClosePath();
  void Circle(float cx, float cy, float radius);
  void Ellipse(float cx, float cy, float rx, float ry);
  void Rect(float x, float y, float width, float height);
  void RoundedRect(float x, float y, float width, float height, float radius);
  /// Polygon through the points, closed.
  void Polygon(std::span<const Vec2> points);

  // Paint for the next fills and strokes.
  void SetColor(Color color);
  void SetLinearGradient(Vec2 from, Vec2 to, std::initializer_list<GradientStop> stops);
  void SetRadialGradient(Vec2 center, float radius, std::initializer_list<GradientStop> stops);
  /// Radial gradient between two circles (an off-centre highlight, for example).
  void SetRadialGradient(Vec2 innerCenter, float innerRadius, Vec2 outerCenter, float outerRadius,
                         std::initializer_list<GradientStop> stops);
  /// Even-odd filling (holes from inner sub-paths) instead of non-zero winding.
  void SetEvenOdd(bool evenOdd);

  // Painting. Fill and Stroke consume the path; the Preserve forms keep it.
  void Fill();
  void FillPreserve();
  /// Strokes with round joins and caps.
  void Stroke(float width);
  void StrokePreserve(float width);
  /// Restricts drawing to the current path (until Restore).
  void Clip();
  /// Paints the whole (clipped) surface with the current paint.
  void Paint();
  /// Draws everything until EndLayer into a layer composited with the alpha (soft highlights).
  void BeginLayer();
  void EndLayer(float alpha);

 private:
  void ApplyStops(void* pattern, std::initializer_list<GradientStop> stops);

  _cairo* cr_;
  Vec2 size_;
};

}  // namespace engine
