/*
 * Paints the fog, screen fade, explosions, puffs, particles and flying fruit pieces, and registers
 * them with a LookSet. Many functions take their measures from the canvas size, so one drawing can
 * serve several looks, as Haze, Explosion and Puff do with a different density, outline or colour.
 * Others, such as Debris and Leaf, use fixed coordinates that fit only their registered box.
 */
#include "art/EffectLooks.h"

#include <array>
#include <cmath>

#include "art/Brush.h"
#include "art/Palette.h"

namespace art {

using engine::Canvas2D;
using engine::Color;
using engine::Vec2;

namespace {

void Haze(Canvas2D& c, Vec2 size, float density) {
  // Overlapping soft blobs of blue-grey mist, thicker towards the bottom.
  const std::array<std::array<float, 3>, 9> blobs = {{{0.2f, 0.15f, 0.3f}, {0.7f, 0.25f, 0.35f},
                                                      {0.4f, 0.4f, 0.4f}, {0.9f, 0.5f, 0.3f},
                                                      {0.1f, 0.6f, 0.35f}, {0.55f, 0.7f, 0.45f},
                                                      {0.25f, 0.88f, 0.4f}, {0.8f, 0.85f, 0.4f},
                                                      {0.5f, 1.0f, 0.5f}}};
  for (const auto& b : blobs) {
    // A blob holds x, y and radius as fractions, the radius measured against half the longer side:
    // on the 310 by 530 fog, 0.3 gives 79.5. Alpha rises from half the density at the top to all
    // of it at the bottom.
    float r = b[2] * std::max(size.x, size.y) * 0.5f;
    Brush::Glow(c, b[0] * size.x, b[1] * size.y, r, Palette::Fog().WithAlpha(density * (0.5f + b[1] * 0.5f)));
  }
}

void Fade(Canvas2D& c) {
  Vec2 s = c.Size();
  // The radius reaches beyond the corners: at 1080 by 1920 it is 1440, while the farthest corner
  // is about 1186 from the centre, so the darkest colour is never quite reached on screen.
  c.SetRadialGradient({s.x * 0.5f, s.y * 0.45f}, s.y * 0.75f,
                      {{0, Color::Hex(0x2c2440)}, {1, Color::Hex(0x140f20)}});
  c.Paint();
}

void Explosion(Canvas2D& c, float scale) {
  Vec2 s = c.Size();
  // The radius comes from the width alone, so the box should be square. `scale` only thickens the
  // outline; it does not enlarge the burst.
  float cx = s.x * 0.5f, cy = s.y * 0.5f, r = s.x * 0.46f;
  Brush::Glow(c, cx, cy, r, Color::Hex(0xffb020, 0.6f));
  Brush::Shape(c, [=](Canvas2D& k) { Brush::StarPath(k, cx, cy, 12, r * 0.92f, r * 0.62f); }, {cx - r, cy - r, r * 2, r * 2},
               Color::Hex(0xff6a1a), 4 * scale);
  // Ten points against the outer star's twelve keep most of the tips from lining up.
  Brush::Flat(c, [=](Canvas2D& k) { Brush::StarPath(k, cx, cy, 10, r * 0.7f, r * 0.45f); }, Color::Hex(0xffc23a), 0);
  Brush::Flat(c, [=](Canvas2D& k) { k.Circle(cx, cy, r * 0.34f); }, Color::Hex(0xfff6c0), 0);
}

void Flash(Canvas2D& c) {
  Vec2 s = c.Size();
  float cx = s.x * 0.5f, cy = s.y * 0.5f, r = s.x * 0.48f;
  Brush::Glow(c, cx, cy, r, Palette::Laser().WithAlpha(0.8f));
  Brush::Flat(c, [=](Canvas2D& k) { Brush::StarPath(k, cx, cy, 4, r * 0.95f, r * 0.18f); }, Color::White(), 0);
  // At 0.22 of the radius the disc covers the star's waist at 0.18, so the four rays seem to leave
  // a round core.
  Brush::Flat(c, [=](Canvas2D& k) { k.Circle(cx, cy, r * 0.22f); }, Color::Hex(0xe0fcff), 0);
}

void Puff(Canvas2D& c, Color color) {
  Vec2 s = c.Size();
  auto puff = [s](Canvas2D& k) {
    k.Circle(s.x * 0.35f, s.y * 0.55f, s.x * 0.26f);
    k.Circle(s.x * 0.6f, s.y * 0.4f, s.x * 0.3f);
    k.Circle(s.x * 0.68f, s.y * 0.64f, s.x * 0.22f);
  };
  // Outline the union of the blobs: a thick ink stroke first, the fill over it.
  Brush::Line(c, puff, Brush::InkColor(), s.x * 0.08f);
  // The fill covers the inner half of the stroke and the arcs where the circles cross, leaving an
  // outline of 4 on a 100 box. Its own outline is 0, since stroking here would bring those arcs
  // back.
  Brush::Shape(c, puff, {s.x * 0.1f, s.y * 0.1f, s.x * 0.8f, s.y * 0.76f}, color, 0);
}

void Spark(Canvas2D& c) {
  Vec2 s = c.Size();
  Brush::Glow(c, s.x / 2, s.y / 2, s.x / 2, Color::Hex(0xfff08a, 0.8f));
  Brush::Flat(c, [s](Canvas2D& k) { Brush::StarPath(k, s.x / 2, s.y / 2, 4, s.x * 0.45f, s.x * 0.12f); }, Color::White(), 0);
}

void Debris(Canvas2D& c, const FruitPalette& p) {
  // A wedge of fruit: skin on the outside, flesh inside, a seed or two.
  auto chunk = [](Canvas2D& k) {
    k.MoveTo(10, 70);
    k.CurveTo(14, 30, 50, 8, 90, 14);
    k.LineTo(70, 90);
    k.ClosePath();
  };
  Brush::Shape(c, chunk, {10, 8, 80, 82}, p.flesh, 4);
  // Follows the wedge's curved side about 2 further in, so the skin lies along that edge and
  // leaves the two straight cuts bare.
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(12, 66);
    k.CurveTo(16, 30, 50, 10, 88, 16);
  }, p.shapeNear, 7);
  Brush::Flat(c, [](Canvas2D& k) { k.Ellipse(52, 50, 8, 11); }, p.seed, 3);
}

void Leaf(Canvas2D& c, Color color) {
  auto leaf = [](Canvas2D& k) {
    // Two curves, out to the tip at (92, 20) and back; the second has to end on the starting point
    // (8, 50) to close the leaf.
    Brush::ClosedCurve(k, {8, 50}, {{30, 10, 70, 8, 92, 20}, {80, 60, 40, 80, 8, 50}});
  };
  Brush::Shape(c, leaf, {8, 10, 84, 66}, color, 4);
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(10, 50);
    k.CurveTo(40, 40, 70, 28, 90, 20);
  }, Brush::Darker(color, 0.3f), 2.5f);
}

/// A bird's three-toed print pressed into the ground, toes pointing along +x (where the bird runs).
void Footprint(Canvas2D& c) {
  const Vec2 s = c.Size();
  const float heelX = s.x * 0.34f, midY = s.y * 0.5f;
  // All four strokes start at the heel: three toes forward and a short one backwards. On the 80
  // box the heel is at x 27.2, the middle toe ends at 68.8 and the back one at 11.2.
  Brush::Line(c, [=](Canvas2D& k) {
    k.MoveTo(heelX, midY);
    k.LineTo(s.x * 0.86f, midY);
    k.MoveTo(heelX, midY);
    k.LineTo(s.x * 0.74f, s.y * 0.2f);
    k.MoveTo(heelX, midY);
    k.LineTo(s.x * 0.74f, s.y * 0.8f);
    k.MoveTo(heelX, midY);
    k.LineTo(s.x * 0.14f, midY);
  }, Color::Hex(0x6b4a2a, 0.55f), s.x * 0.1f);
}

/// A soft halo with an empty middle: it lights the rim around a seed and leaves the seed itself
/// to be seen.
void AimRing(Canvas2D& c) {
  Vec2 s = c.Size();
  float cx = s.x * 0.5f, cy = s.y * 0.5f, r = s.x * 0.5f;
  Color warm = Color::Hex(0xffd95a);
  // On the 120 box the halo is clear up to radius 30, brightest at 42 and gone at 60, so the
  // circle filled below shows no edge. The thin line at 0.68 of the radius sits just inside the
  // brightest part.
  c.SetRadialGradient({cx, cy}, r, {{0, warm.WithAlpha(0)}, {0.5f, warm.WithAlpha(0)}, {0.7f, warm.WithAlpha(0.55f)},
                                    {0.84f, warm.WithAlpha(0.2f)}, {1, warm.WithAlpha(0)}});
  c.BeginPath();
  c.Circle(cx, cy, r);
  c.Fill();
  Brush::Line(c, [=](Canvas2D& k) { k.Arc(cx, cy, r * 0.68f, 0, 360); }, Color::Hex(0xfff6d0, 0.55f), s.x * 0.02f);
}

/// The small cloud of a strike that reached nothing: a ring of air puffed out from the beak.
void MissPuff(Canvas2D& c) {
  Vec2 s = c.Size();
  float cx = s.x * 0.5f, cy = s.y * 0.5f;
  auto rays = [=](Canvas2D& k) {
    // Six rays 60 degrees apart, starting at 0.2 of the size so that the middle stays empty.
    for (int i = 0; i < 6; ++i) {
      const float a = static_cast<float>(i) * engine::kPi / 3;
      k.MoveTo(cx + std::cos(a) * s.x * 0.2f, cy + std::sin(a) * s.y * 0.2f);
      k.LineTo(cx + std::cos(a) * s.x * 0.42f, cy + std::sin(a) * s.y * 0.42f);
    }
  };
  // Inked like every other shape, so the puff reads over light fruit as well as dark.
  Brush::Line(c, rays, Brush::InkColor(), s.x * 0.12f);
  // Half as wide as the ink beneath it, which leaves 3 of dark edge on each side on a 100 box.
  Brush::Line(c, rays, Color::White(), s.x * 0.06f);
}

}  // namespace

void EffectLooks::AddTo(LookSet& set) {
  set.World("fx/footprint", {0.26f, 0.26f}, {80, 80}, Footprint);
  set.World("fx/fog", {6.2f, 10.6f}, {310, 530}, [](Canvas2D& c) { Haze(c, c.Size(), 0.55f); });
  set.World("fx/fog_bird", {2.6f, 2.6f}, {130, 130}, [](Canvas2D& c) { Haze(c, c.Size(), 0.5f); });
  set.Ui("fx/fade", {1080, 1920}, Fade);
  // The flag goes to the look added last, so no other look may be registered between the fade and
  // this line. It relies on Fade painting the whole canvas.
  set.Looks().back().art.opaque = true;  // covers the whole screen: baked at its size and copied
  set.World("fx/explosion_big", {4.0f, 4.0f}, {200, 200}, [](Canvas2D& c) { Explosion(c, 1); });
  set.World("fx/boom", {1.4f, 1.4f}, {140, 140}, [](Canvas2D& c) { Explosion(c, 1.2f); });
  set.World("fx/flash", {0.8f, 0.8f}, {100, 100}, Flash);
  set.World("fx/smoke", {0.7f, 0.7f}, {100, 100}, [](Canvas2D& c) { Puff(c, Color::Hex(0xd8d2e0)); });
  set.World("fx/dust", {0.5f, 0.5f}, {100, 100}, [](Canvas2D& c) { Puff(c, Color::Hex(0xf0dcb0)); });
  set.World("fx/spark", {0.25f, 0.25f}, {60, 60}, Spark);
  set.World("fx/aim_glow", {1.0f, 1.0f}, {120, 120}, AimRing);
  set.World("fx/miss_puff", {0.6f, 0.6f}, {100, 100}, MissPuff);
  set.World("fx/crumb", {0.12f, 0.12f}, {40, 40}, [](Canvas2D& c) {
    Brush::Shape(c, [](Canvas2D& k) { k.Circle(20, 20, 15); }, {5, 5, 30, 30}, Palette::Of("corn").seed, 3);
  });
  // Each lambda keeps a reference to its palette entry, not a copy, so the entries must stay in
  // place for as long as the looks can be drawn. A fruit added to the palette gets its debris look
  // here without further code.
  for (const FruitPalette& p : Palette::Fruits()) {
    set.World("fx/debris_" + p.fruit, {0.45f, 0.45f}, {100, 100}, [&p](Canvas2D& c) { Debris(c, p); });
  }
  set.World("fx/leaf", {0.45f, 0.36f}, {100, 80}, [](Canvas2D& c) { Leaf(c, Color::Hex(0x6cbf4a)); });
}

}  // namespace art
