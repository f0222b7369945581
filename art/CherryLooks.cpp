/*
 * Draws the cherry's leafy middle as a look, sets up a scene node's line as a stalk, and paints
 * the level-select mark. The mark reuses the same leaf, the same stalk green and the same palette
 * entry, so it changes along with the fruit in play.
 */
#include "art/CherryLooks.h"

#include <cmath>

#include "art/Brush.h"
#include "art/Palette.h"
#include "engine/core/Node.h"
#include "engine/render/LineRenderer.h"

namespace art {

using engine::Canvas2D;
using engine::Color;

namespace {

constexpr float kOutline = 4;

Color StalkGreen() { return Color::Hex(0x5d8a2e); }

// The leaf is laid out along the x axis from its stem and then turned about (100, 100), so its
// shape and shading box don't depend on the angle. The shading turns with it.
void Leaf(Canvas2D& c, float angle, float length, Color color) {
  c.Save();
  c.Translate(100, 100);
  c.Rotate(angle);
  auto leaf = [length](Canvas2D& k) {
    k.MoveTo(0, 0);
    k.CurveTo(length * 0.3f, -length * 0.28f, length * 0.8f, -length * 0.22f, length, 0);
    k.CurveTo(length * 0.8f, length * 0.22f, length * 0.3f, length * 0.28f, 0, 0);
    k.ClosePath();
  };
  Brush::Shape(c, leaf, {0, -length * 0.28f, length, length * 0.56f}, color, kOutline);
  Brush::Line(c, [length](Canvas2D& k) {
    k.MoveTo(length * 0.08f, 0);
    k.LineTo(length * 0.9f, 0);
  }, Brush::Darker(color, 0.25f), 2.5f);
  c.Restore();
}

/// Three leaves and the woody knot the stalks grow from, small at the middle of the ring.
void Middle(Canvas2D& c, const FruitPalette& p) {
  Leaf(c, -35, 44, p.shapeNear);
  Leaf(c, 95, 40, Brush::Darker(p.shapeNear, 0.12f));
  Leaf(c, 215, 42, p.shapeNear);
  auto knot = [](Canvas2D& k) { k.Circle(100, 100, 11); };
  // Drawn after the leaves to cover the point where their stems meet.
  Brush::Shape(c, knot, {89, 89, 22, 22}, Color::Hex(0x7a4a26), kOutline);
}

void Cherry(Canvas2D& c, float x, float y, float r, const FruitPalette& p) {
  Brush::Shape(c, [x, y, r](Canvas2D& k) { k.Circle(x, y, r); }, {x - r, y - r, 2 * r, 2 * r}, p.seed, 6, true);
}

}  // namespace

void CherryLooks::AddTo(LookSet& set) {
  const FruitPalette& p = Palette::Of("cherry");
  // The lambda refers to the palette entry itself, so that entry has to exist whenever the look is
  // drawn.
  set.World("cherry/middle", {1, 1}, {200, 200}, [&p](Canvas2D& c) { Middle(c, p); });
}

void CherryLooks::DressStalk(engine::Node& stalk) {
  auto* line = stalk.AddComponent<engine::LineRenderer>();
  line->color = StalkGreen();
  line->width = 0.05f;
  line->sortingOrder = -2;  // under the centre's leaves and every cherry
}

void CherryLooks::DrawMark(Canvas2D& c) {
  const FruitPalette& p = Palette::Of("cherry");
  // Strokes the same stalks twice, ink first and green on top, which leaves (11 - 6) / 2 = 2.5 of
  // ink showing on each side.
  for (float width : {11.0f, 6.0f}) {
    const Color color = width > 8 ? Brush::InkColor() : StalkGreen();
    Brush::Line(c, [](Canvas2D& k) {
      k.MoveTo(62, 128);
      k.CurveTo(70, 80, 100, 44, 124, 30);
      k.MoveTo(140, 136);
      k.CurveTo(136, 90, 128, 56, 124, 30);
    }, color, width);
  }
  Leaf(c, -60, 52, p.shapeNear);
  // The cherries come last and cover the lower ends of the stalks, which stop inside them.
  Cherry(c, 62, 138, 38, p);
  Cherry(c, 140, 144, 36, p);
}

}  // namespace art
