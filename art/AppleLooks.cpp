/*
 * Draws the apple's core and its round of peel, and registers them as the level's middle and back
 * pictures. The slices come from SliceSeedLooks, which is given the three peel colours and the
 * flesh colour also used for the core. DrawMark lays a reduced core over a reduced peel.
 */
#include "art/AppleLooks.h"

#include <cmath>

#include "art/Brush.h"
#include "art/Palette.h"
#include "art/SliceSeedLooks.h"

namespace art {

using engine::Canvas2D;
using engine::Color;

namespace {

constexpr float kOutline = 4;
const Color kFlesh = Color::Hex(0xfff3cf);
const Color kPeel = Color::Hex(0xe0414a);

void Core(Canvas2D& c) {
  constexpr float cx = 100, cy = 100, r = 88;
  Brush::Shape(c, [](Canvas2D& k) { k.Circle(cx, cy, r); }, {cx - r, cy - r, r * 2, r * 2}, kFlesh, kOutline);
  // The core's five-pointed star and a pip in each of its chambers.
  auto star = [](Canvas2D& k) {
    for (int i = 0; i < 10; ++i) {
      // Ten points 36 degrees apart, starting straight up at -90; even ones lie 40 from the centre
      // and odd ones 18, which gives five tips.
      const float a = (static_cast<float>(i) * 36 - 90) * engine::kDeg2Rad;
      const float d = i % 2 == 0 ? 40.0f : 18.0f;
      if (i == 0) k.MoveTo(cx + std::cos(a) * d, cy + std::sin(a) * d);
      else k.LineTo(cx + std::cos(a) * d, cy + std::sin(a) * d);
    }
    k.ClosePath();
  };
  Brush::Shape(c, star, {cx - 40, cy - 40, 80, 80}, Color::Hex(0xf2dca0), 3);
  for (int i = 0; i < 5; ++i) {
    const float a = (static_cast<float>(i) * 72 - 90) * engine::kDeg2Rad;
    const float x = cx + std::cos(a) * 26, y = cy + std::sin(a) * 26;
    c.Save();
    c.Translate(x, y);
    // Turning the pip by the same step as its position keeps its long axis pointing outwards; the
    // first one, at the top, stays upright.
    c.Rotate(static_cast<float>(i) * 72);
    Brush::Shape(c, [](Canvas2D& k) { k.Ellipse(0, 0, 5, 9); }, {-5, -9, 10, 18}, Color::Hex(0x5a3520), 2, true);
    c.Restore();
  }
  Brush::Line(c, [](Canvas2D& k) { k.Circle(cx, cy, 60); }, Color::Hex(0xeedfae).WithAlpha(0.8f), 3);
}

void Peel(Canvas2D& c) {
  constexpr float cx = 130, cy = 136, r = 112;
  // Stalk and leaf peeking out at the top, then the round of peel.
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(130, 30);
    k.CurveTo(128, 16, 134, 8, 140, 2);
  }, Color::Hex(0x6a4328), 8);
  c.Save();
  c.Translate(142, 20);
  c.Rotate(-20);
  Brush::Shape(c, [](Canvas2D& k) {
    k.MoveTo(0, 0);
    k.CurveTo(20, -22, 52, -18, 66, 0);
    k.CurveTo(52, 16, 20, 20, 0, 0);
    k.ClosePath();
  }, {0, -18, 66, 36}, Color::Hex(0x6cc24a), 3.5f);
  c.Restore();
  Brush::Shape(c, [](Canvas2D& k) { k.Circle(cx, cy, r); }, {cx - r, cy - r, r * 2, r * 2}, kPeel, kOutline, true);
  Brush::Line(c, [](Canvas2D& k) { k.Arc(cx, cy, r - 14, 200, 250); }, Color{1, 1, 1, 0.5f}, 6);
}

}  // namespace

void AppleLooks::DrawMark(Canvas2D& c) {
  c.Save();
  // Brings the peel's own centre (130, 136) to the middle of the mark. At 0.72 its radius of 112
  // becomes about 81, leaving a red rim around the core's 55.
  c.Translate(100, 100);
  c.Scale(0.72f, 0.72f);
  c.Translate(-130, -136);
  Peel(c);
  c.Restore();
  c.Save();
  c.Translate(100, 106);
  c.Scale(0.62f, 0.62f);
  c.Translate(-100, -100);
  Core(c);
  c.Restore();
}

void AppleLooks::AddTo(LookSet& set) {
  const FruitPalette& p = Palette::Of("apple");
  SliceSeedLooks::AddTo(set, SliceColours{"apple", {Color::Hex(0xe0414a), Color::Hex(0x8fd14f), Color::Hex(0xf5c842)},
                                          kFlesh, p.bad, Color::Hex(0xe6d6a6)});
  set.World("apple/middle", {1, 1}, {200, 200}, Core);
  set.World("apple/back", {1.3f, 1.3f}, {260, 260}, Peel);
}

}  // namespace art
