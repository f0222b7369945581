/*
 * Paints the rotator's tray and hub and supplies the colours for its sectors. AddTo registers the
 * tray, hub and skull as looks, but sectors have no picture here: Tints hands out colour pairs.
 * DrawMark combines both, drawing a small ring of sectors from Tints around a half-size Hub.
 */
#include "art/RotatorLooks.h"

#include <cmath>

#include "art/Brush.h"
#include "art/Palette.h"
#include "art/SeedLooks.h"

namespace art {

using engine::Canvas2D;
using engine::Color;

namespace {

constexpr float kOutline = 4.0f;

void Tray(Canvas2D& c) {
  // A dark rim with tick marks: it shows through where a special sector leaves its place clear.
  constexpr float cx = 130, cy = 130;
  const Color rim = Color::Hex(0x3b3a5c);
  Brush::Shape(c, [](Canvas2D& k) { k.Circle(cx, cy, 124); }, {6, 6, 248, 248}, rim, kOutline);
  Brush::Flat(c, [](Canvas2D& k) { k.Circle(cx, cy, 104); }, Brush::Darker(rim, 0.3f), 0);
  for (int i = 0; i < 24; ++i) {
    // Ticks are 15 degrees apart. The angle is turned into radians for cos and sin, whereas the
    // canvas's own Rotate and Arc take degrees.
    const float a = static_cast<float>(i) * 15.0f * engine::kDeg2Rad;
    Brush::Line(c, [a](Canvas2D& k) {
      // From 110 to 120 keeps the ticks on the rim, between the inner disc's edge at 104 and the
      // outer edge at 124.
      k.MoveTo(cx + std::cos(a) * 110, cy + std::sin(a) * 110);
      k.LineTo(cx + std::cos(a) * 120, cy + std::sin(a) * 120);
    }, Brush::Lighter(rim, 0.35f), 3);
  }
}

void Hub(Canvas2D& c, const FruitPalette& p) {
  constexpr float cx = 100, cy = 100;
  const Color plate = Color::Hex(0xf4f0ff);
  Brush::Shape(c, [](Canvas2D& k) { k.Circle(cx, cy, 92); }, {8, 8, 184, 184}, plate, kOutline);
  Brush::Line(c, [](Canvas2D& k) { k.Circle(cx, cy, 70); }, Color::Hex(0xc9c2e6), 5);
  // Three rounded arms of a spinner around the bearing.
  for (int i = 0; i < 3; ++i) {
    c.Save();
    c.Translate(cx, cy);
    c.Rotate(static_cast<float>(i) * 120.0f);
    // An arm starts 8 units from the centre and ends at 58, inside the ring line at 70.
    Brush::Shape(c, [](Canvas2D& k) {
      k.MoveTo(-16, -8);
      k.CurveTo(-22, -40, -8, -58, 0, -58);
      k.CurveTo(8, -58, 22, -40, 16, -8);
      k.ClosePath();
    }, {-22, -58, 44, 50}, p.seed, kOutline * 0.8f, true);
    Brush::Flat(c, [](Canvas2D& k) { k.Circle(0, -40, 9); }, Brush::Darker(p.seed, 0.35f), 2.5f);
    c.Restore();
  }
  // Drawn after the arms because its radius of 22 hides their feet, whose corners lie about 18
  // units out.
  Brush::Shape(c, [](Canvas2D& k) { k.Circle(cx, cy, 22); }, {78, 78, 44, 44}, Color::Hex(0xb9b4cf), kOutline, true);
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(cx - 9, cy);
    k.LineTo(cx + 9, cy);
    k.MoveTo(cx, cy - 9);
    k.LineTo(cx, cy + 9);
  }, Brush::InkColor(), 3.5f);
}

}  // namespace

const std::vector<RotatorLooks::SectorTint>& RotatorLooks::Tints() {
  // Warm, bright good sectors and dark, dull bad ones, three of each so neighbours differ.
  static const std::vector<SectorTint> tints = {
      {Color::Hex(0xffa02e), Color::Hex(0x4a4052)},
      {Color::Hex(0xffd23a), Color::Hex(0x3b4656)},
      {Color::Hex(0xff7a5a), Color::Hex(0x553a4a)},
  };
  return tints;
}

void RotatorLooks::DrawMark(Canvas2D& c) {
  // A small spinner: a ring of tinted sectors round the hub.
  constexpr float cx = 100, cy = 104, in = 52, out = 86;
  Brush::Flat(c, [](Canvas2D& k) { k.Circle(cx, cy, out + 4); }, Color::Hex(0x3b3a5c), kOutline);
  const std::vector<SectorTint>& tints = Tints();
  for (int i = 0; i < 10; ++i) {
    const float a0 = static_cast<float>(i) * 36.0f, a1 = a0 + 36.0f;
    // Sectors 3 and 7 are the bad ones, using tints 0 and 1. The hard-coded 3 relies on Tints
    // having at least three entries.
    const Color fill = i == 3 || i == 7 ? tints[static_cast<size_t>(i % 3)].bad : tints[static_cast<size_t>(i % 3)].good;
    Brush::Flat(c, [a0, a1](Canvas2D& k) {
      // Goes out along the outer arc and back along the inner one, so the closed path is a ring
      // segment; sector 3 spans 108 to 144 degrees.
      k.Arc(cx, cy, out, a0, a1);
      k.ArcNegative(cx, cy, in, a1, a0);
      k.ClosePath();
    }, fill, 3);
  }
  c.Save();
  // Half of the hub's centre (100, 100) is 50, so this puts it on the ring's centre. Its plate
  // shrinks to a radius of 46, inside the sectors' inner edge at 52.
  c.Translate(cx - 50, cy - 50);
  c.Scale(0.5f, 0.5f);
  Hub(c, Palette::Of("rotator"));
  c.Restore();
}

void RotatorLooks::AddTo(LookSet& set) {
  const FruitPalette& p = Palette::Of("rotator");
  set.World("rotator/back", {1.3f, 1.3f}, {260, 260}, Tray);
  set.World("rotator/middle", {1, 1}, {200, 200}, [&p](Canvas2D& c) { Hub(c, p); });
  // Size 48 scales the skull by 48 / 40 = 1.2, about 41 units wide, which fits the 60-unit box.
  set.World("rotator/bad_mark", {0.18f, 0.18f}, {60, 60}, [](Canvas2D& c) { SeedLooks::DrawSkull(c, 30, 30, 48); });
}

}  // namespace art
