/*
 * Paints caller-supplied paths with the menus' shading. Shape and DropShadow run the path function
 * afresh for each pass, so it must add the same geometry every time and leave colour and painting
 * to them.
 */
#include "art/screens/ScreenBrush.h"

#include "art/Brush.h"
#include "art/screens/ScreenLooks.h"

namespace grainfall {

using engine::Canvas2D;
using engine::Color;

Color ScreenBrush::Darker(Color c, float amount) { return {c.r * (1 - amount), c.g * (1 - amount), c.b * (1 - amount), c.a}; }

// Moves each channel the given fraction of the way to white: 0.5 with amount 0.12 becomes 0.5 +
// 0.5 * 0.12 = 0.56. Alpha is kept.
Color ScreenBrush::Lighter(Color c, float amount) {
  return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}

void ScreenBrush::Shape(Canvas2D& c, const Path& path, float x, float y, float w, float h, Color base, float outline) {
  c.BeginPath();
  path(c);
  c.SetLinearGradient({x, y}, {x, y + h}, {{0, Lighter(base, 0.12f)}, {0.55f, base}, {1, Darker(base, 0.18f)}});
  c.Fill();
  // Highlight: a pale band across the top, clipped to the shape.
  c.Save();
  c.BeginPath();
  path(c);
  c.Clip();
  c.BeginPath();
  c.Ellipse(x + w * 0.42f, y + h * 0.16f, w * 0.42f, h * 0.16f);
  c.SetColor(Color::White().WithAlpha(0.28f));
  c.Fill();
  c.Restore();
  // Stroked after Restore has lifted the clip, which would otherwise cut off the outer half of the
  // line.
  if (outline > 0) {
    c.BeginPath();
    path(c);
    c.SetColor(ScreenLooks::kInk);
    c.Stroke(outline);
  }
}

void ScreenBrush::DropShadow(Canvas2D& c, const Path& path, float offset) {
  c.Save();
  c.Translate(0, offset);
  c.BeginPath();
  path(c);
  c.SetColor(Color{0, 0, 0, 0.28f});
  c.Fill();
  c.Restore();
}

void ScreenBrush::Flat(Canvas2D& c, const Path& path, Color fill, float outline) {
  art::Brush::Flat(c, path, fill, outline, ScreenLooks::kInk);
}

void ScreenBrush::StarPath(Canvas2D& c, float cx, float cy, float outer, float inner) {
  art::Brush::StarPath(c, cx, cy, 5, outer, inner);
}

}  // namespace grainfall
