/*
 * Paints a halved round fruit and a smaller mark of the whole fruit, both from simple brush shapes
 * laid from back to front. AddTo registers the halved fruit as a callback that runs Body on a 400
 * × 400 canvas, while DrawMark paints straight onto the canvas it is given. The two share no
 * geometry and each holds its own copy of the rind colour, so a new red has to be set twice.
 */
#include "art/GarnetLooks.h"

#include <cmath>

#include "art/Brush.h"
#include "art/Palette.h"

namespace art {

using engine::Canvas2D;
using engine::Color;

namespace {

void Body(Canvas2D& c, const FruitPalette& p) {
  constexpr float cx = 200, cy = 200;
  // The crown first, so the rind's outline runs over its foot.
  auto crown = [](Canvas2D& k) {
    k.MoveTo(170, 40);
    k.LineTo(160, 6);
    k.LineTo(182, 22);
    k.LineTo(200, 0);
    k.LineTo(218, 22);
    k.LineTo(240, 6);
    k.LineTo(230, 40);
    k.ClosePath();
  };
  const Color rind = Color::Hex(0xc8243c);
  Brush::Shape(c, crown, {160, 0, 80, 40}, Brush::Darker(rind, 0.1f), 4);
  // At x = 170 and 230 the rind's edge lies near y = 32.7, above the crown's foot at 40, so the
  // foot is covered.
  Brush::Shape(c, [](Canvas2D& k) { k.Circle(cx, cy, 170); }, {30, 30, 340, 340}, rind, 5, true);
  // The pale membrane inside, with its chambers.
  Brush::Shape(c, [](Canvas2D& k) { k.Circle(cx, cy, 150); }, {50, 50, 300, 300}, p.flesh, 3);
  for (int i = 0; i < 6; ++i) {
    const float a = static_cast<float>(i) * 60 * engine::kDeg2Rad;
    Brush::Line(c, [a](Canvas2D& k) {
      // The control point is turned 0.3 rad further than both ends, which bends every wall the
      // same way; for i = 0 the wall runs from (224, 200) to (348, 200), just inside the
      // membrane's radius of 150.
      k.MoveTo(cx + std::cos(a) * 24, cy + std::sin(a) * 24);
      k.QuadTo(cx + std::cos(a + 0.3f) * 90, cy + std::sin(a + 0.3f) * 90, cx + std::cos(a) * 148, cy + std::sin(a) * 148);
    }, Color::Hex(0xffffff, 0.7f), 6);
  }
  Brush::Glow(c, cx, cy, 60, Color::Hex(0xffe6c8, 0.8f));
  Brush::Flat(c, [](Canvas2D& k) { k.Circle(cx, cy, 20); }, Color::Hex(0xf2c08a), 3);
}

}  // namespace

void GarnetLooks::DrawMark(Canvas2D& c) {
  const Color rind = Color::Hex(0xc8243c);
  auto crown = [](Canvas2D& k) {
    k.MoveTo(80, 44);
    k.LineTo(72, 14);
    k.LineTo(90, 28);
    k.LineTo(100, 8);
    k.LineTo(110, 28);
    k.LineTo(128, 14);
    k.LineTo(120, 44);
    k.ClosePath();
  };
  Brush::Shape(c, crown, {72, 8, 56, 36}, Brush::Darker(rind, 0.1f), 5);
  Brush::Shape(c, [](Canvas2D& k) { k.Circle(100, 114, 76); }, {24, 38, 152, 152}, rind, 6, true);
  // A cut window with three arils.
  Brush::Flat(c, [](Canvas2D& k) { k.Circle(118, 128, 34); }, Color::Hex(0xf6d6a8), 4);
  for (auto [x, y] : {std::pair{106.0f, 120.0f}, std::pair{128.0f, 116.0f}, std::pair{118.0f, 142.0f}})
    Brush::Shape(c, [x, y](Canvas2D& k) { k.Circle(x, y, 11); }, {x - 11, y - 11, 22, 22}, Color::Hex(0xff3d5f), 3, true);
}

void GarnetLooks::AddTo(LookSet& set) {
  const FruitPalette& p = Palette::Of("garnet");
  // The callback holds the palette entry by reference, so that entry must live as long as the
  // callback can run.
  set.World("garnet/body", {1, 1}, {400, 400}, [&p](Canvas2D& c) { Body(c, p); });
}

}  // namespace art
