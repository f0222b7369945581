#include "art/football/FootballLooks.h"

#include <array>
#include <cmath>

#include "art/Brush.h"
#include "art/LookSet.h"

namespace art {

using engine::Canvas2D;
using engine::Color;
using engine::Vec2;

namespace {

/// The pitch is 14 × 13 world units drawn at 100 design units each, centred on the world's
/// origin: world y = 6.5 - design y / 100. The grass line the bird stands on (world -2.8) is
/// at design y 930.
constexpr float kPitchW = 1400, kPitchH = 1300;
constexpr float kGrassLine = 930;
constexpr float kMiddle = kPitchW / 2;

constexpr Color kSkyTop = Color::Hex(0x5ab8f5);
constexpr Color kSkyBottom = Color::Hex(0xc8ecff);
constexpr Color kGrass = Color::Hex(0x5cc44a);
constexpr Color kGrassDark = Color::Hex(0x49ab3b);
constexpr Color kStand = Color::Hex(0x4a5a8c);
constexpr Color kStandDark = Color::Hex(0x39466f);
constexpr Color kLine = Color::Hex(0xf4fff0);

void Sky(Canvas2D& c) {
  c.SetLinearGradient({0, 0}, {0, 700}, {{0, kSkyTop}, {1, kSkyBottom}});
  c.BeginPath();
  c.Rect(0, 0, kPitchW, 760);
  c.Fill();
  // Two soft clouds high up, out of the ball's way.
  for (auto [x, y, s] : std::array<std::array<float, 3>, 2>{{{420, 170, 1.0f}, {1010, 260, 0.8f}}}) {
    Brush::Flat(c, [=](Canvas2D& k) {
      k.Circle(x, y, 46 * s);
      k.Circle(x + 52 * s, y - 18 * s, 56 * s);
      k.Circle(x + 108 * s, y, 44 * s);
      k.RoundedRect(x - 40 * s, y, 190 * s, 44 * s, 22 * s);
    }, Color::Hex(0xffffff, 0.85f), 0);
  }
}

/// The stands behind the pitch: a dark band dotted with a colourful crowd, a roof and two
/// floodlights.
void Stands(Canvas2D& c) {
  auto stand = [](Canvas2D& k) {
    k.MoveTo(0, 560);
    k.LineTo(kPitchW, 560);
    k.LineTo(kPitchW, 800);
    k.LineTo(0, 800);
    k.ClosePath();
  };
  Brush::Shape(c, stand, {0, 560, kPitchW, 240}, kStand, 6);
  Brush::Flat(c, [](Canvas2D& k) { k.Rect(0, 530, kPitchW, 34); }, kStandDark, 6);
  const std::array<uint32_t, 6> shirts{0xff6f61, 0xffd23f, 0xffffff, 0x6fd0ff, 0xff9ad5, 0x9cff8f};
  int n = 0;
  for (float y = 600; y < 780; y += 36) {
    for (float x = 18 + std::fmod(y, 2 * 22); x < kPitchW; x += 44) {
      const Color shirt = Color::Hex(shirts[static_cast<size_t>(n++ % 6)]);
      c.BeginPath();
      c.Circle(x, y, 11);
      c.SetColor(Brush::Lighter(shirt, 0.1f).WithAlpha(0.8f));
      c.Fill();
      c.BeginPath();
      c.Circle(x, y - 15, 7);
      c.SetColor(Color::Hex(0xf4d2b0, 0.75f));
      c.Fill();
    }
  }
  // Advertising boards along the pitch.
  Brush::Flat(c, [](Canvas2D& k) { k.Rect(0, 800, kPitchW, 46); }, Color::Hex(0xffffff), 5);
  for (float x = 0; x < kPitchW; x += 280) {
    Brush::Flat(c, [x](Canvas2D& k) { k.RoundedRect(x + 30, 808, 220, 30, 12); },
                Color::Hex(static_cast<uint32_t>(x / 280) % 2 == 0 ? 0xff8a3d : 0x3d9bff), 0);
  }
  for (float x : {130.0f, 1270.0f}) {
    Brush::Line(c, [x](Canvas2D& k) {
      k.MoveTo(x, 560);
      k.LineTo(x, 330);
    }, Color::Hex(0x6a7080), 12);
    Brush::Shape(c, [x](Canvas2D& k) { k.RoundedRect(x - 70, 280, 140, 64, 14); }, {x - 70, 280, 140, 64},
                 Color::Hex(0xe8ecf4), 6);
    for (float dx : {-40.0f, 0.0f, 40.0f}) Brush::Glow(c, x + dx, 312, 30, Color::Hex(0xfffbd0, 0.9f));
  }
}

/// The grass, striped by the mower, with the halfway line and centre circle under the bird.
void Grass(Canvas2D& c) {
  c.SetLinearGradient({0, 846}, {0, kPitchH}, {{0, kGrass}, {1, Brush::Darker(kGrass, 0.12f)}});
  c.BeginPath();
  c.Rect(0, 846, kPitchW, kPitchH - 846);
  c.Fill();
  // Stripes widen towards the viewer.
  float y = 846;
  for (int i = 0; y < kPitchH; ++i) {
    const float h = 24 + static_cast<float>(i) * 14;
    if (i % 2 == 1) {
      c.BeginPath();
      c.Rect(0, y, kPitchW, h);
      c.SetColor(kGrassDark.WithAlpha(0.7f));
      c.Fill();
    }
    y += h;
  }
  // The centre circle seen low and flat, around the bird's feet.
  c.BeginPath();
  c.Ellipse(kMiddle, kGrassLine + 40, 330, 90);
  c.SetColor(kLine.WithAlpha(0.85f));
  c.Stroke(9);
  c.BeginPath();
  c.MoveTo(kMiddle - 14, 846);
  c.LineTo(kMiddle + 14, 846);
  c.LineTo(kMiddle + 40, kPitchH);
  c.LineTo(kMiddle - 40, kPitchH);
  c.ClosePath();
  c.SetColor(kLine.WithAlpha(0.85f));
  c.Fill();
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(0, 846);
    k.LineTo(kPitchW, 846);
  }, kLine, 8);
}

/// A small goal far off to the left, so the place reads as a football pitch at a glance.
void Goal(Canvas2D& c) {
  const float x = 380, y = 846, w = 170, h = 100;
  c.BeginPath();
  for (float gx = x; gx <= x + w; gx += 19) {
    c.MoveTo(gx, y - h);
    c.LineTo(gx + 14, y - 14);
  }
  for (float gy = y - h; gy <= y; gy += 18) {
    c.MoveTo(x, gy);
    c.LineTo(x + w, gy);
  }
  c.SetColor(Color::Hex(0xffffff, 0.45f));
  c.Stroke(3);
  Brush::Line(c, [=](Canvas2D& k) {
    k.MoveTo(x, y);
    k.LineTo(x, y - h);
    k.LineTo(x + w, y - h);
    k.LineTo(x + w, y);
  }, Color::Hex(0xffffff), 10);
}

void Pitch(Canvas2D& c) {
  Sky(c);
  Stands(c);
  Grass(c);
  Goal(c);
}

/// The classic ball: white with black pentagons, drawn on a 200-unit square. The pattern spins
/// with the ball; the shading above it does not.
void Ball(Canvas2D& c) {
  const float r = 92, cx = 100, cy = 100;
  Brush::Flat(c, [=](Canvas2D& k) { k.Circle(cx, cy, r); }, Color::Hex(0xffffff), 0);
  c.Save();
  c.BeginPath();
  c.Circle(cx, cy, r);
  c.Clip();
  auto pentagon = [](Canvas2D& k, float x, float y, float size, float turn) {
    std::array<Vec2, 5> p;
    for (int i = 0; i < 5; ++i) {
      const float a = (turn + static_cast<float>(i) * 72 - 90) * engine::kDeg2Rad;
      p[static_cast<size_t>(i)] = {x + size * std::cos(a), y + size * std::sin(a)};
    }
    k.Polygon(p);
  };
  const Color black = Color::Hex(0x2a2a36);
  Brush::Flat(c, [&](Canvas2D& k) { pentagon(k, cx, cy, 30, 0); }, black, 0);
  for (int i = 0; i < 5; ++i) {
    const float a = (static_cast<float>(i) * 72 - 90 + 36) * engine::kDeg2Rad;
    const float px = cx + 84 * std::cos(a), py = cy + 84 * std::sin(a);
    Brush::Flat(c, [&](Canvas2D& k) { pentagon(k, px, py, 30, 36 + static_cast<float>(i) * 72); }, black, 0);
    // Seams from the middle patch out to the outer ones.
    const float sa = (static_cast<float>(i) * 72 - 90) * engine::kDeg2Rad;
    Brush::Line(c, [&](Canvas2D& k) {
      k.MoveTo(cx + 30 * std::cos(sa), cy + 30 * std::sin(sa));
      k.LineTo(cx + 70 * std::cos(sa), cy + 70 * std::sin(sa));
    }, Color::Hex(0x9a9aa8), 4);
  }
  c.Restore();
}

/// Multiplied over the spinning ball: light from the upper left, a round shadow to the lower right.
void BallShade(Canvas2D& c) {
  c.BeginPath();
  c.Circle(100, 100, 92);
  c.SetRadialGradient({70, 66}, 20, {100, 100}, 100,
                      {{0, Color::Hex(0xffffff)}, {0.6f, Color::Hex(0xe6e8f2)}, {1, Color::Hex(0x8a8ca8)}});
  c.Fill();
}

/// The outline and gloss in front of everything: the ball stays round however it spins.
void BallRim(Canvas2D& c) {
  c.BeginPath();
  c.Ellipse(66, 58, 26, 16);
  c.SetColor(Color::Hex(0xffffff, 0.75f));
  c.Fill();
  c.BeginPath();
  c.Circle(100, 100, 92);
  c.SetColor(Brush::InkColor());
  c.Stroke(8);
}

void Shadow(Canvas2D& c) {
  c.BeginPath();
  c.Ellipse(80, 20, 78, 18);
  c.SetRadialGradient({80, 20}, 78, {{0, Color::Hex(0x1e3a18, 0.45f)}, {1, Color::Hex(0x1e3a18, 0)}});
  c.Fill();
}

/// The balance gauge: a bar green in the middle, yellow then red towards the ends where the ball
/// falls off, with a notch at the top of the arc.
void Gauge(Canvas2D& c) {
  auto bar = [](Canvas2D& k) { k.RoundedRect(30, 40, 620, 76, 38); };
  c.BeginPath();
  bar(c);
  c.SetLinearGradient({30, 0}, {650, 0}, {{0, Color::Hex(0xff5a4e)}, {0.22f, Color::Hex(0xffc43d)},
                                          {0.4f, Color::Hex(0x6ee05a)}, {0.6f, Color::Hex(0x6ee05a)},
                                          {0.78f, Color::Hex(0xffc43d)}, {1, Color::Hex(0xff5a4e)}});
  c.Fill();
  Brush::Shade(c, bar, {30, 40, 620, 76}, Color::Hex(0x2a1b2e, 0.25f), true);
  c.BeginPath();
  bar(c);
  c.SetColor(Brush::InkColor());
  c.Stroke(8);
  Brush::Flat(c, [](Canvas2D& k) {
    k.MoveTo(322, 14);
    k.LineTo(358, 14);
    k.LineTo(340, 40);
    k.ClosePath();
  }, Color::Hex(0xffffff), 5);
}

/// The gauge's marker: the ball in small, its shading laid over as a see-through shadow (on the
/// canvas there is no multiply pass).
void GaugeMarker(Canvas2D& c) {
  c.Save();
  c.Scale(96.0f / 200.0f, 96.0f / 200.0f);
  Ball(c);
  c.BeginPath();
  c.Circle(100, 100, 92);
  c.SetRadialGradient({70, 66}, 20, {100, 100}, 100,
                      {{0, Color::Hex(0x2a1b2e, 0)}, {0.6f, Color::Hex(0x2a1b2e, 0.08f)}, {1, Color::Hex(0x2a1b2e, 0.4f)}});
  c.Fill();
  BallRim(c);
  c.Restore();
}

}  // namespace

void FootballLooks::AddTo(LookSet& set) {
  set.World(kPitch, {kPitchW / 100, kPitchH / 100}, {kPitchW, kPitchH}, Pitch);
  set.World(kShadow, {0.8f, 0.2f}, {160, 40}, Shadow);
  set.World(kBall, {0.6f, 0.6f}, {200, 200}, Ball);
  set.World(kBallShade, {0.6f, 0.6f}, {200, 200}, BallShade);
  set.World(kBallRim, {0.6f, 0.6f}, {200, 200}, BallRim);
  set.Ui(kGauge, {680, 150}, Gauge);
  set.Ui(kGaugeMarker, {96, 96}, GaugeMarker);
}

}  // namespace art
