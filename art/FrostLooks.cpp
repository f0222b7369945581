#include "art/FrostLooks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "art/Brush.h"
#include "art/Palette.h"

namespace art {

using engine::Canvas2D;
using engine::Color;
using engine::Vec2;

namespace {

constexpr float kOutline = 4;
constexpr float kHalf = FrostLooks::kWidth / 2;

// The side bands are alike wherever two pieces meet: a crust this deep with a scalloped inner
// edge meeting the screen's edge at cusps, and a cold glow fading out this far in.
constexpr float kSideCrust = 26;
constexpr float kSideBulge = 9;
constexpr float kSideScallop = 56;
constexpr float kSideGlow = 64;
// The glow round a corner: only as far as its crystals reach, since every pixel of it is drawn.
constexpr float kCornerGlow = 300;

Color GlowColor(float alpha) { return Color::Hex(0xd6f2ff, alpha); }
Color CrustColor() { return Color::Hex(0xeefbff); }
Color CrustRim() { return Color::Hex(0xb4e4fa); }
Color IceBody() { return Color::Hex(0xbdeeff); }
Color IceLit() { return Color::Hex(0xf2fcff); }
Color IceShade() { return Color::Lerp(Palette::Ice(), Color::Hex(0x6cc4ee), 0.5f); }

/// A small fixed sequence of numbers in [0, 1), so that each corner grows its own frost and
/// every bake of it is the same.
class Jitter {
 public:
  explicit Jitter(unsigned seed) : state_(seed * 2654435761u + 12345u) {}
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>((state_ >> 8) & 0xffff) / 65536.0f;
  }
  /// A value spread by ±`spread` (a fraction) around `value`.
  float Around(float value, float spread) { return value * (1 + spread * (2 * Next() - 1)); }

 private:
  unsigned state_;
};

/// What makes one corner of the frost its own; corner-local units: u runs along the top (or
/// bottom) edge away from the corner, v along the side away from it.
struct Shard {
  Vec2 base;
  float degrees;  ///< from the u axis towards the v axis
  float length, width;
};

struct CornerStyle {
  unsigned seed;
  float edgeCrust;          ///< crust depth of the top or bottom edge
  float edgeBulge;          ///< how much further each of its scallops reaches
  float edgeGlow;           ///< how far its glow reaches in
  Vec2 mound;               ///< where the corner's crust mound meets the edge (u) and the side (v)
  std::vector<Shard> shards;
  bool icicles;             ///< hanging from a top edge
  Vec2 snowflake;
  float snowflakeRadius;
  std::vector<Vec2> sparkles;
  std::vector<std::array<float, 3>> ferns;  ///< u, v of the root and the direction in degrees
};

/// Adds scallops through the points: each bulges away from the corner (the origin) by `bulge`,
/// a little more or less at random, and the edge meets the previous one at a cusp on each point.
void Scallops(Canvas2D& k, const std::vector<Vec2>& points, float bulge, Jitter& jitter) {
  for (size_t i = 1; i < points.size(); ++i) {
    const Vec2 a = points[i - 1], b = points[i];
    const Vec2 mid = (a + b) * 0.5f;
    Vec2 normal{-(b.y - a.y), b.x - a.x};
    const float length = std::sqrt(normal.x * normal.x + normal.y * normal.y);
    if (length <= 0) continue;
    normal = normal / length;
    if (normal.x * mid.x + normal.y * mid.y < 0) normal = normal * -1.0f;
    const Vec2 control = mid + normal * (2 * jitter.Around(bulge, 0.35f));
    k.QuadTo(control.x, control.y, b.x, b.y);
  }
}

/// Points from `from` to `to` about `spacing` apart, the inner ones nudged along the way.
void AddRun(std::vector<Vec2>& points, Vec2 from, Vec2 to, float spacing, Jitter& jitter) {
  const Vec2 d = to - from;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  const int steps = std::max(1, static_cast<int>(std::lround(length / spacing)));
  for (int i = 1; i <= steps; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(steps);
    if (i < steps) t += (jitter.Next() - 0.5f) * 0.3f / static_cast<float>(steps);
    points.push_back(from + d * t);
  }
}

/// The crust's inner edge from the side (where it leaves the piece) round the corner's mound
/// to the middle of the edge, as a closed shape with the screen's rim outside the piece.
void CrustPath(Canvas2D& k, const CornerStyle& s) {
  Jitter jitter(s.seed);
  std::vector<Vec2> side{{kSideCrust, FrostLooks::kEdgeHeight}};
  AddRun(side, side.back(), {kSideCrust, s.mound.y}, kSideScallop, jitter);
  std::vector<Vec2> mound{side.back()};
  constexpr int kMoundSteps = 6;
  for (int i = 1; i <= kMoundSteps; ++i) {
    // A concave sweep: the mound swells into the corner, not out towards the middle.
    const float phi = (1 - static_cast<float>(i) / kMoundSteps) * engine::kPi / 2;
    const float c = std::pow(std::cos(phi), 3.0f), sn = std::pow(std::sin(phi), 3.0f);
    mound.push_back({kSideCrust + (s.mound.x - kSideCrust) * c, s.edgeCrust + (s.mound.y - s.edgeCrust) * sn});
  }
  std::vector<Vec2> edge{mound.back()};
  AddRun(edge, edge.back(), {kHalf, s.edgeCrust}, 60, jitter);

  k.MoveTo(-20, FrostLooks::kEdgeHeight + 20);
  k.LineTo(kSideCrust, FrostLooks::kEdgeHeight + 20);
  k.LineTo(side.front().x, side.front().y);
  Scallops(k, side, kSideBulge, jitter);
  Scallops(k, mound, 20, jitter);
  Scallops(k, edge, s.edgeBulge, jitter);
  k.LineTo(kHalf + 20, s.edgeCrust);
  k.LineTo(kHalf + 20, -20);
  k.LineTo(-20, -20);
  k.ClosePath();
}

/// The ice itself: an opaque crust, a bluer rim along its inner edge, a dark outline.
void Crust(Canvas2D& c, const CornerStyle& s) {
  auto path = [&s](Canvas2D& k) { CrustPath(k, s); };
  Brush::Line(c, path, Brush::InkColor(), kOutline * 2);
  Brush::Flat(c, path, CrustColor(), 0);
  c.Save();
  c.BeginPath();
  path(c);
  c.Clip();
  Brush::Line(c, path, CrustRim(), 26);
  Brush::Line(c, path, Color::White(), 6);
  c.Restore();
}

/// The cold glow the frost casts inwards, strongest in the corner.
void Glows(Canvas2D& c, const CornerStyle& s) {
  c.SetRadialGradient({0, 0}, kCornerGlow, {{0, GlowColor(0.75f)}, {0.5f, GlowColor(0.35f)}, {1, GlowColor(0)}});
  c.BeginPath();
  c.Rect(0, 0, kCornerGlow, kCornerGlow);
  c.Fill();
  c.SetLinearGradient({0, 0}, {0, s.edgeGlow}, {{0, GlowColor(0.7f)}, {0.4f, GlowColor(0.3f)}, {1, GlowColor(0)}});
  c.BeginPath();
  c.Rect(0, 0, kHalf, s.edgeGlow);
  c.Fill();
  c.SetLinearGradient({0, 0}, {kSideGlow, 0}, {{0, GlowColor(0.7f)}, {0.4f, GlowColor(0.3f)}, {1, GlowColor(0)}});
  c.BeginPath();
  c.Rect(0, 0, kSideGlow, FrostLooks::kEdgeHeight);
  c.Fill();
}

/// A crystal of ice growing out of the crust: a long pointed prism with a lit and a shaded facet.
void DrawShard(Canvas2D& c, const Shard& shard) {
  const float a = shard.degrees * engine::kDeg2Rad;
  const Vec2 d{std::cos(a), std::sin(a)}, n{-std::sin(a), std::cos(a)};
  const Vec2 b = shard.base, tip = b + d * shard.length, shoulder = b + d * (shard.length * 0.72f);
  const float w = shard.width * 0.5f;
  const std::array<Vec2, 5> outline = {b - n * (w * 0.85f), shoulder - n * w, tip, shoulder + n * w, b + n * (w * 0.85f)};
  const std::array<Vec2, 4> lit = {b - n * (w * 0.85f), shoulder - n * w, tip, b};
  const std::array<Vec2, 4> shaded = {b, tip, shoulder + n * w, b + n * (w * 0.85f)};
  Brush::Flat(c, [&](Canvas2D& k) { k.Polygon(outline); }, IceBody(), 0);
  Brush::Flat(c, [&](Canvas2D& k) { k.Polygon(lit); }, IceLit(), 0);
  Brush::Flat(c, [&](Canvas2D& k) { k.Polygon(shaded); }, IceShade(), 0);
  Brush::Line(c, [&](Canvas2D& k) {
    const Vec2 from = b + d * (shard.length * 0.2f) - n * (w * 0.45f), to = shoulder - n * (w * 0.5f);
    k.MoveTo(from.x, from.y);
    k.LineTo(to.x, to.y);
  }, Color::White(), std::max(3.0f, shard.width * 0.1f));
  Brush::Line(c, [&](Canvas2D& k) {
    k.Polygon(outline);
  }, Brush::InkColor(), kOutline);
}

/// An icicle hanging from the top crust, its root hidden in the crust drawn over it.
void Icicle(Canvas2D& c, float u, float crust, float width, float length, float lean) {
  const float top = crust - 16, w = width * 0.5f, tipV = crust + length;
  auto path = [=](Canvas2D& k) {
    k.MoveTo(u - w, top);
    k.CurveTo(u - w, crust + length * 0.35f, u - w * 0.2f + lean * 0.6f, crust + length * 0.8f, u + lean, tipV);
    k.CurveTo(u + w * 0.2f + lean * 0.6f, crust + length * 0.8f, u + w, crust + length * 0.35f, u + w, top);
    k.ClosePath();
  };
  Brush::Flat(c, path, IceBody(), kOutline);
  Brush::Line(c, [=](Canvas2D& k) {
    k.MoveTo(u - w * 0.45f, crust + 4);
    k.QuadTo(u - w * 0.4f, crust + length * 0.45f, u - w * 0.1f + lean * 0.4f, crust + length * 0.66f);
  }, Color::White(), std::max(3.0f, width * 0.16f));
}

/// A feather of frost: a stem with short barbs on both sides, white on the glow.
void Fern(Canvas2D& c, const std::array<float, 3>& fern, float length) {
  const float a = fern[2] * engine::kDeg2Rad;
  const Vec2 root{fern[0], fern[1]}, d{std::cos(a), std::sin(a)}, n{-std::sin(a), std::cos(a)};
  auto path = [=](Canvas2D& k) {
    const Vec2 end = root + d * length;
    k.MoveTo(root.x, root.y);
    k.LineTo(end.x, end.y);
    for (int i = 1; i <= 4; ++i) {
      const float t = 0.2f * static_cast<float>(i);
      const float barb = length * 0.28f * (1 - t * 0.7f);
      const Vec2 at = root + d * (length * t);
      for (float side : {-1.0f, 1.0f}) {
        const Vec2 to = at + d * (barb * 0.7f) + n * (barb * side);
        k.MoveTo(at.x, at.y);
        k.LineTo(to.x, to.y);
      }
    }
  };
  Brush::Line(c, path, Color::Hex(0x9fdcf7, 0.7f), 7);
  Brush::Line(c, path, Color::White().WithAlpha(0.95f), 3.5f);
}

/// A six-armed snowflake, each arm with a pair of twigs: inked, then white over the ink.
void Snowflake(Canvas2D& c, Vec2 at, float r, float turn) {
  auto path = [=](Canvas2D& k) {
    for (int arm = 0; arm < 6; ++arm) {
      const float a = (turn + 60.0f * static_cast<float>(arm)) * engine::kDeg2Rad;
      const Vec2 d{std::cos(a), std::sin(a)}, n{-std::sin(a), std::cos(a)};
      const Vec2 end = at + d * r, twig = at + d * (r * 0.55f);
      k.MoveTo(at.x, at.y);
      k.LineTo(end.x, end.y);
      for (float side : {-1.0f, 1.0f}) {
        const Vec2 to = twig + d * (r * 0.28f) + n * (r * 0.3f * side);
        k.MoveTo(twig.x, twig.y);
        k.LineTo(to.x, to.y);
      }
    }
  };
  Brush::Line(c, path, Brush::InkColor(), r * 0.26f + kOutline);
  Brush::Line(c, path, Color::White(), r * 0.26f);
  Brush::Flat(c, [=](Canvas2D& k) { k.Circle(at.x, at.y, r * 0.2f); }, IceBody(), kOutline * 0.75f);
}

void Sparkle(Canvas2D& c, Vec2 at, float r) {
  Brush::Glow(c, at.x, at.y, r * 1.6f, Color::White().WithAlpha(0.6f));
  // Outlined in the ice's blue, not in ink: a glint, not a shape.
  Brush::Flat(c, [=](Canvas2D& k) { Brush::StarPath(k, at.x, at.y, 4, r, r * 0.3f); }, Color::White(), 2.5f,
              Color::Hex(0x58b4e4));
}

/// Flakes of rime just inside the crust, along the edge and down the side, where the glow
/// already is: they add to pixels drawn anyway.
void Specks(Canvas2D& c, const CornerStyle& s, Jitter& jitter) {
  // Each a tiny six-pointed flake: three crossing strokes, white on the ice's blue.
  auto speck = [&c](Vec2 at, float r) {
    auto flake = [=](Canvas2D& k) {
      for (int i = 0; i < 3; ++i) {
        const float a = (30.0f + 60.0f * static_cast<float>(i)) * engine::kDeg2Rad;
        const Vec2 d{std::cos(a) * r * 1.6f, std::sin(a) * r * 1.6f};
        k.MoveTo(at.x - d.x, at.y - d.y);
        k.LineTo(at.x + d.x, at.y + d.y);
      }
    };
    Brush::Line(c, flake, Color::Hex(0x7cc8ec), 4);
    Brush::Line(c, flake, Color::White(), 2);
  };
  for (float u = s.mound.x + 10; u < kHalf - 12; u += jitter.Around(46, 0.4f))
    speck({u, s.edgeCrust + s.edgeBulge + jitter.Around(22, 0.5f)}, jitter.Around(4.5f, 0.35f));
  for (float v = s.mound.y + 10; v < FrostLooks::kEdgeHeight - 12; v += jitter.Around(50, 0.4f))
    speck({kSideCrust + kSideBulge + jitter.Around(16, 0.5f), v}, jitter.Around(4, 0.35f));
}

/// One corner and the half of its edge that belongs to it, in corner-local units, cut off where
/// the next piece or the other half takes over.
void Corner(Canvas2D& c, const CornerStyle& s) {
  c.Save();
  c.BeginPath();
  c.Rect(0, 0, kHalf, FrostLooks::kEdgeHeight);
  c.Clip();
  Glows(c, s);
  Jitter jitter(s.seed + 7);
  for (const auto& fern : s.ferns) Fern(c, fern, jitter.Around(78, 0.2f));
  for (const Shard& shard : s.shards) DrawShard(c, shard);
  if (s.icicles) {
    // Between the mound and the middle, a few icicles of uneven length.
    for (float u = s.mound.x + jitter.Around(40, 0.4f); u < kHalf - 30; u += jitter.Around(95, 0.35f)) {
      Icicle(c, u, s.edgeCrust, jitter.Around(30, 0.3f), jitter.Around(62, 0.5f), jitter.Around(5, 1));
    }
  }
  Crust(c, s);
  Snowflake(c, s.snowflake, s.snowflakeRadius, jitter.Around(12, 1));
  for (const Vec2& at : s.sparkles) Sparkle(c, at, jitter.Around(13, 0.3f));
  Specks(c, s, jitter);
  c.Restore();
}

/// Draws `draw` with the corner-local frame put at a corner of the piece: mirrored across the
/// middle for a right corner, upside down for a bottom one.
template <typename Draw>
void AtCorner(Canvas2D& c, bool right, bool bottom, Draw draw) {
  c.Save();
  c.Translate(right ? FrostLooks::kWidth : 0, bottom ? FrostLooks::kEdgeHeight : 0);
  c.Scale(right ? -1.0f : 1.0f, bottom ? -1.0f : 1.0f);
  draw(c);
  c.Restore();
}

CornerStyle TopLeft() {
  return {.seed = 11,
          .edgeCrust = 40,
          .edgeBulge = 15,
          .edgeGlow = 80,
          .mound = {230, 270},
          .shards = {{{40, 20}, 8, 230, 74}, {{30, 40}, 80, 250, 70}, {{40, 40}, 30, 210, 84},
                     {{40, 40}, 57, 200, 80}, {{60, 90}, 44, 120, 50}, {{110, 40}, 18, 110, 44}},
          .icicles = true,
          .snowflake = {132, 128},
          .snowflakeRadius = 38,
          .sparkles = {{255, 150}, {96, 262}},
          .ferns = {{{28, 350, 8}, {28, 440, -6}, {330, 40, 84}}}};
}

CornerStyle TopRight() {
  return {.seed = 23,
          .edgeCrust = 40,
          .edgeBulge = 15,
          .edgeGlow = 80,
          .mound = {250, 240},
          .shards = {{{40, 30}, 14, 250, 78}, {{30, 40}, 84, 220, 66}, {{40, 40}, 40, 225, 88},
                     {{30, 40}, 64, 180, 70}, {{90, 50}, 24, 120, 48}, {{40, 110}, 70, 100, 42}},
          .icicles = true,
          .snowflake = {120, 150},
          .snowflakeRadius = 32,
          .sparkles = {{220, 196}, {300, 118}},
          .ferns = {{{28, 330, 4}, {28, 460, 10}, {440, 40, 96}}}};
}

CornerStyle BottomLeft() {
  return {.seed = 37,
          .edgeCrust = 34,
          .edgeBulge = 13,
          .edgeGlow = 72,
          .mound = {270, 250},
          .shards = {{{40, 30}, 10, 270, 82}, {{30, 40}, 76, 270, 78}, {{40, 40}, 34, 250, 92},
                     {{40, 40}, 56, 215, 80}, {{120, 40}, 18, 130, 52}, {{40, 120}, 66, 120, 48},
                     {{80, 80}, 45, 110, 50}},
          .icicles = false,
          .snowflake = {150, 118},
          .snowflakeRadius = 40,
          .sparkles = {{300, 176}, {118, 300}, {360, 90}},
          .ferns = {{{28, 360, 6}, {28, 470, -8}}}};
}

CornerStyle BottomRight() {
  return {.seed = 41,
          .edgeCrust = 34,
          .edgeBulge = 13,
          .edgeGlow = 72,
          .mound = {240, 280},
          .shards = {{{40, 30}, 16, 265, 84}, {{30, 40}, 82, 255, 74}, {{40, 40}, 46, 240, 94},
                     {{30, 40}, 66, 170, 66}, {{110, 50}, 28, 130, 52}, {{70, 90}, 52, 105, 46}},
          .icicles = false,
          .snowflake = {126, 160},
          .snowflakeRadius = 34,
          .sparkles = {{250, 210}, {330, 120}},
          .ferns = {{{28, 390, -4}}}};
}

void EdgePiece(Canvas2D& c, bool bottom) {
  AtCorner(c, false, bottom, [&](Canvas2D& k) { Corner(k, bottom ? BottomLeft() : TopLeft()); });
  AtCorner(c, true, bottom, [&](Canvas2D& k) { Corner(k, bottom ? BottomRight() : TopRight()); });
}

/// A side band: glow and crust only, nothing round that a stretch along the side would show.
void SideBand(Canvas2D& c, unsigned seed) {
  const float length = c.Size().y;
  c.SetLinearGradient({0, 0}, {kSideGlow, 0}, {{0, GlowColor(0.7f)}, {0.4f, GlowColor(0.3f)}, {1, GlowColor(0)}});
  c.BeginPath();
  c.Rect(0, 0, kSideGlow, length);
  c.Fill();
  auto path = [=](Canvas2D& k) {
    Jitter jitter(seed);
    std::vector<Vec2> points{{kSideCrust, 0}};
    AddRun(points, points.back(), {kSideCrust, length}, kSideScallop, jitter);
    k.MoveTo(-20, -20);
    k.LineTo(kSideCrust, -20);
    k.LineTo(kSideCrust, 0);
    for (size_t i = 1; i < points.size(); ++i) {
      const float control = kSideCrust + 2 * jitter.Around(kSideBulge, 0.35f);
      k.QuadTo(control, (points[i - 1].y + points[i].y) * 0.5f, kSideCrust, points[i].y);
    }
    k.LineTo(kSideCrust, length + 20);
    k.LineTo(-20, length + 20);
    k.ClosePath();
  };
  Brush::Line(c, path, Brush::InkColor(), kOutline * 2);
  Brush::Flat(c, path, CrustColor(), 0);
  c.Save();
  c.BeginPath();
  path(c);
  c.Clip();
  Brush::Line(c, path, CrustRim(), 26);
  Brush::Line(c, path, Color::White(), 6);
  c.Restore();
}

}  // namespace

void FrostLooks::AddTo(LookSet& set) {
  set.Ui("fx/frost_top", {kWidth, kEdgeHeight}, [](Canvas2D& c) { EdgePiece(c, false); });
  set.Ui("fx/frost_bottom", {kWidth, kEdgeHeight}, [](Canvas2D& c) { EdgePiece(c, true); });
  set.Ui("fx/frost_left", {kSideWidth, kSideLength}, [](Canvas2D& c) { SideBand(c, 5); });
  set.Ui("fx/frost_right", {kSideWidth, kSideLength}, [](Canvas2D& c) {
    c.Translate(kSideWidth, 0);
    c.Scale(-1, 1);
    SideBand(c, 9);
  });
}

}  // namespace art
