/*
 * Paints the worms, insects and power-up backdrops and registers each drawing with a LookSet under
 * its name. The creatures use fixed coordinates inside the box given at registration, with y
 * growing downwards, while the fx backdrops lay themselves out from the canvas size. Later Brush
 * calls cover earlier ones, so the order of the calls inside a function is part of the picture.
 */
#include "art/CreatureLooks.h"

#include <array>
#include <cmath>

#include "art/Brush.h"
#include "art/Palette.h"

namespace art {

using engine::Canvas2D;
using engine::Color;

namespace {

constexpr float kOutline = 4.5f;

// The tail is painted first and the head last, so each part overlaps the one below it. The lowest
// segment ends at 128 + 22 = 150, the bottom of the registered box.
void Worm(Canvas2D& c, bool gold) {
  Color body = gold ? Palette::Gold() : Palette::WormPink();
  if (gold) Brush::Glow(c, 50, 60, 56, Color::Hex(0xfff0a0, 0.6f));
  // Three fat segments rising from the bottom, then the head.
  for (auto [x, y, r] : {std::array{52.0f, 128.0f, 22.0f}, std::array{46.0f, 100.0f, 23.0f},
                         std::array{50.0f, 72.0f, 24.0f}}) {
    Brush::Shape(c, [=](Canvas2D& k) { k.Circle(x, y, r); }, {x - r, y - r, r * 2, r * 2}, body, kOutline);
  }
  auto head = [](Canvas2D& k) { k.Ellipse(52, 40, 32, 29); };
  // The box is the ellipse's bounds as x, y, width, height: 52 - 32 = 20, 40 - 29 = 11, 64 by 58.
  // Keep both in step.
  Brush::Shape(c, head, {20, 11, 64, 58}, body, kOutline, true);
  for (float x : {40.0f, 64.0f}) {
    Brush::Flat(c, [x](Canvas2D& k) { k.Ellipse(x, 36, 8, 10); }, Color::White(), 3);
    Brush::Flat(c, [x](Canvas2D& k) { k.Circle(x + 2, 38, 4.5f); }, Brush::InkColor(), 0);
  }
  // A cheeky grin with a tongue.
  Brush::Line(c, [](Canvas2D& k) { k.Arc(52, 48, 12, 15, 165); }, Brush::InkColor(), 4);
  Brush::Flat(c, [](Canvas2D& k) { k.Ellipse(58, 60, 5, 4); }, Color::Hex(0xe8345a), 2);
  Brush::Glow(c, 28, 50, 9, Color::Hex(0xff5a7a, 0.6f));
  Brush::Glow(c, 78, 50, 9, Color::Hex(0xff5a7a, 0.6f));
}

void Hole(Canvas2D& c) {
  Brush::Flat(c, [](Canvas2D& k) { k.Ellipse(50, 20, 42, 14); }, Color::Hex(0x2a1b2e), 3);
  // Sits 4 lower than the outer ellipse, so the lighter rim is 10 deep at the back (y 6 to 16) but
  // only 2 at the front (32 to 34).
  Brush::Flat(c, [](Canvas2D& k) { k.Ellipse(50, 24, 34, 8); }, Color::Hex(0x140c18), 0);
}

void Ladybird(Canvas2D& c) {
  auto shell = [](Canvas2D& k) { k.Circle(50, 56, 38); };
  Brush::Flat(c, [](Canvas2D& k) { k.Ellipse(50, 20, 22, 18); }, Color::Hex(0x34304a), kOutline);
  for (float x : {42.0f, 58.0f}) Brush::Flat(c, [x](Canvas2D& k) { k.Circle(x, 16, 5); }, Color::White(), 2);
  Brush::Shape(c, shell, {12, 18, 76, 76}, Color::Hex(0xff5a3a), kOutline, true);
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(50, 22);
    k.LineTo(50, 92);
  }, Brush::InkColor(), 4);
  Brush::Flat(c, [](Canvas2D& k) {
    k.Circle(34, 46, 7);
    k.Circle(66, 46, 7);
    k.Circle(32, 72, 6);
    k.Circle(68, 72, 6);
  }, Color::Hex(0x34304a), 0);
}

void Wasp(Canvas2D& c) {
  auto body = [](Canvas2D& k) { k.Ellipse(50, 60, 30, 38); };
  Brush::Shape(c, body, {20, 22, 60, 76}, Color::Hex(0xffc629), kOutline);
  // The stripes run from x 10 to 90, wider than the body's 20 to 80, and the clip trims them to
  // its curve. Restore has to come before the stinger and head, which lie partly outside the body.
  c.Save();
  c.BeginPath();
  body(c);
  c.Clip();
  for (float y : {44.0f, 66.0f, 88.0f}) Brush::Flat(c, [y](Canvas2D& k) { k.Rect(10, y, 80, 10); }, Color::Hex(0x2a1b2e), 0);
  c.Restore();
  // Stinger, angry head.
  Brush::Flat(c, [](Canvas2D& k) {
    Brush::Polygon(k, {{44, 96}, {50, 114}, {56, 96}});
  }, Color::Hex(0x2a1b2e), 2);
  Brush::Shape(c, [](Canvas2D& k) { k.Circle(50, 22, 17); }, {33, 5, 34, 34}, Color::Hex(0x34304a), kOutline);
  for (float x : {43.0f, 57.0f}) Brush::Flat(c, [x](Canvas2D& k) { k.Circle(x, 22, 4.5f); }, Color::Hex(0xff4a4a), 0);
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(37, 14);
    k.LineTo(47, 18);
    k.MoveTo(63, 14);
    k.LineTo(53, 18);
  }, Color::Hex(0xffc629), 3);
}

void InsectWing(Canvas2D& c) {
  Brush::Flat(c, [](Canvas2D& k) { k.Ellipse(50, 30, 44, 24); }, Color{0.9f, 0.97f, 1.0f, 0.7f}, 3.5f);
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(12, 30);
    k.LineTo(88, 28);
  }, Color{0.6f, 0.7f, 0.85f, 0.8f}, 2);
}

void Space(Canvas2D& c) {
  engine::Vec2 s = c.Size();
  c.SetLinearGradient({0, 0}, {0, s.y}, {{0, Color::Hex(0x1a1440, 0.92f)}, {1, Color::Hex(0x3a2a78, 0.75f)}});
  c.Paint();
  Brush::Glow(c, s.x * 0.7f, s.y * 0.3f, s.x * 0.5f, Color::Hex(0x8a5ae8, 0.35f));
  // A fixed seed puts the stars in the same places on every draw. Each coordinate takes one step
  // of the generator, whose 32-bit wrap-around is intended, and drops the weak low 8 bits. The
  // first step gives 3429651764, shifted 13397077, so x is 0.077 of the width.
  uint32_t seed = 7;
  for (int i = 0; i < 60; ++i) {
    seed = seed * 1103515245u + 12345u;
    float x = static_cast<float>((seed >> 8) % 1000) / 1000 * s.x;
    seed = seed * 1103515245u + 12345u;
    float y = static_cast<float>((seed >> 8) % 1000) / 1000 * s.y;
    float r = (i % 7 == 0) ? 4.0f : 1.8f;
    Brush::Glow(c, x, y, r * 3, Color::Hex(0xfff8d0, 0.6f));
    Brush::Flat(c, [x, y, r](Canvas2D& k) { k.Circle(x, y, r); }, Color::White(), 0);
  }
}

void ColorOverlay(Canvas2D& c) {
  engine::Vec2 s = c.Size();
  // A rainbow rim glowing in from the screen's edges, clear in the middle.
  const std::array<uint32_t, 6> colors = {0xff4a5a, 0xff9a2e, 0xffe04a, 0x5fd34a, 0x3fa9f5, 0xa45cf0};
  for (size_t i = 0; i < colors.size(); ++i) {
    // Rings step by 7 but are 8 wide, so neighbours overlap by 1 and leave no gap. The first
    // covers 0 to 8 from the edge, the sixth 35 to 43.
    float inset = static_cast<float>(i) * 7;
    Brush::Line(c, [s, inset](Canvas2D& k) { k.RoundedRect(inset + 4, inset + 4, s.x - inset * 2 - 8, s.y - inset * 2 - 8, 60); },
                Color::Hex(colors[i], 0.55f), 8);
  }
}

void UfoBeam(Canvas2D& c) {
  engine::Vec2 s = c.Size();
  // The gradient must be set before the fill that uses it; its alpha falls to 0 at the bottom, so
  // the beam has no hard lower end.
  c.SetLinearGradient({0, 0}, {0, s.y}, {{0, Color::Hex(0xb8ffb0, 0.8f)}, {1, Color::Hex(0x7ee05a, 0)}});
  c.BeginPath();
  Brush::Polygon(c, {{s.x * 0.38f, 0}, {s.x * 0.62f, 0}, {s.x, s.y}, {0, s.y}});
  c.Fill();
}

}  // namespace

// World size and drawing box share one aspect ratio per look, or circles would come out as ovals:
// the worm has 0.3 / 100 = 0.45 / 150 = 0.003 world units per drawing unit.
void CreatureLooks::AddTo(LookSet& set) {
  set.World("creatures/worm", {0.3f, 0.45f}, {100, 150}, [](Canvas2D& c) { Worm(c, false); });
  set.World("creatures/worm_gold", {0.3f, 0.45f}, {100, 150}, [](Canvas2D& c) { Worm(c, true); });
  set.World("creatures/worm_hole", {0.3f, 0.12f}, {100, 40}, Hole);
  set.World("creatures/insect_good", {0.5f, 0.5f}, {100, 100}, Ladybird);
  set.World("creatures/insect_bad", {0.5f, 0.6f}, {100, 120}, Wasp);
  set.World("creatures/insect_wing", {0.4f, 0.24f}, {100, 60}, InsectWing);
  set.World("fx/space", {9.4f, 16.0f}, {470, 800}, Space);  // over the whole view of a tall phone, the camera pushed
  set.World("fx/color_overlay", {6.0f, 10.4f}, {300, 520}, ColorOverlay);
  set.World("fx/ufo_beam", {0.6f, 2.0f}, {60, 200}, UfoBeam);
}

}  // namespace art
