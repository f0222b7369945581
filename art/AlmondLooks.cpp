/*
 * Draws the almond's pictures as vector shapes and builds the skeleton that animates the nut.
 * AddTo registers each drawing under an "almond/..." name with its world size and design box, and
 * NutRig refers to those same names in its regions, so a rename has to be made in both places.
 * DrawMark calls the hull and nut drawings directly, so a change to either shape shows in the rig
 * and in the mark alike.
 */
#include "art/AlmondLooks.h"

#include <cmath>
#include <tuple>

#include "art/BirdMotion.h"
#include "art/Brush.h"
#include "art/NutRigs.h"
#include "art/Palette.h"
#include "art/SeedLooks.h"
#include "engine/anim/SkeletonBuilder.h"

namespace art {

using engine::Canvas2D;
using engine::Color;
using engine::SkeletonBuilder;
using M = BirdMotion;

namespace {

constexpr float kOutline = 4.5f;
const Color kHull = Color::Hex(0xb4c48a);
const Color kNut = Color::Hex(0xd08a4a);

/// The left half of the velvety hull in a 92 × 200 box; the seam runs down the right edge and the
/// almond's point is at the top.
void HullHalf(Canvas2D& c) {
  // A plump, blunt oval: the velvety husk an almond grows in, not a leaf.
  auto half = [](Canvas2D& k) {
    // The path starts and ends on x = 90, which leaves a straight seam there for the mirrored half
    // to meet.
    k.MoveTo(90, 12);
    k.CurveTo(52, 14, 4, 66, 4, 118);
    k.CurveTo(4, 170, 40, 198, 90, 198);
    k.LineTo(90, 12);
    k.ClosePath();
  };
  Brush::Shape(c, half, {4, 12, 86, 186}, kHull, kOutline);
  // half only adds to the current path, so BeginPath has to clear it before the clip. The clip
  // trims the blush, which is centred at x = 34 with radius 46 and would otherwise reach x = -12,
  // until Restore drops it.
  c.Save();
  c.BeginPath();
  half(c);
  c.Clip();
  // A peach blush where the sun caught it, and the fuzz as fine speckles.
  Brush::Glow(c, 34, 150, 46, Color::Hex(0xf0b48a, 0.45f));
  Brush::Flat(c, [](Canvas2D& k) {
    for (auto [x, y] : {std::pair{40.0f, 70.0f}, {64.0f, 46.0f}, {26.0f, 104.0f}, {56.0f, 96.0f}, {72.0f, 130.0f},
                        {38.0f, 136.0f}, {60.0f, 170.0f}, {20.0f, 150.0f}, {78.0f, 82.0f}, {46.0f, 186.0f}})
      k.Circle(x, y, 2.5f);
  }, Brush::Lighter(kHull, 0.5f).WithAlpha(0.85f), 0);
  Brush::Flat(c, [](Canvas2D& k) {
    for (auto [x, y] : {std::pair{50.0f, 58.0f}, {30.0f, 86.0f}, {68.0f, 112.0f}, {48.0f, 150.0f}, {74.0f, 180.0f}})
      k.Circle(x, y, 2);
  }, Brush::Darker(kHull, 0.3f).WithAlpha(0.6f), 0);
  c.Restore();
}

void Nut(Canvas2D& c) {
  auto nut = [](Canvas2D& k) {
    k.MoveTo(50, 6);
    k.CurveTo(72, 30, 92, 70, 90, 100);
    k.CurveTo(88, 124, 70, 136, 50, 136);
    k.CurveTo(30, 136, 12, 124, 10, 100);
    k.CurveTo(8, 70, 28, 30, 50, 6);
    k.ClosePath();
  };
  Brush::Shape(c, nut, {8, 6, 84, 130}, kNut, kOutline, true);
  // The pitted skin of the shell and its long middle line.
  Brush::Flat(c, [](Canvas2D& k) {
    for (auto [x, y] : {std::pair{36.0f, 60.0f}, {62.0f, 56.0f}, {30.0f, 92.0f}, {70.0f, 96.0f}, {44.0f, 118.0f},
                        {60.0f, 120.0f}, {50.0f, 40.0f}, {24.0f, 112.0f}, {76.0f, 112.0f}})
      k.Ellipse(x, y, 2.5f, 3.5f);
  }, Brush::Darker(kNut, 0.35f).WithAlpha(0.8f), 0);
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(50, 18);
    k.CurveTo(46, 60, 46, 100, 50, 128);
  }, Brush::Darker(kNut, 0.25f).WithAlpha(0.6f), 3);
}

void Board(Canvas2D& c) {
  constexpr float cx = 100, cy = 100;
  const Color wood = Color::Hex(0xc98f57);
  Brush::Shape(c, [](Canvas2D& k) { k.Circle(cx, cy, 90); }, {10, 10, 180, 180}, wood, kOutline);
  // Growth rings of the wood and a crack along the grain.
  for (float r : {72.0f, 54.0f, 36.0f, 18.0f})
    Brush::Line(c, [r](Canvas2D& k) { k.Circle(cx + 2, cy - 2, r); }, Brush::Darker(wood, 0.18f).WithAlpha(0.7f), 2.5f);
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(cx + 30, cy - 70);
    k.LineTo(cx + 22, cy - 48);
    k.LineTo(cx + 28, cy - 34);
  }, Brush::Darker(wood, 0.4f), 2.5f);
  Brush::Line(c, [](Canvas2D& k) { k.Arc(cx, cy, 82, 200, 320); }, Brush::Lighter(wood, 0.4f).WithAlpha(0.7f), 5);
}

void Blossoms(Canvas2D& c, const FruitPalette& p) {
  constexpr float cx = 130, cy = 130;
  const Color twig = Color::Hex(0x7a5236);
  const Color petal = Color::Hex(0xffe3ea);
  for (int i = 0; i < 6; ++i) {
    // The six sprigs stand at 20, 80, 140, 200, 260 and 320 degrees. Each is drawn pointing
    // straight up, and the rotation about the centre fans them out.
    const float angle = static_cast<float>(i) * 60.0f + 20.0f;
    c.Save();
    c.Translate(cx, cy);
    c.Rotate(angle);
    Brush::Line(c, [](Canvas2D& k) {
      k.MoveTo(0, -60);
      k.CurveTo(8, -80, -6, -100, 4, -122);
    }, twig, 7);
    // A leaf on the twig, then a five-petal blossom at its tip.
    Brush::Shape(c, [](Canvas2D& k) {
      k.MoveTo(2, -86);
      k.CurveTo(20, -92, 30, -80, 34, -70);
      k.CurveTo(20, -68, 8, -74, 2, -86);
      k.ClosePath();
    }, {2, -92, 32, 24}, p.shapeNear, 2.5f);
    for (int k = 0; k < 5; ++k) {
      const float a = (static_cast<float>(k) * 72.0f) * engine::kDeg2Rad;
      // Petal centres lie 9 from the twig's end at (4, -122), 72 degrees apart. Neighbours are
      // about 10.6 apart with radius 8, so they overlap into one blossom.
      Brush::Shape(c, [a](Canvas2D& q) { q.Circle(4 + std::cos(a) * 9, -122 + std::sin(a) * 9, 8); },
                   {-12, -138, 32, 32}, petal, 2.5f);
    }
    Brush::Flat(c, [](Canvas2D& k) { k.Circle(4, -122, 4.5f); }, Color::Hex(0xf2a0b4), 0);
    c.Restore();
  }
}

}  // namespace

void AlmondLooks::AddTo(LookSet& set) {
  const FruitPalette& p = Palette::Of("almond");
  set.World("almond/back", {1.3f, 1.3f}, {260, 260}, [&p](Canvas2D& c) { Blossoms(c, p); });
  set.World("almond/middle", {1, 1}, {200, 200}, Board);
  set.World("almond/hull", {0.46f, 1.0f}, {92, 200}, HullHalf);
  set.World("almond/hull_right", {0.46f, 1.0f}, {92, 200}, [](Canvas2D& c) {
    // Maps x to 92 - x, so the seam at x = 90 comes to x = 2 and the same drawing serves the right
    // half.
    c.Translate(92, 0);
    c.Scale(-1, 1);
    HullHalf(c);
  });
  set.World("almond/nut", {0.6f, 0.84f}, {100, 140}, Nut);
  set.World("almond/nut_bad", {0.56f, 0.67f}, SeedLooks::kDesignSize, [&p](Canvas2D& c) { SeedLooks::DrawBad(c, p); });
  set.World("almond/hollow", {0.56f, 0.67f}, SeedLooks::kDesignSize, [&p](Canvas2D& c) { SeedLooks::DrawSocket(c, p, false); });
}

void AlmondLooks::DrawMark(Canvas2D& c) {
  // A cracked almond between the two halves of its burst hull.
  for (float side : {-1.0f, 1.0f}) {
    c.Save();
    c.Translate(100 + side * 30, 186);
    c.Rotate(side * 32);
    c.Scale(side * 0.8f, 0.8f);
    // Moves the foot of the seam to the origin so that the turn and the scaling pivot there; the
    // hull point (92, 198) lands on (70, 186) for one half and on (130, 186) for the other.
    c.Translate(-92, -198);
    HullHalf(c);
    c.Restore();
  }
  c.Save();
  c.Translate(52, 22);
  c.Scale(0.96f, 1.1f);
  Nut(c);
  c.Restore();
}

std::shared_ptr<const engine::SkeletonData> AlmondLooks::NutRig() {
  SkeletonBuilder b("almond_nut");
  constexpr float kHinge = -0.48f;
  b.Bone("root", "", 0, 0).Bone("nut", "root", 0, 0).Bone("hull_l", "root", 0, kHinge).Bone("hull_r", "root", 0, kHinge);
  b.Slot("hollow", "root", "").Slot("nut", "nut", "nut").Slot("hull_l", "hull_l", "hull").Slot("hull_r", "hull_r", "hull");
  b.Skin("default");
  b.Region("hollow", "hollow", "almond/hollow", 0, 0, 0.56f, 0.67f);
  // The hull picture has 200 design units to the world unit. Its seam lies 44 units right of the
  // picture's middle, which is 0.22, so the offset of -0.22 puts the seam on the bone's x = 0. The
  // right half uses the opposite sign.
  b.Region("hull_l", "hull", "almond/hull", -0.22f, 0.49f, 0.46f, 1.0f);
  b.Region("hull_r", "hull", "almond/hull_right", 0.22f, 0.49f, 0.46f, 1.0f);
  b.Region("nut", "nut", "almond/nut", 0, 0.02f, 0.6f, 0.84f);
  // This skin and "bad" replace just the nut, under the same slot and attachment name as in
  // "default", so the animations can ask for "nut" without knowing the seed type.
  b.Skin("normal");
  b.Region("nut", "nut", "almond/nut", 0, 0.02f, 0.6f, 0.84f);
  b.Skin("bad");
  b.Region("nut", "nut", "almond/nut_bad", 0, 0, 0.66f, 0.79f);
  NutRigs::AddSpecialSkins(b, "nut", 0.6f, 0.72f);
  // Sets all four slots at time 0 of the animation begun last, so it has to follow b.Animation.
  // Naming every slot each time keeps a part from an earlier animation from staying on view.
  auto show = [&b](const char* hull, const char* nut, const char* hollow) {
    b.SlotAttachment("hull_l", {{0, hull}});
    b.SlotAttachment("hull_r", {{0, hull}});
    b.SlotAttachment("nut", {{0, nut}});
    b.SlotAttachment("hollow", {{0, hollow}});
  };
  b.Animation("closed", 2.0f);
  show("hull", "nut", "");
  b.Scale("root", {{0, 1, 1}, {1.0f, 1.03f, 0.98f}, {2.0f, 1, 1}});
  // "explode" ends with the hull at alpha 0, so the closed pose keys it back to opaque white.
  for (const char* slot : {"hull_l", "hull_r"}) b.SlotColor(slot, {{0, Color::White()}, {2.0f, Color::White()}});
  b.Animation("explode", 0.4f);
  show("hull", "nut", "");
  b.Rotate("hull_l", {{0, 0, M::kOut}, {0.4f, 75}});
  b.Rotate("hull_r", {{0, 0, M::kOut}, {0.4f, -75}});
  b.Translate("hull_l", {{0, 0, 0, M::kOut}, {0.4f, -0.4f, 0.1f}});
  b.Translate("hull_r", {{0, 0, 0, M::kOut}, {0.4f, 0.4f, 0.1f}});
  for (const char* slot : {"hull_l", "hull_r"})
    b.SlotColor(slot, {{0, Color::White()}, {0.2f, Color::White()}, {0.4f, Color{1, 1, 1, 0}}});
  // The nut swells from 0.85 past full size to 1.12 and settles at 1, the scale at which "open"
  // begins, so the change of animation makes no jump.
  b.Scale("nut", {{0, 0.85f, 0.85f, M::kOut}, {0.2f, 1.12f, 1.12f}, {0.4f, 1, 1}});
  b.Animation("open", 1.6f);
  show("", "nut", "");
  b.Scale("nut", {{0, 1, 1}, {0.8f, 1.04f, 1.04f}, {1.6f, 1, 1}});
  b.Animation("empty", 2.0f);
  show("", "", "hollow");
  return b.Build();
}

}  // namespace art
