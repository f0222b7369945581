/*
 * Paints the feeding mode's pictures and registers each one under a name in a LookSet. AddTo is
 * the only entry: it pairs a name and its sizes with a painter from the unnamed namespace. The
 * painters keep no state, so a look depends only on its canvas and the arguments captured for it.
 * Both kinds of shot call ComboAura first, so that the glow lies behind them. Background and
 * Cannon draw at fixed coordinates, while the other painters measure from the canvas size.
 */
#include "art/feeding/FeedingLooks.h"

#include <array>
#include <cmath>
#include <string>

#include "art/Brush.h"
#include "art/Palette.h"

namespace art {

using engine::Canvas2D;
using engine::Color;
using engine::Vec2;

namespace {

// Pixel size of a background. Its ratio, 540 / 960 = 0.5625, nearly equals that of
// kBackgroundSize, 5.8 / 10.3 = 0.563, so circles stay round in the world. The hill outlines
// repeat 540 and 960 as plain numbers and must change along with these.
constexpr float kW = 540, kH = 960;

struct Meadow {
  Color skyTop, skyBottom, far, near, sun;
  bool night;
};

// Row i becomes "feeding/background" + i, so reordering the rows swaps the stages' pictures. The
// length comes from kBackgrounds: a new stage needs both a higher count and a row here.
constexpr std::array<Meadow, FeedingLooks::kBackgrounds> kMeadows{{
    {Color::Hex(0x8fd8ff), Color::Hex(0xe4f7ff), Color::Hex(0x9fdc7c), Color::Hex(0x6cc24f), Color::Hex(0xfff1a0), false},
    {Color::Hex(0xff9f7a), Color::Hex(0xffe2b8), Color::Hex(0xd7a25e), Color::Hex(0xb77f3f), Color::Hex(0xfff0c8), false},
    {Color::Hex(0x24305e), Color::Hex(0x5a5fa8), Color::Hex(0x3d5a7a), Color::Hex(0x2c4662), Color::Hex(0xf4f1d0), true},
}};

void Background(Canvas2D& c, const Meadow& m) {
  c.SetLinearGradient({0, 0}, {0, kH}, {{0, m.skyTop}, {1, m.skyBottom}});
  c.BeginPath();
  c.Rect(0, 0, kW, kH);
  c.Fill();
  if (m.night) {
    // Painted before the sun, whose halo may wash over them: the star at (470, 90) is 64 from the
    // sun's centre, inside the 110 halo but outside the 44 disc.
    for (auto [x, y] : {std::pair{60.0f, 120.0f}, {180.0f, 70.0f}, {330.0f, 160.0f}, {470.0f, 90.0f}, {410.0f, 260.0f},
                        {110.0f, 300.0f}, {260.0f, 240.0f}})
      Brush::Glow(c, x, y, 7, Color::Hex(0xffffff, 0.9f));
  }
  Brush::Glow(c, 430, 140, 110, m.sun.WithAlpha(0.7f));
  Brush::Flat(c, [](Canvas2D& k) { k.Circle(430, 140, 44); }, m.sun, 0);
  // Rolling hills low down, and a second band in the middle so the field never looks empty.
  auto far = [](Canvas2D& k) {
    k.MoveTo(0, 620);
    k.CurveTo(120, 540, 230, 580, 310, 610);
    k.CurveTo(400, 560, 480, 550, 540, 590);
    k.LineTo(540, 960);
    k.LineTo(0, 960);
    k.ClosePath();
  };
  Brush::Flat(c, far, m.far, 0);
  auto near = [](Canvas2D& k) {
    k.MoveTo(0, 760);
    k.CurveTo(150, 710, 330, 740, 540, 700);
    k.LineTo(540, 960);
    k.LineTo(0, 960);
    k.ClosePath();
  };
  Brush::Flat(c, near, m.near, 0);
  // A soft clearing under the cannon.
  Brush::Glow(c, kW / 2, kH / 2, 170, Color::Hex(0xffffff, m.night ? 0.12f : 0.28f));
}

void Field(Canvas2D& c) {
  const Vec2 s = c.Size();
  const float inset = 10;
  auto frame = [s, inset](Canvas2D& k) { k.RoundedRect(inset, inset, s.x - 2 * inset, s.y - 2 * inset, 36); };
  Brush::Line(c, frame, Color::Hex(0xffffff, 0.35f), 10);
  // Dashes along the frame mark the edge a shot must not reach.
  c.SetColor(Color::Hex(0xffffff, 0.6f));
  // On the 550-wide look x runs from 60 to 460, and the last dash ends at 484. The rounded corners
  // take 46 at either end (inset 10 + radius 36), so these dashes stay on the straight part of the
  // frame.
  for (float x = 60; x < s.x - 40; x += 50) {
    c.BeginPath();
    c.RoundedRect(x, inset - 3, 24, 6, 3);
    c.RoundedRect(x, s.y - inset - 3, 24, 6, 3);
    c.Fill();
  }
  for (float y = 60; y < s.y - 40; y += 50) {
    c.BeginPath();
    c.RoundedRect(inset - 3, y, 6, 24, 3);
    c.RoundedRect(s.x - inset - 3, y, 6, 24, 3);
    c.Fill();
  }
}

void Cannon(Canvas2D& c) {
  // Drawn pointing right, its pivot (the turning centre) at the middle of the look's left half.
  const float cx = 80, cy = 80;
  // Barrel (y 52 to 108) and muzzle (40 to 120) are both centred on y = 80, the pivot's height, so
  // the gun turns about its own axis. The body is painted after them and hides the barrel's inner
  // end.
  auto barrel = [](Canvas2D& k) { k.RoundedRect(70, 52, 170, 56, 22); };
  Brush::Shape(c, barrel, {70, 52, 170, 56}, Color::Hex(0x5b6b8c), 8);
  auto muzzle = [](Canvas2D& k) { k.RoundedRect(214, 40, 38, 80, 14); };
  Brush::Shape(c, muzzle, {214, 40, 38, 80}, Color::Hex(0x3f4c69), 8);
  auto body = [cx, cy](Canvas2D& k) { k.Circle(cx, cy, 62); };
  Brush::Shape(c, body, {cx - 62, cy - 62, 124, 124}, Color::Hex(0xf2a33a), 8, true);
  Brush::Flat(c, [cx, cy](Canvas2D& k) { k.Circle(cx, cy, 26); }, Color::Hex(0xffd36a), 5);
  // A seed painted on the hub says what it fires.
  Brush::Flat(c, [cx, cy](Canvas2D& k) { k.Ellipse(cx, cy, 10, 13); }, Color::Hex(0xffb020), 3);
}

// Gives a colour to tiers 1 to 3; any other value is clear. A further tier needs its own case, or
// its sparkles would appear without a glow.
Color TierGlow(int tier) {
  switch (tier) {
    case 1: return Color::Hex(0xfff27a, 0.8f);
    case 2: return Color::Hex(0xff9c2a, 0.9f);
    case 3: return Color::Hex(0xff4fd8, 0.95f);
    default: return Color::Clear();
  }
}

/// The glow and sparkles of a combo tier behind a shot, centred in the look.
void ComboAura(Canvas2D& c, int tier) {
  if (tier == 0) return;
  const Vec2 s = c.Size();
  // The radius grows with the tier, from 0.36 of the width at tier 1 to 0.48 at tier 3. Beyond 0.5
  // the edge of the look would cut the glow off.
  Brush::Glow(c, s.x / 2, s.y / 2, s.x * (0.3f + 0.06f * static_cast<float>(tier)), TierGlow(tier));
  for (int i = 0; i < tier * 2; ++i) {
    const float a = static_cast<float>(i) * engine::kPi * 2 / static_cast<float>(tier * 2);
    const float r = s.x * 0.36f;
    Brush::Glow(c, s.x / 2 + std::cos(a) * r, s.y / 2 + std::sin(a) * r, s.x * 0.06f, Color::Hex(0xffffff, 0.9f));
  }
}

void SeedShot(Canvas2D& c, int tier) {
  ComboAura(c, tier);
  const Vec2 s = c.Size();
  const float cx = s.x / 2, cy = s.y / 2, rx = s.x * 0.17f, ry = s.y * 0.21f;
  Brush::Shape(c, [=](Canvas2D& k) { k.Ellipse(cx, cy, rx, ry); }, {cx - rx, cy - ry, rx * 2, ry * 2},
               Color::Hex(0xffc02a), 4, true);
}

void WormShot(Canvas2D& c, int tier) {
  ComboAura(c, tier);
  const Vec2 s = c.Size();
  const float cx = s.x / 2, cy = s.y / 2, r = s.x * 0.075f;
  // A curled pink worm: three body rings and a head with a cheeky eye.
  for (int i = 2; i >= 0; --i) {
    // With s.x = 160, r is 12 and the rings sit at cx - 18, cx - 2.4 and cx + 13.2, the middle one
    // raised by 6 and the outer two lowered by 3.6. Counting down paints the tail last, so each
    // ring overlaps the one nearer the head.
    const float x = cx - r * 1.5f + static_cast<float>(i) * r * 1.3f;
    const float y = cy + (i == 1 ? -r * 0.5f : r * 0.3f);
    Brush::Shape(c, [=](Canvas2D& k) { k.Circle(x, y, r * 1.05f); }, {x - r, y - r, r * 2, r * 2}, Palette::WormPink(), 3);
  }
  const float hx = cx + r * 1.9f, hy = cy - r * 0.2f;
  Brush::Shape(c, [=](Canvas2D& k) { k.Circle(hx, hy, r * 1.3f); }, {hx - r, hy - r, r * 2, r * 2}, Palette::WormPink(), 3);
  Brush::Flat(c, [=](Canvas2D& k) { k.Circle(hx + r * 0.35f, hy - r * 0.3f, r * 0.42f); }, Color::White(), 2);
  Brush::Flat(c, [=](Canvas2D& k) { k.Circle(hx + r * 0.45f, hy - r * 0.3f, r * 0.2f); }, Brush::InkColor(), 0);
}

void Platform(Canvas2D& c) {
  // A pale plank: the game tints it while its chick is hungry and shows it plain once fed.
  const Vec2 s = c.Size();
  auto plank = [s](Canvas2D& k) { k.RoundedRect(4, 4, s.x - 8, s.y - 8, (s.y - 8) / 2); };
  Brush::Shape(c, plank, {4, 4, s.x - 8, s.y - 8}, Color::Hex(0xf4ead8), 4);
  Brush::Line(c, [s](Canvas2D& k) {
    k.MoveTo(s.x * 0.2f, s.y * 0.5f);
    k.LineTo(s.x * 0.38f, s.y * 0.5f);
    k.MoveTo(s.x * 0.6f, s.y * 0.45f);
    k.LineTo(s.x * 0.82f, s.y * 0.45f);
  }, Color::Hex(0xc9b79a), 3);
}

void RedBorder(Canvas2D& c) {
  const Vec2 s = c.Size();
  const float band = 70;
  // A glowing red frame: strong at the edge, fading inwards.
  auto side = [&c](Vec2 from, Vec2 to, float x, float y, float w, float h) {
    // The gradient is exactly as deep as the strip and its alpha reaches 0 there, so no inner edge
    // shows. The strips overlap in the corners, where the red is stronger.
    c.SetLinearGradient(from, to, {{0, Color::Hex(0xff2a2a, 0.95f)}, {0.35f, Color::Hex(0xff3b30, 0.6f)},
                                   {1, Color::Hex(0xff3b30, 0)}});
    c.BeginPath();
    c.Rect(x, y, w, h);
    c.Fill();
  };
  side({0, 0}, {band, 0}, 0, 0, band, s.y);
  side({s.x, 0}, {s.x - band, 0}, s.x - band, 0, band, s.y);
  side({0, 0}, {0, band}, 0, 0, s.x, band);
  side({0, s.y}, {0, s.y - band}, 0, s.y - band, s.x, band);
  Brush::Line(c, [s](Canvas2D& k) { k.Rect(6, 6, s.x - 12, s.y - 12); }, Color::Hex(0xc41616), 12);
}

void Confetti(Canvas2D& c) {
  const Vec2 s = c.Size();
  c.SetColor(Color::White());
  c.BeginPath();
  c.RoundedRect(0, s.y * 0.2f, s.x, s.y * 0.6f, s.y * 0.15f);
  c.Fill();
}

void ComboBadge(Canvas2D& c) {
  const Vec2 s = c.Size();
  std::vector<Vec2> star;
  // One point every 15 degrees, alternately far and near, makes a star with 12 tips. On the 220
  // look the tips reach 105.6 of the 110 available, which leaves a little room for the outline.
  for (int i = 0; i < 24; ++i) {
    const float a = static_cast<float>(i) * engine::kPi / 12;
    const float r = (i % 2 == 0 ? 0.48f : 0.4f) * s.x;
    star.push_back({s.x / 2 + std::cos(a) * r, s.y / 2 + std::sin(a) * r});
  }
  Brush::Shape(c, [star](Canvas2D& k) { k.Polygon(star); }, {0, 0, s.x, s.y}, Color::Hex(0xff5f8f), 6, true);
}

}  // namespace

void FeedingLooks::AddTo(LookSet& set) {
  for (int i = 0; i < kBackgrounds; ++i) {
    const Meadow m = kMeadows[static_cast<size_t>(i)];
    // The painter holds its own copy of m, as the shots below do of tier, so it does not depend on
    // the loop's locals when the set calls it.
    set.World("feeding/background" + std::to_string(i), kBackgroundSize, {kW, kH}, [m](Canvas2D& c) { Background(c, m); });
  }
  set.World("feeding/field", kFieldSize, {550, 915}, Field);
  set.World("feeding/cannon", {1.6f, 1.0f}, {256, 160}, Cannon);
  for (int tier = 0; tier < kComboTiers; ++tier) {
    set.World("feeding/shot_seed" + std::to_string(tier), {0.8f, 0.8f}, {160, 160}, [tier](Canvas2D& c) { SeedShot(c, tier); });
    set.World("feeding/shot_worm" + std::to_string(tier), {0.8f, 0.8f}, {160, 160}, [tier](Canvas2D& c) { WormShot(c, tier); });
  }
  set.World("feeding/platform", {1.0f, 0.2f}, {200, 40}, Platform);
  set.World("feeding/confetti", {0.2f, 0.2f}, {40, 40}, Confetti);
  set.Ui("feeding/red_border", {1080, 1920}, RedBorder);
  set.Ui("feeding/combo_badge", {220, 220}, ComboBadge);
}

}  // namespace art
