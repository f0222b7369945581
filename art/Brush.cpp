/*
 * Holds the shared drawing style. A shape is given as a function that adds its path, and Shape
 * replays it to fill, clip and outline, so it has to add the same path each time. Shading is
 * placed by the bounding box passed in, not measured from the path, so a wrong box misplaces the
 * shadow and highlight. The other functions either paint simpler marks themselves or only add
 * points to the current path for a caller to paint.
 */
#include "art/Brush.h"

#include <algorithm>
#include <cmath>

namespace art {

using engine::Canvas2D;
using engine::Color;

Color Brush::Darker(Color c, float amount) {
  // Shadows lean slightly towards violet instead of grey, which keeps colours rich in the shade.
  Color shade = Color::Lerp(c, Color{0.16f, 0.08f, 0.22f, c.a}, amount);
  // Pins the alpha to the input's, so shading never changes how transparent a colour is.
  shade.a = c.a;
  return shade;
}

Color Brush::Lighter(Color c, float amount) {
  Color light = Color::Lerp(c, Color{1.0f, 0.98f, 0.92f, c.a}, amount);
  light.a = c.a;
  return light;
}

// The outline is stroked last so that it lies over the edge of the shading. Shade builds paths of
// its own, which is why the shape's path is added again here.
void Brush::Shape(Canvas2D& c, const PathFn& path, Box b, Color base, float outline, bool gloss) {
  c.BeginPath();
  path(c);
  c.SetColor(base);
  c.Fill();
  Shade(c, path, b, Darker(base, 0.38f), gloss);
  if (outline > 0) {
    c.BeginPath();
    path(c);
    c.SetColor(InkColor());
    c.Stroke(outline);
  }
}

void Brush::Shade(Canvas2D& c, const PathFn& path, Box b, Color shadow, bool gloss) {
  c.Save();
  c.BeginPath();
  path(c);
  c.Clip();

  // Shadow: everything of the shape outside a copy of it nudged up-left, a crescent at lower right.
  c.BeginLayer();
  // Under the even-odd rule the shifted copy becomes a hole in the large rectangle, and the clip
  // keeps only what lies inside the real shape. For a 100 × 100 box the copy moves 10 left and 13
  // up.
  c.SetEvenOdd(true);
  c.BeginPath();
  // Reaches a full box beyond each side, so it surrounds both the shape and its shifted copy.
  c.Rect(b.x - b.w, b.y - b.h, b.w * 3, b.h * 3);
  c.Save();
  c.Translate(-b.w * 0.10f, -b.h * 0.13f);
  path(c);
  c.Restore();
  c.SetColor(shadow);
  c.Fill();
  c.EndLayer(0.75f);

  // Highlight: a soft oval near the upper left.
  float hx = b.x + b.w * 0.33f, hy = b.y + b.h * 0.27f;
  // The lower limit keeps the scale below from becoming zero when the box has no width or height.
  float rx = std::max(b.w * 0.26f, 0.01f), ry = std::max(b.h * 0.16f, 0.01f);
  c.Save();
  c.Translate(hx, hy);
  c.Rotate(-25);
  // Stretches the unit circle together with its gradient, so the fade follows the oval.
  c.Scale(rx, ry);
  c.SetRadialGradient({0, 0}, 1, {{0, Color{1, 1, 1, 0.65f}}, {0.55f, Color{1, 1, 1, 0.35f}}, {1, Color{1, 1, 1, 0}}});
  c.BeginPath();
  c.Circle(0, 0, 1);
  c.Fill();
  c.Restore();
  if (gloss) {
    float r = std::min(b.w, b.h) * 0.07f;
    c.SetColor(Color{1, 1, 1, 0.92f});
    c.BeginPath();
    c.Ellipse(b.x + b.w * 0.26f, b.y + b.h * 0.22f, r * 1.3f, r);
    c.Fill();
  }
  c.Restore();
}

void Brush::Flat(Canvas2D& c, const PathFn& path, Color fill, float outline, Color ink) {
  c.BeginPath();
  path(c);
  c.SetColor(fill);
  if (outline > 0) {
    // Keeps the path for the stroke, so the path function runs only once.
    c.FillPreserve();
    c.SetColor(ink);
    c.Stroke(outline);
  } else {
    c.Fill();
  }
}

void Brush::Line(Canvas2D& c, const PathFn& path, Color color, float width) {
  c.BeginPath();
  path(c);
  c.SetColor(color);
  c.Stroke(width);
}

void Brush::Polygon(Canvas2D& k, std::initializer_list<engine::Vec2> corners) {
  k.Polygon(std::span<const engine::Vec2>(corners.begin(), corners.size()));
}

namespace {
/// The curves of a skyline or an outline from `start`; answers where the last one ends.
engine::Vec2 Curves(Canvas2D& k, engine::Vec2 start, std::initializer_list<std::array<float, 6>> curves) {
  k.MoveTo(start.x, start.y);
  engine::Vec2 end = start;
  for (const std::array<float, 6>& c : curves) {
    k.CurveTo(c[0], c[1], c[2], c[3], c[4], c[5]);
    end = {c[4], c[5]};
  }
  return end;
}
}  // namespace

void Brush::ClosedCurve(Canvas2D& k, engine::Vec2 start, std::initializer_list<std::array<float, 6>> curves) {
  Curves(k, start, curves);
  k.ClosePath();
}

void Brush::Strokes(Canvas2D& k, std::initializer_list<std::array<float, 8>> strokes) {
  for (const std::array<float, 8>& s : strokes) {
    k.MoveTo(s[0], s[1]);
    k.CurveTo(s[2], s[3], s[4], s[5], s[6], s[7]);
  }
}

// The lower corners lie straight below the two ends of the skyline, so the sides are vertical.
void Brush::Ground(Canvas2D& k, engine::Vec2 start, std::initializer_list<std::array<float, 6>> curves, float bottom) {
  const engine::Vec2 end = Curves(k, start, curves);
  k.LineTo(end.x, bottom);
  k.LineTo(start.x, bottom);
  k.ClosePath();
}

// Corners are π / points apart, and the quarter turn back puts the first at the top, as y grows
// downwards. Five points give ten corners, 36 degrees apart. Zero points give an empty list.
std::vector<engine::Vec2> Brush::StarPoints(float cx, float cy, int points, float outer, float inner) {
  std::vector<engine::Vec2> corners;
  for (int i = 0; i < points * 2; ++i) {
    const float a = static_cast<float>(i) * engine::kPi / static_cast<float>(points) - engine::kPi / 2;
    const float r = (i % 2 == 0) ? outer : inner;
    corners.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
  }
  return corners;
}

void Brush::StarPath(Canvas2D& k, float cx, float cy, int points, float outer, float inner) {
  k.Polygon(StarPoints(cx, cy, points, outer, inner));
}

void Brush::RoundedCornersPath(Canvas2D& k, std::span<const engine::Vec2> p) {
  if (p.empty()) return;
  // The path runs from edge middle to edge middle, each corner the control point between.
  const engine::Vec2 start = (p.back() + p.front()) * 0.5f;
  k.MoveTo(start.x, start.y);
  for (size_t i = 0; i < p.size(); ++i) {
    // The index wraps, so the last curve ends where the path began. Corners (0, 0), (10, 0), (10,
    // 10) start at (5, 5) and first curve round (0, 0) to (5, 0).
    const engine::Vec2 next = (p[i] + p[(i + 1) % p.size()]) * 0.5f;
    k.QuadTo(p[i].x, p[i].y, next.x, next.y);
  }
  k.ClosePath();
}

void Brush::Cross(Canvas2D& c, Box b, Color color, float width) {
  c.BeginPath();
  c.MoveTo(b.x, b.y);
  c.LineTo(b.x + b.w, b.y + b.h);
  c.MoveTo(b.x + b.w, b.y);
  c.LineTo(b.x, b.y + b.h);
  c.SetColor(color);
  c.Stroke(width);
}

// The alpha falls quickly and then tails off: a colour with alpha 0.8 is down to 0.36 at 45% of
// the radius.
void Brush::Glow(Canvas2D& c, float cx, float cy, float radius, Color color) {
  c.SetRadialGradient({cx, cy}, radius,
                      {{0, color}, {0.45f, color.WithAlpha(color.a * 0.45f)}, {1, color.WithAlpha(0)}});
  c.BeginPath();
  c.Circle(cx, cy, radius);
  c.Fill();
}

}  // namespace art
