/*
 * Paints the parts of the durian and its bomb mechanism, from the spiky shell to the counter's
 * dial and hand, and registers them with a LookSet; the slices come from SliceSeedLooks. Each
 * function draws in the fixed coordinates of its own registered box, covering rough inner ends
 * with shapes painted later. SpikeRing serves both the whole and the burst shell, and DrawMark
 * reuses Hull and Bomb by moving and scaling the canvas around them.
 */
#include "art/DurianLooks.h"

#include <cmath>

#include "art/Brush.h"
#include "art/Palette.h"
#include "art/SliceSeedLooks.h"

namespace art {

using engine::Canvas2D;
using engine::Color;
using engine::Vec2;

namespace {

constexpr float kOutline = 4;
const Color kShell = Color::Hex(0x8cb83a);
const Color kShellDark = Color::Hex(0x5f8a26);

/// A ring of pointed spikes around (cx, cy) from radius `inner` out to `outer`.
void SpikeRing(Canvas2D& c, float cx, float cy, float inner, float outer, int count, float phase, Color color) {
  // Each spike gets an equal slot of the circle and its base fills 90% of it, leaving a small gap
  // to the next. With 28 spikes a slot is 12.9 degrees and a base 11.6. `phase` turns the ring by
  // a fraction of a slot.
  for (int i = 0; i < count; ++i) {
    const float a = (static_cast<float>(i) + phase) * 2 * engine::kPi / static_cast<float>(count);
    const float half = engine::kPi / static_cast<float>(count) * 0.9f;
    const Vec2 p[] = {{cx + std::cos(a - half) * inner, cy + std::sin(a - half) * inner},
                      {cx + std::cos(a) * outer, cy + std::sin(a) * outer},
                      {cx + std::cos(a + half) * inner, cy + std::sin(a + half) * inner}};
    Brush::Shape(c, [&p](Canvas2D& k) { k.Polygon(p); }, {cx - outer, cy - outer, outer * 2, outer * 2}, color, 3);
  }
}

void Hull(Canvas2D& c) {
  constexpr float cx = 140, cy = 140, r = 124;
  // The spikes start 6 inside the shell's radius, so the disc painted next hides their bases and
  // only 15 of each tip shows. At 139 from the centre they just fit the 280 box.
  SpikeRing(c, cx, cy, r - 6, 139, 28, 0, kShellDark);
  Brush::Shape(c, [](Canvas2D& k) { k.Circle(cx, cy, r); }, {cx - r, cy - r, r * 2, r * 2}, kShell, kOutline);
  // Little pyramids all over the shell, in rings.
  for (auto [ring, count] : {std::pair{100.0f, 22}, std::pair{74.0f, 16}}) {
    for (int i = 0; i < count; ++i) {
      // The ring's own radius supplies the turn, in slots: 0.74 of a slot (about 17 degrees) for
      // the inner ring, and one whole slot, which changes nothing, for the outer. The counts 22
      // and 16 keep the pyramids about 29 apart on both rings.
      const float a = (static_cast<float>(i) + ring * 0.01f) * 2 * engine::kPi / static_cast<float>(count);
      const float x = cx + std::cos(a) * ring, y = cy + std::sin(a) * ring;
      // The triangles are not turned with the angle: all point to the top of the picture.
      const float s = 10;
      const Vec2 p[] = {{x - s, y + s * 0.7f}, {x, y - s}, {x + s, y + s * 0.7f}};
      Brush::Flat(c, [&p](Canvas2D& k) { k.Polygon(p); }, Brush::Lighter(kShell, 0.25f), 2.5f);
    }
  }
  // Seams where the shell will split.
  Brush::Line(c, [](Canvas2D& k) {
    // Each MoveTo starts a separate seam in one path. They run from radius 56 to 118, short of the
    // shell's outline.
    for (int i = 0; i < 5; ++i) {
      const float a = static_cast<float>(i) * 72 * engine::kDeg2Rad + 0.3f;
      k.MoveTo(cx + std::cos(a) * 56, cy + std::sin(a) * 56);
      k.LineTo(cx + std::cos(a) * (r - 6), cy + std::sin(a) * (r - 6));
    }
  }, kShellDark, 4);
}

void BurstShell(Canvas2D& c) {
  // Five thick shell pieces fanned out behind the ring, their insides pale.
  constexpr float cx = 130, cy = 130;
  for (int i = 0; i < 5; ++i) {
    c.Save();
    c.Translate(cx, cy);
    c.Rotate(static_cast<float>(i) * 72 + 18);
    // Drawn around the shell's centre, pointing up, and turned into place by the rotation. The
    // curves stay inside their control points, so at its middle the piece spans radius 86 to about
    // 114, not 126.
    auto piece = [](Canvas2D& k) {
      k.MoveTo(-44, -80);
      k.CurveTo(-30, -126, 30, -126, 44, -80);
      k.CurveTo(26, -88, -26, -88, -44, -80);
      k.ClosePath();
    };
    // This ring is centred 40 out from the shell's centre and painted before the piece, so the
    // piece covers the spikes that fall under it.
    SpikeRing(c, 0, -40, 78, 92, 40, 0.25f, kShellDark);
    Brush::Shape(c, piece, {-44, -126, 88, 46}, kShell, kOutline);
    c.Restore();
  }
  // Painted last to hide the pieces' inner edges, which lie between radius 86 and 91.3, and the
  // spikes inside 92.
  Brush::Shape(c, [](Canvas2D& k) { k.Circle(cx, cy, 92); }, {cx - 92, cy - 92, 184, 184}, Color::Hex(0xf3e7b0), kOutline);
}

void Flesh(Canvas2D& c, const FruitPalette& p) {
  constexpr float cx = 100, cy = 100, r = 90;
  Brush::Shape(c, [](Canvas2D& k) { k.Circle(cx, cy, r); }, {cx - r, cy - r, r * 2, r * 2}, Color::Hex(0xf6eec0), kOutline);
  Brush::Line(c, [](Canvas2D& k) {
    for (int i = 0; i < 5; ++i) {
      const float a = static_cast<float>(i) * 72 * engine::kDeg2Rad;
      k.MoveTo(cx, cy);
      k.LineTo(cx + std::cos(a) * 70, cy + std::sin(a) * 70);
    }
  }, Brush::Darker(p.flesh, 0.1f).WithAlpha(0.5f), 5);
  // Covers the point where the five spokes meet, so they show only from radius 22 to 70.
  Brush::Shape(c, [](Canvas2D& k) { k.Circle(cx, cy, 22); }, {cx - 22, cy - 22, 44, 44}, Color::Hex(0xe8d890), 3);
}

void Detonator(Canvas2D& c, bool pressed) {
  // A metal plate with a push button; pressed, the button sits low and glows green.
  Brush::Shape(c, [](Canvas2D& k) { k.RoundedRect(10, 30, 80, 56, 16); }, {10, 30, 80, 56}, Color::Hex(0x8a93a6), kOutline);
  Brush::Flat(c, [](Canvas2D& k) {
    k.Circle(20, 40, 3);
    k.Circle(80, 40, 3);
    k.Circle(20, 76, 3);
    k.Circle(80, 76, 3);
  }, Color::Hex(0x5a6275), 0);
  const Color cap = pressed ? Color::Hex(0x58d34a) : Palette::BombRed();
  if (pressed) {
    Brush::Glow(c, 50, 52, 40, Color::Hex(0x9dff8a, 0.6f));
    Brush::Shape(c, [](Canvas2D& k) { k.Ellipse(50, 54, 26, 12); }, {24, 42, 52, 24}, cap, kOutline, true);
    // Leaving here skips the button's side wall. The raised button needs it under its top, whose
    // centre is 24 higher than the pressed one.
    return;
  }
  Brush::Flat(c, [](Canvas2D& k) { k.RoundedRect(24, 30, 52, 30, 12); }, Brush::Darker(cap, 0.35f), kOutline);
  Brush::Shape(c, [](Canvas2D& k) { k.Ellipse(50, 30, 26, 14); }, {24, 16, 52, 28}, cap, kOutline, true);
}

void Bomb(Canvas2D& c) {
  constexpr float cx = 80, cy = 92, r = 56;
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(80, 40);
    k.CurveTo(86, 22, 104, 20, 112, 12);
  }, Color::Hex(0x8a6a3a), 7);
  // The collar hides the fuse's root at (80, 40), and the casing painted next, reaching up to y
  // 36, hides the collar's lower part.
  Brush::Shape(c, [](Canvas2D& k) { k.RoundedRect(64, 28, 32, 18, 5); }, {64, 28, 32, 18}, Color::Hex(0x6a7080), kOutline);
  Brush::Shape(c, [](Canvas2D& k) { k.Circle(cx, cy, r); }, {cx - r, cy - r, r * 2, r * 2}, Color::Hex(0x3b3550), kOutline, true);
  Brush::Glow(c, 114, 12, 14, Color::Hex(0xffd04a));
  Brush::Flat(c, [](Canvas2D& k) { k.Circle(114, 12, 5); }, Color::Hex(0xfff3b0), 0);
  // A skull on the casing: this one is not to be eaten.
  Brush::Flat(c, [](Canvas2D& k) { k.Circle(80, 94, 18); }, Palette::Bone(), 3);
  Brush::Flat(c, [](Canvas2D& k) {
    k.Ellipse(73, 92, 5, 6);
    k.Ellipse(87, 92, 5, 6);
  }, Brush::InkColor(), 0);
}

void Dial(Canvas2D& c) {
  // A ring of 24 marks around the bomb; the hand sweeps it as the detonators go.
  constexpr float cx = 110, cy = 110;
  Brush::Line(c, [](Canvas2D& k) { k.Circle(cx, cy, 96); }, Brush::InkColor(), 16);
  // The same circle stroked thinner over the ink leaves (16 - 9) / 2 = 3.5 of dark rim on each
  // side.
  Brush::Line(c, [](Canvas2D& k) { k.Circle(cx, cy, 96); }, Color::Hex(0xffe7a0), 9);
  for (int i = 0; i < 24; ++i) {
    // 24 marks at 15 degrees close the circle; marks 0, 6, 12 and 18 fall on the quarters and are
    // red and thicker.
    const float a = static_cast<float>(i) * 15 * engine::kDeg2Rad;
    Brush::Line(c, [a](Canvas2D& k) {
      k.MoveTo(cx + std::cos(a) * 90, cy + std::sin(a) * 90);
      k.LineTo(cx + std::cos(a) * 102, cy + std::sin(a) * 102);
    }, i % 6 == 0 ? Palette::BombRed() : Brush::Darker(Color::Hex(0xffe7a0), 0.5f), i % 6 == 0 ? 5.0f : 3.0f);
  }
}

void Hand(Canvas2D& c) {
  Brush::Flat(c, [](Canvas2D& k) {
    const Vec2 p[] = {{12, 2}, {20, 20}, {4, 20}};
    k.Polygon(p);
    k.RoundedRect(9, 18, 6, 16, 3);
  }, Palette::BombRed(), 3);
}

void Shard(Canvas2D& c) {
  const Vec2 p[] = {{10, 50}, {30, 10}, {56, 16}, {50, 54}};
  Brush::Shape(c, [&p](Canvas2D& k) { k.Polygon(p); }, {10, 10, 46, 44}, kShell, 3);
  Brush::Flat(c, [](Canvas2D& k) {
    const Vec2 t[] = {{30, 10}, {34, 0}, {40, 13}};
    k.Polygon(t);
  }, kShellDark, 2);
}

}  // namespace

// The last Translate acts first on the drawing: it moves the part's centre to the origin, then it
// is scaled and put at (100, 104). The hull's tips reach 139 * 0.68 = 94.5, so the mark ends at y
// 198.5 of 200. The Restore between the parts keeps the bomb from inheriting the hull's scale.
void DurianLooks::DrawMark(Canvas2D& c) {
  c.Save();
  c.Translate(100, 104);
  c.Scale(0.68f, 0.68f);
  c.Translate(-140, -140);
  Hull(c);
  c.Restore();
  c.Save();
  c.Translate(100, 104);
  c.Scale(0.6f, 0.6f);
  c.Translate(-80, -92);
  Bomb(c);
  c.Restore();
}

void DurianLooks::AddTo(LookSet& set) {
  // The lambda for the flesh keeps a reference to this palette, so the palette has to outlive
  // every later draw of that look.
  const FruitPalette& p = Palette::Of("durian");
  SliceSeedLooks::AddTo(set, SliceColours{"durian", {Color::Hex(0x9bbf3a)}, p.seed, p.bad, Color::Hex(0xb9a860)});
  set.World("durian/middle", {1, 1}, {200, 200}, [&p](Canvas2D& c) { Flesh(c, p); });
  set.World("durian/hull", {1.4f, 1.4f}, {280, 280}, Hull);
  set.World("durian/back", {1.3f, 1.3f}, {260, 260}, BurstShell);
  set.World("durian/detonator", {0.34f, 0.34f}, {100, 100}, [](Canvas2D& c) { Detonator(c, false); });
  set.World("durian/detonator_pressed", {0.34f, 0.34f}, {100, 100}, [](Canvas2D& c) { Detonator(c, true); });
  set.World("durian/bomb", {0.8f, 0.8f}, {150, 150}, Bomb);
  set.World("durian/counter_dial", {1.1f, 1.1f}, {220, 220}, Dial);
  set.World("durian/counter_hand", {0.1f, 0.15f}, {24, 36}, Hand);
  set.World("durian/shard", {0.3f, 0.3f}, {60, 60}, Shard);
}

}  // namespace art
