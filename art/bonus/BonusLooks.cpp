/*
 * Paints the pictures for the bonus, money and list screens as vector drawings and hands them to a
 * texture cache under fixed names. A draw function works in local units, from 0,0 to the size
 * given at its registration, with y growing downwards and canvas angles in degrees. Register ties
 * names, sizes and functions together; EnsureRegistered is the guarded way in, skipping the step
 * when the cache already holds the set. Later calls paint over earlier ones, so shadows come first
 * and small details last.
 */
#include "art/bonus/BonusLooks.h"

#include <array>
#include <cmath>
#include <functional>

#include "art/Brush.h"
#include "art/LookLibrary.h"
#include "art/screens/ScreenLooks.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureCache.h"

namespace art {

using engine::Canvas2D;
using engine::Color;
using engine::Vec2;
using engine::VectorArt;

namespace {

// Ink width in drawing units. Worm gets the same edge from two fixed stroke widths, 64 and 52, so
// change that pair along with this.
constexpr float kOutline = 6;
constexpr Color kWormPink = Color::Hex(0xff8fb0);

void Add(engine::TextureCache& cache, const char* name, Vec2 size, std::function<void(Canvas2D&)> draw) {
  cache.Register(VectorArt::FromDrawing(name, size, std::move(draw)));
}

/// A soft shadow under a shape: the shape, darkened and blurred by three offset passes.
void DropShadow(Canvas2D& c, const PathFn& path, float offset) {
  // The passes sit at 0.5, 0.75 and 1 times the offset: 14 gives 7, 10.5 and 14. Where all three
  // overlap, the 0.18 alphas build up to about 0.45, and the fringe stays lighter. Leave room
  // below the shape: the timer panel ends at 280 and its shadow at 294, within a height of 300.
  c.BeginLayer();
  for (int i = 0; i < 3; ++i) {
    c.Save();
    c.Translate(0, offset * (0.5f + 0.25f * static_cast<float>(i)));
    c.BeginPath();
    path(c);
    c.SetColor(Color::Hex(0x2a1b2e, 0.18f));
    c.Fill();
    c.Restore();
  }
  c.EndLayer(1);
}

/// Rays of sunshine and a warm glow, laid behind the bird and the bundle.
void Sunburst(Canvas2D& c) {
  c.Translate(550, 550);
  // Wedges start 18 degrees apart and span 9, so light and gap are equally wide. The gradient is
  // clear at radius 550, where the wedges end, so they show no hard rim.
  for (int i = 0; i < 20; ++i) {
    c.BeginPath();
    c.MoveTo(0, 0);
    c.Arc(0, 0, 550, static_cast<float>(i) * 18.0f, static_cast<float>(i) * 18.0f + 9);
    c.ClosePath();
    c.SetRadialGradient({0, 0}, 550, {{0, Color::Hex(0xfffbe0, 0.8f)}, {0.7f, Color::Hex(0xfff3b0, 0.35f)},
                                      {1, Color::Hex(0xfff3b0, 0)}});
    c.Fill();
  }
  c.BeginPath();
  c.Circle(0, 0, 300);
  c.SetRadialGradient({0, 0}, 300, {{0, Color::Hex(0xfff6c8, 0.85f)}, {1, Color::Hex(0xfff6c8, 0)}});
  c.Fill();
}

/// A few meadow flowers to dot the grass around the mound.
void Flowers(Canvas2D& c) {
  // Each row holds centre x, centre y and an RGB colour stored as a float. Floats hold whole
  // numbers up to 2^24 exactly, so even 0xffffff survives the cast back.
  const std::array<std::array<float, 3>, 6> flowers{{{40, 60, 0xff6f91},
                                                     {250, 150, 0xffffff},
                                                     {480, 40, 0xffd23f},
                                                     {700, 130, 0xff6f91},
                                                     {900, 50, 0xffd23f},
                                                     {1030, 150, 0xffffff}}};
  for (auto [x, y, rgb] : flowers) {
    for (int p = 0; p < 5; ++p) {
      // A fifth of a turn in radians, which std::cos and std::sin need, while the canvas arcs take
      // degrees.
      const float a = static_cast<float>(p) * 1.2566f;
      Brush::Flat(c, [&](Canvas2D& k) { k.Circle(x + 16 * std::cos(a), y + 16 * std::sin(a), 13); },
                  Color::Hex(static_cast<uint32_t>(rgb)), 3);
    }
    Brush::Flat(c, [&](Canvas2D& k) { k.Circle(x, y, 10); }, Color::Hex(0xffa630), 3);
  }
}

void Mound(Canvas2D& c) {
  auto dirt = [](Canvas2D& k) {
    Brush::ClosedCurve(k, {30, 230}, {{80, 90, 300, 40, 450, 40}, {620, 40, 830, 90, 870, 230}});
  };
  Brush::Shape(c, dirt, {30, 40, 840, 190}, Color::Hex(0xa9744a), kOutline);
  auto grass = [](Canvas2D& k) {
    k.MoveTo(60, 150);
    // Seventeen blades, each a notch and then a tip, run from x 60 to 840. The tips follow the
    // hill: for i = 8 the tip is at 450, 60 and its notch at 436, 100, while the outermost tips
    // drop to y 90.
    for (int i = 0; i <= 16; ++i) {
      const float x = 60 + static_cast<float>(i) * 48.75f;
      const float top = 60 + 30 * std::fabs(static_cast<float>(i) - 8) / 8;
      k.LineTo(x - 14, top + 40);
      k.LineTo(x, top);
    }
    k.LineTo(840, 150);
    k.CurveTo(700, 110, 200, 110, 60, 150);
    k.ClosePath();
  };
  Brush::Shape(c, grass, {60, 60, 780, 90}, Color::Hex(0x6cc24a), 5);
  for (auto [x, y] : std::array<std::array<float, 2>, 4>{{{220, 190}, {420, 200}, {610, 185}, {740, 205}}})
    Brush::Flat(c, [&](Canvas2D& k) { k.Ellipse(x, y, 16, 9); }, Color::Hex(0x7a4e2e), 0);
}

/// An upright worm: a thick S-shaped body and a cheeky face at the top.
void Worm(Canvas2D& c) {
  auto body = [](Canvas2D& k) {
    k.MoveTo(56, 240);
    k.CurveTo(10, 200, 100, 160, 60, 110);
    k.CurveTo(40, 80, 50, 60, 56, 50);
  };
  // The body is an open centre line that gets its thickness from strokes. Pink at 52 over ink at
  // 64 leaves (64 - 52) / 2 = 6 units of outline on both sides, so the ink must go first.
  c.BeginPath();
  body(c);
  c.SetColor(Brush::InkColor());
  c.Stroke(64);
  c.BeginPath();
  body(c);
  c.SetColor(kWormPink);
  c.Stroke(52);
  c.BeginPath();
  body(c);
  c.SetColor(Brush::Lighter(kWormPink, 0.5f).WithAlpha(0.7f));
  c.Save();
  c.Translate(-9, -4);
  c.Stroke(10);
  c.Restore();
  // Skin creases, shifted sideways to follow the bends of the S: the two lowest are centred at x
  // 44, the one at y 150 at x 68, and the one at y 120 at x 53.6.
  for (float y : {215.0f, 185.0f, 150.0f, 120.0f}) {
    c.BeginPath();
    c.Arc(56 + (y > 170 ? -12.0f : 12.0f) * (y < 140 ? -0.2f : 1.0f), y, 22, 40, 140);
    c.SetColor(Brush::Darker(kWormPink, 0.35f));
    c.Stroke(5);
  }
  Brush::Shape(c, [](Canvas2D& k) { k.Circle(56, 48, 38); }, {18, 10, 76, 76}, kWormPink, kOutline, true);
  for (float x : {42.0f, 72.0f}) {
    Brush::Flat(c, [&](Canvas2D& k) { k.Ellipse(x, 40, 11, 14); }, Color::White(), 4);
    Brush::Flat(c, [&](Canvas2D& k) { k.Circle(x + 3, 42, 6); }, Brush::InkColor(), 0);
  }
  c.BeginPath();
  c.Arc(58, 58, 14, 20, 160);
  c.SetColor(Brush::InkColor());
  c.Stroke(5);
  Brush::Flat(c, [](Canvas2D& k) { k.Ellipse(30, 60, 8, 5); }, Color::Hex(0xff5f86, 0.8f), 0);
  Brush::Flat(c, [](Canvas2D& k) { k.Ellipse(84, 60, 8, 5); }, Color::Hex(0xff5f86, 0.8f), 0);
}

// Built back to front: tails, loops, then the knot that hides where the loops meet. The right half
// mirrors the left about x = 150, so 70 pairs with 230; change both halves together.
void Ribbon(Canvas2D& c) {
  const Color red = Color::Hex(0xe8413c);
  auto tailLeft = [](Canvas2D& k) {
    Brush::Polygon(k, {{140, 95}, {70, 165}, {100, 150}, {112, 168}, {160, 100}});
  };
  auto tailRight = [](Canvas2D& k) {
    Brush::Polygon(k, {{160, 95}, {230, 165}, {200, 150}, {188, 168}, {140, 100}});
  };
  Brush::Shape(c, tailLeft, {70, 95, 90, 73}, Brush::Darker(red, 0.15f), 5);
  Brush::Shape(c, tailRight, {140, 95, 90, 73}, Brush::Darker(red, 0.15f), 5);
  auto loopLeft = [](Canvas2D& k) {
    Brush::ClosedCurve(k, {150, 80}, {{100, 10, 20, 20, 30, 80}, {40, 140, 110, 120, 150, 80}});
  };
  auto loopRight = [](Canvas2D& k) {
    Brush::ClosedCurve(k, {150, 80}, {{200, 10, 280, 20, 270, 80}, {260, 140, 190, 120, 150, 80}});
  };
  Brush::Shape(c, loopLeft, {25, 20, 125, 110}, red, 5);
  Brush::Shape(c, loopRight, {150, 20, 125, 110}, red, 5);
  Brush::Shape(c, [](Canvas2D& k) { k.RoundedRect(124, 56, 52, 50, 16); }, {124, 56, 52, 50}, red, 5, true);
}

void TimerPanel(Canvas2D& c) {
  auto path = [](Canvas2D& k) { k.RoundedRect(10, 10, 740, 270, 60); };
  DropShadow(c, path, 14);
  Brush::Shape(c, path, {10, 10, 740, 270}, Color::Hex(0xfff3dc), kOutline);
  Brush::Flat(c, [](Canvas2D& k) { k.RoundedRect(150, 120, 560, 130, 40); }, Color::Hex(0xffe2ad), 0);
  // Stitches along the edge, a hand-made sign.
  c.BeginPath();
  c.RoundedRect(34, 34, 692, 222, 44);
  c.SetColor(Color::Hex(0xe0b77a));
  c.Stroke(4);
}

void Clock(Canvas2D& c) {
  Brush::Shape(c, [](Canvas2D& k) { k.Circle(70, 74, 58); }, {12, 16, 116, 116}, Color::Hex(0xff7043), kOutline);
  Brush::Flat(c, [](Canvas2D& k) { k.Circle(70, 74, 42); }, Color::White(), 4);
  c.BeginPath();
  c.MoveTo(70, 74);
  c.LineTo(70, 46);
  c.MoveTo(70, 74);
  c.LineTo(90, 84);
  c.SetColor(Brush::InkColor());
  c.Stroke(7);
  Brush::Flat(c, [](Canvas2D& k) { k.Circle(70, 74, 6); }, Brush::InkColor(), 0);
  Brush::Flat(c, [](Canvas2D& k) { k.RoundedRect(56, 4, 28, 16, 6); }, Color::Hex(0xff7043), 4);
}

void NoSignal(Canvas2D& c) {
  auto cloud = [](Canvas2D& k) {
    Brush::ClosedCurve(k, {70, 220}, {{10, 220, 10, 140, 70, 135}, {70, 70, 150, 50, 190, 95},
        {230, 40, 320, 70, 310, 140}, {360, 150, 350, 220, 300, 220}});
  };
  Brush::Shape(c, cloud, {15, 50, 340, 170}, Color::Hex(0xdde7f2), kOutline);
  // Arcs of radius 30, 58 and 86 around one centre, each a quarter circle facing straight up,
  // which is 270 degrees here.
  for (int i = 0; i < 3; ++i) {
    c.BeginPath();
    c.Arc(180, 200, 30 + 28.0f * static_cast<float>(i), 225, 315);
    c.SetColor(Color::Hex(0x7d8ca3));
    c.Stroke(14);
  }
  Brush::Flat(c, [](Canvas2D& k) { k.Circle(180, 196, 10); }, Color::Hex(0x7d8ca3), 0);
  Brush::Shape(c, [](Canvas2D& k) { k.Circle(290, 80, 46); }, {244, 34, 92, 92}, Color::Hex(0xe8413c), kOutline);
  Brush::Cross(c, {272, 62, 36, 36}, Color::White(), 12);
}

// The gradient runs from the plate's top at 8 to its bottom at 136. The outline is stroked last so
// that the fill and the shading do not cover its inner half.
void PrizeBadge(Canvas2D& c) {
  auto path = [](Canvas2D& k) { k.RoundedRect(8, 8, 284, 128, 64); };
  DropShadow(c, path, 10);
  c.BeginPath();
  path(c);
  c.SetLinearGradient({0, 8}, {0, 136}, {{0, Color::Hex(0xffe066)}, {1, Color::Hex(0xffa630)}});
  c.Fill();
  Brush::Shade(c, path, {8, 8, 284, 128}, Color::Hex(0xd9741c));
  c.BeginPath();
  path(c);
  c.SetColor(Brush::InkColor());
  c.Stroke(kOutline);
}

// The pill is off centre in its picture, with 60 units clear on the left and 10 on the right, so
// anything lined up with it must allow for that.
void MoneyPill(Canvas2D& c) {
  auto path = [](Canvas2D& k) { k.RoundedRect(60, 14, 330, 100, 50); };
  DropShadow(c, path, 8);
  Brush::Shape(c, path, {60, 14, 330, 100}, Color::Hex(0xfff3dc), kOutline);
  Brush::Flat(c, [](Canvas2D& k) { k.RoundedRect(110, 32, 262, 64, 32); }, Color::Hex(0xe9c997), 0);
}

// One drawing serves both kinds of row: `base` colours the plate and its lower band, `inner` the
// panel at the left. The panel comes last because the gloss strip crosses its place.
void ListRow(Canvas2D& c, Color base, Color inner) {
  auto path = [](Canvas2D& k) { k.RoundedRect(8, 8, 884, 130, 40); };
  DropShadow(c, path, 8);
  Brush::Flat(c, path, base, 0);
  // A soft band of shade along the bottom and a gloss along the top, kept flat for a wide plate.
  Brush::Flat(c, [](Canvas2D& k) { k.RoundedRect(8, 96, 884, 42, 20); }, Brush::Darker(base, 0.12f), 0);
  Brush::Flat(c, [](Canvas2D& k) { k.RoundedRect(40, 16, 820, 26, 13); }, Color::White().WithAlpha(0.45f), 0);
  c.BeginPath();
  path(c);
  c.SetColor(Brush::InkColor());
  c.Stroke(5);
  Brush::Flat(c, [](Canvas2D& k) { k.RoundedRect(26, 24, 110, 98, 30); }, inner, 0);
}

// The two ribbon strips mirror each other about x = 60 and end at y 60, behind the disc, whose top
// is at 48. Gold returns after its inner ring; the locked kind goes on to the padlock.
void Medal(Canvas2D& c, bool gold) {
  const Color ribbon = gold ? Color::Hex(0x3f8ee8) : Color::Hex(0x9aa0ae);
  Brush::Shape(c, [](Canvas2D& k) { k.Polygon(std::array<Vec2, 4>{{{30, 6}, {56, 6}, {70, 60}, {44, 60}}}); },
               {30, 6, 40, 54}, ribbon, 4);
  Brush::Shape(c, [](Canvas2D& k) { k.Polygon(std::array<Vec2, 4>{{{90, 6}, {64, 6}, {50, 60}, {76, 60}}}); },
               {50, 6, 40, 54}, Brush::Darker(ribbon, 0.15f), 4);
  const Color disc = gold ? Color::Hex(0xffc93c) : Color::Hex(0xc3c7cf);
  Brush::Shape(c, [](Canvas2D& k) { k.Circle(60, 86, 38); }, {22, 48, 76, 76}, disc, 5, gold);
  if (gold) {
    c.BeginPath();
    c.Circle(60, 86, 26);
    c.SetColor(Brush::Darker(disc, 0.2f));
    c.Stroke(4);
    return;
  }
  // Locked: a small padlock on the disc.
  c.BeginPath();
  c.Arc(60, 80, 12, 180, 360);
  c.SetColor(Brush::InkColor());
  c.Stroke(6);
  Brush::Flat(c, [](Canvas2D& k) { k.RoundedRect(44, 80, 32, 24, 6); }, Color::Hex(0x7d8390), 4);
}

void Crumb(Canvas2D& c) {
  Brush::Flat(c, [](Canvas2D& k) { k.Circle(20, 20, 15); }, Color::White(), 3);
  Brush::Flat(c, [](Canvas2D& k) { k.Circle(15, 15, 5); }, Color::White().WithAlpha(0.8f), 0);
}

void Confetti(Canvas2D& c, Color color) {
  Brush::Shape(c, [](Canvas2D& k) { k.RoundedRect(4, 4, 22, 38, 6); }, {4, 4, 22, 38}, color, 3, true);
}

}  // namespace

// The sizes must match the coordinates used inside the draw functions, which are not told their
// box. EnsureRegistered takes kSunburst as the sign that this whole set is present, so new looks
// belong in here.
void BonusLooks::Register(engine::TextureCache& cache) {
  Add(cache, kSunburst, {1100, 1100}, Sunburst);
  Add(cache, kFlowers, {1080, 200}, Flowers);
  Add(cache, kTimerPanel, {760, 300}, TimerPanel);
  Add(cache, kClock, {140, 140}, Clock);
  Add(cache, kNoSignal, {360, 260}, NoSignal);
  Add(cache, kWorm, {110, 260}, Worm);
  Add(cache, kRibbon, {300, 170}, Ribbon);
  Add(cache, kMound, {900, 260}, Mound);
  Add(cache, kPrizeBadge, {300, 150}, PrizeBadge);
  Add(cache, kMoneyPill, {400, 130}, MoneyPill);
  Add(cache, kListRow, {900, 150}, [](Canvas2D& c) { ListRow(c, Color::White(), Color::Hex(0xffe9c2)); });
  Add(cache, kListRowMine, {900, 150}, [](Canvas2D& c) { ListRow(c, Color::Hex(0xffe066), Color::Hex(0xffa630)); });
  Add(cache, kMedalLocked, {120, 130}, [](Canvas2D& c) { Medal(c, false); });
  Add(cache, kMedalGold, {120, 130}, [](Canvas2D& c) { Medal(c, true); });
  Add(cache, kCrumb, {40, 40}, Crumb);
  // Same order as the names in kConfetti: red, yellow, blue, green. The loop below pairs the two
  // arrays by index.
  const std::array<Color, 4> confetti{Color::Hex(0xff4d6d), Color::Hex(0xffd23f), Color::Hex(0x3fa7ff),
                                      Color::Hex(0x5ad35a)};
  for (size_t i = 0; i < confetti.size(); ++i)
    Add(cache, kConfetti[i], {30, 46}, [color = confetti[i]](Canvas2D& c) { Confetti(c, color); });
}

// Without a renderer this returns before anything is registered, so a later call can still do the
// work.
void BonusLooks::EnsureRegistered() {
  engine::RenderSystem* renderer = engine::Engine::Get().GetSystem<engine::RenderSystem>();
  if (renderer == nullptr) return;
  grainfall::ScreenLooks::EnsureRegistered();
  engine::TextureCache& cache = renderer->Looks();
  // The bird rig wears the world looks; the main scene may not have registered them yet.
  if (!cache.Has("bird/head")) RegisterLooks(cache);
  if (!cache.Has(kSunburst)) Register(cache);
}

}  // namespace art
