/*
 * Draws the menu images in code and registers them by name in a texture cache. Register pairs each
 * name with a canvas size and a drawing function, and the small functions above it do the
 * painting. One table of bird skins feeds the skin pictures, the name lookup and the birds inside
 * the ads, so its names, colours and order are shared by all three. Shapes are painted back to
 * front in fixed design coordinates, which makes the order of calls inside a drawing matter.
 */
#include "art/AppleLooks.h"
#include "art/BlackBerryLooks.h"
#include "art/DurianLooks.h"
#include "art/RaspberryLooks.h"
#include "art/screens/MenuPictures.h"

#include <array>
#include <cmath>

#include "art/AlmondLooks.h"
#include "art/CherryLooks.h"
#include "art/GarnetLooks.h"
#include "art/HazelnutLooks.h"
#include "art/PeaLooks.h"
#include "art/PistachioLooks.h"
#include "art/RotatorLooks.h"
#include "art/WatermelonLooks.h"
#include "art/screens/ScreenBrush.h"
#include "art/screens/ScreenLooks.h"
#include "engine/render/TextureCache.h"

namespace grainfall {

using engine::Canvas2D;
using engine::Color;
using engine::Vec2;
using B = ScreenBrush;

namespace {

// Line width, in design units, for the main shapes; smaller details pass their own 4 or 5. It
// shrinks with a scaled canvas, as in the ad pictures.
constexpr float kOutline = 6;
constexpr Color kInk = ScreenLooks::kInk;

// What BirdExtra paints over the finished bird. A skin has exactly one, so a combination such as a
// crown with glasses would need a value of its own.
enum class Extra { None, Crest, Crown, Pirate, Ninja, Helmet, TopHat, Cap, Glasses, Bandit, Peacock, Knife };

struct BirdPalette {
  // Key that HasBird compares and Register turns into the picture's name. The pointer is kept, not
  // the text, so it must point to something lasting, such as the literals in kBirds.
  const char* skin;
  uint32_t body, belly, beak;
  Extra extra;
};

// AdPicture picks birds from here by position (0, 2, 6, 7, 11, 15 and 18), so inserting or
// reordering rows changes the ads without any error; add new skins at the end. The array size has
// to grow with them.
constexpr std::array<BirdPalette, 22> kBirds = {{
    {"chick", 0xffc629, 0xfff0a8, 0xff8a1e, Extra::None},
    {"sparrow", 0xb07a48, 0xf0d9b5, 0xf2b33d, Extra::None},
    {"bluebird", 0x3f8fe8, 0xffe066, 0xff6a2e, Extra::Crest},
    {"parrot", 0x3fc25a, 0xff6a4d, 0x2a2a2a, Extra::None},
    {"duck", 0xf4f4f4, 0xffffff, 0xffa62e, Extra::None},
    {"penguin", 0x2e3440, 0xffffff, 0xffa62e, Extra::None},
    {"pirate", 0xd8483a, 0xffd9b0, 0xf2b33d, Extra::Pirate},
    {"ninja", 0x3a3550, 0x8a86a8, 0xf2b33d, Extra::Ninja},
    {"owl", 0x9a6a3a, 0xe8c890, 0xf2b33d, Extra::Glasses},
    {"flamingo", 0xff8fb0, 0xffd0df, 0x2a2a2a, Extra::Crest},
    {"crow", 0x34344a, 0x5a5a78, 0xf2b33d, Extra::TopHat},
    {"king", 0xa64fd8, 0xf0d0ff, 0xf2b33d, Extra::Crown},
    {"toucan", 0x2a2a36, 0xffffff, 0xff8a1e, Extra::None},
    {"robin", 0x8a6a4a, 0xff7a3a, 0xf2b33d, Extra::None},
    {"cardinal", 0xe0303c, 0xffb0a0, 0xffa62e, Extra::Bandit},
    {"army_chick", 0xffd23f, 0xfff0a8, 0xff8a1e, Extra::Helmet},
    {"army_seagull", 0xf2f4f8, 0xffffff, 0xffb627, Extra::Helmet},
    {"army_wrennet", 0xc88a4a, 0xf0d0a0, 0xf2b33d, Extra::Helmet},
    {"wrennet", 0xd8a05a, 0xfff0d0, 0xff8a1e, Extra::Crest},
    {"army_chicken", 0xffffff, 0xfff6e6, 0xffa62e, Extra::Knife},
    {"peacock", 0x2f7fd8, 0x7ad0f0, 0xf2b33d, Extra::Peacock},
    {"canary", 0xffe03f, 0xfff6c0, 0xff8a1e, Extra::Cap},
}};

void Eye(Canvas2D& c, float x, float y, float r) {
  B::Flat(c, [=](Canvas2D& k) { k.Circle(x, y, r); }, Color::White(), 5);
  B::Flat(c, [=](Canvas2D& k) { k.Circle(x + r * 0.2f, y + r * 0.1f, r * 0.55f); }, kInk);
  B::Flat(c, [=](Canvas2D& k) { k.Circle(x + r * 0.05f, y - r * 0.2f, r * 0.2f); }, Color::White());
}

// Works in the 400 by 410 space of DrawBird, which calls it last so that hats, masks and glasses
// cover the head. Moving the head or eyes there means moving the shapes here too.
void BirdExtra(Canvas2D& c, Extra extra) {
  switch (extra) {
    case Extra::None: break;
    case Extra::Crest:
      B::Flat(c, [](Canvas2D& k) { k.MoveTo(180, 80); k.CurveTo(150, 20, 200, 10, 205, 60); k.CurveTo(230, 0, 270, 40, 225, 85); k.ClosePath(); }, Color::Hex(0xff5a4d), 5);
      break;
    case Extra::Crown:
      B::Shape(c, [](Canvas2D& k) { const Vec2 p[] = {{150, 95}, {150, 30}, {180, 60}, {205, 15}, {230, 60}, {260, 30}, {260, 95}}; k.Polygon(p); }, 150, 15, 110, 80, Color::Hex(0xffc629), 5);
      break;
    case Extra::Pirate:
      B::Shape(c, [](Canvas2D& k) { k.MoveTo(120, 100); k.CurveTo(150, 20, 270, 20, 300, 100); k.ClosePath(); }, 120, 30, 180, 70, kInk, 5);
      B::Flat(c, [](Canvas2D& k) { k.Circle(210, 70, 12); }, Color::White());
      B::Flat(c, [](Canvas2D& k) { k.RoundedRect(225, 150, 60, 40, 16); }, kInk);
      break;
    case Extra::Ninja:
      B::Flat(c, [](Canvas2D& k) { k.RoundedRect(112, 140, 196, 44, 18); }, Color::Hex(0x1f1b26), 4);
      // The loose end of the headband: it starts at x 112, the band's left edge, and points
      // backwards because the bird faces right.
      B::Flat(c, [](Canvas2D& k) { k.MoveTo(112, 160); k.LineTo(70, 130); k.LineTo(80, 180); k.ClosePath(); }, Color::Hex(0x1f1b26), 4);
      break;
    case Extra::Helmet:
      B::Shape(c, [](Canvas2D& k) { k.MoveTo(115, 120); k.CurveTo(120, 30, 300, 30, 305, 120); k.ClosePath(); }, 115, 40, 190, 80, Color::Hex(0x6b8a3a), 5);
      break;
    case Extra::TopHat:
      B::Shape(c, [](Canvas2D& k) { k.RoundedRect(160, 10, 100, 90, 8); }, 160, 10, 100, 90, kInk, 5);
      // The brim comes after the crown and hides its lower edge: the crown ends at y 100, the brim
      // covers 92 to 112.
      B::Flat(c, [](Canvas2D& k) { k.RoundedRect(130, 92, 160, 20, 10); }, kInk, 4);
      // Two units narrower than the crown on either side (162 to 258 inside 160 to 260), which
      // leaves the crown's edge showing.
      B::Flat(c, [](Canvas2D& k) { k.Rect(162, 70, 96, 14); }, Color::Hex(0xd8483a));
      break;
    case Extra::Cap:
      B::Shape(c, [](Canvas2D& k) { k.MoveTo(130, 110); k.CurveTo(140, 40, 280, 40, 290, 110); k.ClosePath(); }, 130, 50, 160, 60, Color::Hex(0xd8483a), 5);
      B::Flat(c, [](Canvas2D& k) { k.RoundedRect(250, 96, 90, 22, 10); }, Color::Hex(0xd8483a), 4);
      break;
    case Extra::Glasses:
      // The rings are stroked and not filled, so the eyes already drawn stay visible through them.
      c.BeginPath();
      c.Circle(190, 165, 34);
      c.Circle(268, 165, 30);
      c.SetColor(kInk);
      c.Stroke(9);
      break;
    case Extra::Bandit:
      B::Flat(c, [](Canvas2D& k) { k.RoundedRect(140, 140, 170, 50, 24); }, Color::Hex(0x1f1b26, 0.9f));
      break;
    case Extra::Peacock:
      // Five discs run down a slant from (30, 78) to (86, 222). Neighbours are about 39 units
      // apart and 52 across, so they overlap into one fan, with the lower ones on top.
      for (int i = 0; i < 5; ++i)
        B::Flat(c, [i](Canvas2D& k) { k.Circle(30 + 14 * static_cast<float>(i), 150 + 40 * static_cast<float>(i - 2) * 0.9f, 26); }, Color::Hex(0x2fb8a0), 4);
      break;
    case Extra::Knife:
      B::Shape(c, [](Canvas2D& k) { k.MoveTo(300, 280); k.LineTo(380, 250); k.LineTo(312, 300); k.ClosePath(); }, 300, 250, 80, 50, Color::Hex(0xd8dde6), 4);
      B::Flat(c, [](Canvas2D& k) { k.RoundedRect(282, 290, 36, 20, 6); }, Color::Hex(0x8a5a2b), 4);
      break;
  }
}

/// The menu bird: round body, big eye, big beak, a wing and tail, in the skin's colours.
void DrawBird(Canvas2D& c, const BirdPalette& p) {
  // The paint order below gives the depth: ground shadow, legs, tail, body, belly, wing, eyes,
  // beak, cheek, extra.
  const Color body = Color::Hex(p.body), belly = Color::Hex(p.belly), beak = Color::Hex(p.beak);
  B::Flat(c, [](Canvas2D& k) { k.Ellipse(210, 392, 120, 16); }, Color{0, 0, 0, 0.18f});
  // The legs start at y 330, above the body's lower edge at 355, so the body painted later hides
  // their tops and no gap shows at the hip.
  for (float x : {175.0f, 240.0f})
    B::Flat(c, [x](Canvas2D& k) { k.RoundedRect(x, 330, 18, 56, 8); k.RoundedRect(x - 14, 372, 46, 18, 9); }, Color::Hex(0xff9a2e), 4);
  // The four numbers after a path in Shape are its bounding box as x, y, width, height: this tail
  // spans x 20 to 90 and y 210 to 290. Change them together with the path.
  B::Shape(c, [](Canvas2D& k) { k.MoveTo(90, 250); k.LineTo(20, 210); k.LineTo(40, 290); k.ClosePath(); }, 20, 210, 70, 80, B::Darker(body, 0.15f), kOutline);
  auto bodyPath = [](Canvas2D& k) { k.Ellipse(205, 230, 135, 125); };
  B::Shape(c, bodyPath, 70, 105, 270, 250, body, kOutline);
  // The belly reaches y 380 but the body ends at 355, so it is clipped to the body's ellipse.
  // Restore must come before the wing and beak: the beak runs to x 392, past the body's edge at
  // 340, and would be cut off.
  c.Save();
  c.BeginPath();
  bodyPath(c);
  c.Clip();
  B::Flat(c, [](Canvas2D& k) { k.Ellipse(235, 300, 95, 80); }, belly);
  c.Restore();
  B::Shape(c, [](Canvas2D& k) { k.Ellipse(150, 255, 60, 42); }, 90, 213, 120, 84, B::Darker(body, 0.12f), 5);
  Eye(c, 205, 175, 34);
  Eye(c, 270, 178, 28);
  B::Shape(c, [](Canvas2D& k) { k.MoveTo(280, 205); k.CurveTo(330, 195, 380, 215, 392, 232); k.CurveTo(360, 245, 320, 248, 282, 238); k.ClosePath(); }, 280, 195, 112, 53, beak, 5);
  B::Shape(c, [](Canvas2D& k) { k.MoveTo(284, 238); k.CurveTo(320, 250, 350, 250, 362, 246); k.CurveTo(340, 268, 300, 268, 284, 252); k.ClosePath(); }, 284, 238, 78, 30, B::Darker(beak, 0.18f), 5);
  B::Flat(c, [](Canvas2D& k) { k.Ellipse(180, 225, 18, 10); }, Color::Hex(0xff7a8a, 0.55f));
  BirdExtra(c, p.extra);
}

// Registers a drawing on a 200 by 200 square, so the icon functions below all use coordinates from
// 0 to 200 with the middle at (100, 100).
void Icon(engine::TextureCache& cache, const char* name, std::function<void(Canvas2D&)> draw) {
  cache.Register(engine::VectorArt::FromDrawing(name, {200, 200}, std::move(draw)));
}

void Triangle(Canvas2D& c) {
  // The corners average to (100, 100), so the triangle looks centred although its box, x 70 to
  // 160, lies to the right of the middle.
  const Vec2 tri[] = {{70, 45}, {70, 155}, {160, 100}};
  B::Flat(c, [&](Canvas2D& k) { k.Polygon(tri); }, Color::White(), kOutline);
}

void Grid(Canvas2D& c) {
  // Tiles of 36 with gaps of 10: the last one ends at 36 + 2 * 46 + 36 = 164, leaving the same
  // margin of 36 on both sides.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x)
      B::Flat(c, [=](Canvas2D& k) { k.RoundedRect(36 + 46.0f * x, 36 + 46.0f * y, 36, 36, 9); }, Color::White(), 4);
}

void Gear(Canvas2D& c) {
  c.BeginPath();
  // Sixteen points 22.5 degrees apart alternate between radius 78 and 58, which gives eight
  // pointed teeth. The first point has to open the path with MoveTo.
  for (int i = 0; i < 16; ++i) {
    const float a = static_cast<float>(i) * 22.5f * engine::kDeg2Rad;
    const float r = i % 2 == 0 ? 78.0f : 58.0f;
    if (i == 0) c.MoveTo(100 + r * std::cos(a), 100 + r * std::sin(a));
    else c.LineTo(100 + r * std::cos(a), 100 + r * std::sin(a));
  }
  c.ClosePath();
  c.Circle(100, 100, 24);
  // Under the even-odd rule the circle inside the toothed outline becomes a hole, whichever way
  // the two are wound.
  c.SetEvenOdd(true);
  c.SetColor(Color::White());
  // Keeps the path so that the stroke below can outline both the teeth and the hole.
  c.FillPreserve();
  c.SetColor(kInk);
  c.Stroke(5);
  // Back to the normal fill rule, so that later fills on this canvas are not affected.
  c.SetEvenOdd(false);
}

// One drawing for both states: active adds a glow behind the box and uses a stronger red.
void Gift(Canvas2D& c, bool active) {
  if (active) {
    c.BeginPath();
    c.Circle(100, 100, 98);
    // Fades to zero alpha exactly at the disc's radius of 98, so the glow has no visible rim and
    // stays inside the 200-unit square.
    c.SetRadialGradient({100, 100}, 98, {{0, Color::Hex(0xfff4a8, 0.9f)}, {1, Color::Hex(0xffd23f, 0)}});
    c.Fill();
  }
  const Color box = active ? Color::Hex(0xff4f6a) : Color::Hex(0xc88aa0);
  B::Shape(c, [](Canvas2D& k) { k.RoundedRect(38, 82, 124, 96, 12); }, 38, 82, 124, 96, box, 5);
  B::Shape(c, [](Canvas2D& k) { k.RoundedRect(28, 58, 144, 36, 10); }, 28, 58, 144, 36, B::Lighter(box, 0.15f), 5);
  // The ribbon runs from the lid's top at y 58 to the box's bottom at 82 + 96 = 178, so it has to
  // follow both of them in the paint order.
  B::Flat(c, [](Canvas2D& k) { k.Rect(88, 58, 24, 120); }, Color::Hex(0xffd23f), 4);
  B::Flat(c, [](Canvas2D& k) { k.Ellipse(78, 46, 26, 16); k.Ellipse(122, 46, 26, 16); }, Color::Hex(0xffd23f), 4);
}

void Trophy(Canvas2D& c) {
  B::Shape(c, [](Canvas2D& k) { k.MoveTo(50, 40); k.LineTo(150, 40); k.CurveTo(150, 120, 120, 130, 100, 130); k.CurveTo(80, 130, 50, 120, 50, 40); k.ClosePath(); }, 50, 40, 100, 90, Color::Hex(0xffc629), 5);
  // The stem begins at y 128, just above the cup's lowest point at 130, and reaches 2 units into
  // the foot at 150, so the parts join without a gap.
  B::Flat(c, [](Canvas2D& k) { k.RoundedRect(88, 128, 24, 24, 4); k.RoundedRect(62, 150, 76, 24, 8); }, Color::Hex(0xffb000), 5);
}

void Medal(Canvas2D& c) {
  // The two ribbons mirror each other about x = 100 (60 becomes 140, 110 becomes 90) and cross
  // near the bottom. Their ends at y 90 disappear under the disc, which is painted after them.
  B::Flat(c, [](Canvas2D& k) { const Vec2 p[] = {{60, 20}, {95, 20}, {110, 90}, {80, 90}}; k.Polygon(p); }, Color::Hex(0x3a9be8), 4);
  B::Flat(c, [](Canvas2D& k) { const Vec2 p[] = {{140, 20}, {105, 20}, {90, 90}, {120, 90}}; k.Polygon(p); }, Color::Hex(0xe8533f), 4);
  B::Shape(c, [](Canvas2D& k) { k.Circle(100, 130, 50); }, 50, 80, 100, 100, Color::Hex(0xffc629), 5);
  B::Flat(c, [](Canvas2D& k) { B::StarPath(k, 100, 132, 28, 13); }, Color::Hex(0xfff0a8));
}

void Back(Canvas2D& c) {
  // The points are symmetric about y = 100, with the tip at x 40 and the shaft 48 units thick.
  B::Flat(c, [](Canvas2D& k) { const Vec2 p[] = {{40, 100}, {100, 40}, {100, 76}, {160, 76}, {160, 124}, {100, 124}, {100, 160}}; k.Polygon(p); }, Color::White(), kOutline);
}

void VideoIcon(Canvas2D& c) {
  B::Flat(c, [](Canvas2D& k) { k.RoundedRect(30, 56, 110, 88, 16); }, Color::White(), kOutline);
  // The lens starts at x 140, the right edge of the camera body (30 + 110), so the two shapes
  // touch.
  B::Flat(c, [](Canvas2D& k) { const Vec2 p[] = {{140, 86}, {176, 62}, {176, 138}, {140, 114}}; k.Polygon(p); }, Color::White(), kOutline);
}

void Modes(Canvas2D& c) {
  // The ball reaches x 118 and the yellow oval starts at 106; painted last, the oval overlaps the
  // ball and appears in front.
  B::Shape(c, [](Canvas2D& k) { k.Circle(72, 110, 46); }, 26, 64, 92, 92, Color::White(), 5);
  for (float a : {0.0f, 72.0f, 144.0f, 216.0f, 288.0f})
    B::Flat(c, [a](Canvas2D& k) { k.Circle(72 + 24 * std::cos(a * engine::kDeg2Rad), 110 + 24 * std::sin(a * engine::kDeg2Rad), 10); }, kInk);
  B::Shape(c, [](Canvas2D& k) { k.Ellipse(140, 90, 34, 44); }, 106, 46, 68, 88, Color::Hex(0xffe066), 5);
}

/// A fruit's mark on its level block header.
void FruitMark(Canvas2D& c, int fruit) {
  // Kinds 1 to 12 hand over to their own class, whose mark must fit the same 200-unit square. Of
  // the kinds Register passes, just 0 gets through to the generic round fruit below; a new kind
  // without a line here would get it too.
  if (fruit == 1) return art::PeaLooks::DrawMark(c);
  if (fruit == 7) return art::RotatorLooks::DrawMark(c);
  if (fruit == 8) return art::PistachioLooks::DrawMark(c);
  if (fruit == 9) return art::AlmondLooks::DrawMark(c);
  if (fruit == 4) return art::RaspberryLooks::DrawMark(c);
  if (fruit == 5) return art::BlackBerryLooks::DrawMark(c);
  if (fruit == 11) return art::DurianLooks::DrawMark(c);
  if (fruit == 12) return art::AppleLooks::DrawMark(c);
  if (fruit == 6) return art::CherryLooks::DrawMark(c);
  if (fruit == 2) return art::WatermelonLooks::DrawMark(c);
  if (fruit == 3) return art::GarnetLooks::DrawMark(c);
  if (fruit == 10) return art::HazelnutLooks::DrawMark(c);
  const Color color = ScreenLooks::FruitColor(fruit);
  B::Shape(c, [](Canvas2D& k) { k.Circle(100, 108, 78); }, 22, 30, 156, 156, color, kOutline);
  B::Flat(c, [](Canvas2D& k) { k.MoveTo(100, 32); k.CurveTo(120, 0, 160, 4, 170, 20); k.CurveTo(140, 36, 118, 40, 100, 32); }, Color::Hex(0x58a83f), 4);
  // Six lighter spots, 60 degrees apart on a circle of radius 40 around (100, 112). The ellipses
  // themselves are not turned, so they all stand upright.
  for (int i = 0; i < 6; ++i) {
    const float a = static_cast<float>(i) * 60 * engine::kDeg2Rad;
    B::Flat(c, [a](Canvas2D& k) { k.Ellipse(100 + 40 * std::cos(a), 112 + 40 * std::sin(a), 12, 16); }, B::Lighter(color, 0.5f));
  }
}

// The index follows the order of the ads array in Register: 0 feeding, 1 football, and any other
// value the parade. The background goes first, as it covers the whole 760 by 620 picture.
void AdPicture(Canvas2D& c, int which) {
  c.BeginPath();
  c.RoundedRect(0, 0, 760, 620, 50);
  c.SetLinearGradient({0, 0}, {0, 620}, {{0, Color::Hex(which == 1 ? 0x8fd16a : 0x7fd3f5)}, {1, Color::Hex(which == 1 ? 0x4e9a3a : 0xfff4d6)}});
  c.Fill();
  if (which == 0) {  // the feeding cannon and three chicks
    for (int i = 0; i < 3; ++i) {
      c.Save();
      // At scale 0.45 a 400-unit bird is 180 wide, so steps of 200 leave gaps of 20, and the third
      // ends at 520 + 180 = 700. Save and Restore around each bird keep the shifts and scales from
      // adding up.
      c.Translate(120 + 200.0f * i, 330);
      c.Scale(0.45f, 0.45f);
      DrawBird(c, kBirds[static_cast<size_t>(i == 1 ? 0 : i == 0 ? 18 : 2)]);
      c.Restore();
    }
    B::Shape(c, [](Canvas2D& k) { k.RoundedRect(300, 80, 160, 120, 30); }, 300, 80, 160, 120, Color::Hex(0x5a5a78), kOutline);
    for (int i = 0; i < 5; ++i)
      B::Flat(c, [i](Canvas2D& k) { k.Ellipse(250 + 60.0f * i, 260 + 10.0f * (i % 2), 14, 18); }, Color::Hex(0xffc629), 4);
  } else if (which == 1) {  // a football on the bird's head
    // The transform applies to the bird alone; the ball is placed in picture units. The helmet's
    // middle, x 210, lands at 200 + 210 * 0.9 = 389, so the ball at x 390 is centred above it.
    c.Save();
    c.Translate(200, 200);
    c.Scale(0.9f, 0.9f);
    DrawBird(c, kBirds[15]);
    c.Restore();
    B::Shape(c, [](Canvas2D& k) { k.Circle(390, 130, 80); }, 310, 50, 160, 160, Color::White(), kOutline);
    for (auto [x, y] : std::array<std::array<float, 2>, 4>{{{390, 130}, {345, 90}, {440, 100}, {380, 190}}})
      B::Flat(c, [x, y](Canvas2D& k) { k.Circle(x, y, 20); }, kInk);
  } else {  // a parade of skins
    for (int i = 0; i < 3; ++i) {
      c.Save();
      // Each bird is 400 * 0.6 = 240 wide, equal to the step, so the three fill x 20 to 740 with
      // margins of 20. The middle one is raised by 40.
      c.Translate(20 + 240.0f * i, 170 + (i == 1 ? -40.0f : 0.0f));
      c.Scale(0.6f, 0.6f);
      DrawBird(c, kBirds[static_cast<size_t>(i == 0 ? 6 : i == 1 ? 11 : 7)]);
      c.Restore();
    }
  }
}

}  // namespace

// Compares whole names with case, over the same table that Register walks, so true means that
// Register provides a picture for this skin. An empty or unknown name gives false.
bool MenuPictures::HasBird(const std::string& skin) {
  for (const BirdPalette& p : kBirds)
    if (skin == p.skin) return true;
  return false;
}

void MenuPictures::Register(engine::TextureCache& cache) {
  // The lambda copies the palette, so the drawing does not depend on the loop variable. The 400 by
  // 410 canvas just holds the bird: the beak reaches x 392 and the ground shadow y 408.
  for (const BirdPalette& p : kBirds)
    cache.Register(engine::VectorArt::FromDrawing(ScreenLooks::Bird(p.skin), {400, 410}, [p](Canvas2D& c) { DrawBird(c, p); }));
  // The bound must cover every fruit kind the level blocks can show; a kind beyond 12 would have
  // no picture registered here.
  for (int fruit = 0; fruit < 13; ++fruit)
    cache.Register(engine::VectorArt::FromDrawing(ScreenLooks::FruitMark(fruit), {200, 200}, [fruit](Canvas2D& c) { FruitMark(c, fruit); }));
  Icon(cache, ScreenLooks::kIconPlay, Triangle);
  Icon(cache, ScreenLooks::kIconLevels, Grid);
  Icon(cache, ScreenLooks::kIconSettings, Gear);
  Icon(cache, ScreenLooks::kIconModes, Modes);
  // Icon wants a function of the canvas alone, so the lambda fixes the state and each state gets
  // its own name.
  Icon(cache, ScreenLooks::kIconGift, [](Canvas2D& c) { Gift(c, false); });
  Icon(cache, ScreenLooks::kIconGiftActive, [](Canvas2D& c) { Gift(c, true); });
  Icon(cache, ScreenLooks::kIconTrophy, Trophy);
  Icon(cache, ScreenLooks::kIconMedal, Medal);
  Icon(cache, ScreenLooks::kIconBack, Back);
  Icon(cache, ScreenLooks::kIconVideo, VideoIcon);
  // The position in this array is the number AdPicture receives, so reordering the names would
  // swap the pictures behind them.
  const char* ads[] = {ScreenLooks::kAdFeeding, ScreenLooks::kAdFootball, ScreenLooks::kAdSkins};
  for (int i = 0; i < 3; ++i)
    cache.Register(engine::VectorArt::FromDrawing(ads[i], {760, 620}, [i](Canvas2D& c) { AdPicture(c, i); }));
}

}  // namespace grainfall
