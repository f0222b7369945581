#include "art/SeedLooks.h"

#include <array>
#include <cmath>

#include "art/Brush.h"

namespace art {

using engine::Canvas2D;
using engine::Color;
using engine::Vec2;

namespace {

constexpr float kOutline = 4.5f;
constexpr Box kBox{8, 8, 84, 106};

/// The silhouette of a seed of each shape, in the 100 × 120 design box; the seed's outer end
/// (away from the fruit's centre) is at the top.
void SeedPath(Canvas2D& c, SeedShape shape) {
  switch (shape) {
    case SeedShape::Kernel:
      Brush::ClosedCurve(c, {10, 34}, {{10, 6, 90, 6, 90, 34}, {90, 60, 84, 88, 74, 104},
          {66, 116, 34, 116, 26, 104}, {16, 88, 10, 60, 10, 34}});
      break;
    case SeedShape::Ball:
      c.Circle(50, 62, 42);
      break;
    case SeedShape::Drop:
      Brush::ClosedCurve(c, {50, 114}, {{24, 96, 10, 70, 12, 46}, {14, 14, 86, 14, 88, 46}, {90, 70, 76, 96, 50, 114}});
      break;
    case SeedShape::Aril: {
      // A rounded gem: six corners joined by soft curves.
      const std::array<Vec2, 6> p = {Vec2{50, 8}, {90, 34}, {86, 90}, {50, 114}, {14, 90}, {10, 34}};
      Vec2 start = (p[5] + p[0]) * 0.5f;
      c.MoveTo(start.x, start.y);
      for (size_t i = 0; i < p.size(); ++i) {
        Vec2 next = (p[i] + p[(i + 1) % p.size()]) * 0.5f;
        c.QuadTo(p[i].x, p[i].y, next.x, next.y);
      }
      c.ClosePath();
      break;
    }
    case SeedShape::Nut:
      c.Ellipse(50, 66, 40, 46);
      break;
    case SeedShape::Lobe:
      Brush::ClosedCurve(c, {50, 10}, {{84, 10, 94, 40, 88, 70}, {82, 104, 64, 114, 50, 114},
          {36, 114, 18, 104, 12, 70}, {6, 40, 16, 10, 50, 10}});
      break;
  }
}

PathFn Silhouette(SeedShape shape, float shrink = 1) {
  return [shape, shrink](Canvas2D& c) {
    c.Save();
    c.Translate(50, 62);
    c.Scale(shrink, shrink);
    c.Translate(-50, -62);
    SeedPath(c, shape);
    c.Restore();
  };
}

/// The one detail that tells the fruits apart beyond colour.
void GoodDetail(Canvas2D& c, const FruitPalette& p) {
  switch (p.shape) {
    case SeedShape::Kernel:
      // The kernel's pale crown where it was attached to the husk.
      Brush::Flat(c, [](Canvas2D& k) { k.Ellipse(50, 26, 24, 9); }, p.seedAccent.WithAlpha(0.85f), 0);
      break;
    case SeedShape::Ball:
      Brush::Line(c, [](Canvas2D& k) { k.Arc(50, 62, 30, 20, 70); }, Brush::Darker(p.seed, 0.3f).WithAlpha(0.7f), 4);
      break;
    case SeedShape::Drop:
      Brush::Flat(c, [](Canvas2D& k) { k.Ellipse(50, 86, 8, 14); }, p.seedAccent.WithAlpha(0.55f), 0);
      break;
    case SeedShape::Aril:
      Brush::Flat(c, [](Canvas2D& k) { k.Ellipse(50, 64, 12, 22); }, Brush::Darker(p.seed, 0.35f).WithAlpha(0.6f), 0);
      break;
    case SeedShape::Nut: {
      // A cap over the top third.
      auto cap = [](Canvas2D& k) {
        Brush::ClosedCurve(k, {12, 52}, {{10, 10, 90, 10, 88, 52}, {70, 44, 30, 44, 12, 52}});
      };
      Brush::Shape(c, cap, {10, 18, 80, 34}, p.seedAccent, kOutline * 0.8f);
      break;
    }
    case SeedShape::Lobe:
      Brush::Line(c, [](Canvas2D& k) {
        k.MoveTo(50, 24);
        k.CurveTo(44, 50, 44, 80, 50, 104);
      }, Brush::Darker(p.seed, 0.25f).WithAlpha(0.6f), 4);
      break;
  }
}

}  // namespace

void SeedLooks::DrawGood(Canvas2D& c, const FruitPalette& p) {
  // A soft drop shadow first, so the seed stands up from its socket.
  c.Save();
  c.Translate(3, 5);
  Brush::Flat(c, Silhouette(p.shape), Color{0.1f, 0.05f, 0.15f, 0.25f}, 0);
  c.Restore();
  Brush::Shape(c, Silhouette(p.shape, 0.96f), kBox, p.seed, kOutline, true);
  GoodDetail(c, p);
}

void SeedLooks::DrawSkull(Canvas2D& c, float x, float y, float size) {
  float s = size / 40.0f;
  c.Save();
  c.Translate(x, y);
  c.Scale(s, s);
  auto skull = [](Canvas2D& k) {
    k.MoveTo(-17, 2);
    k.CurveTo(-19, -24, 19, -24, 17, 2);
    k.CurveTo(16, 8, 11, 9, 10, 12);
    k.LineTo(10, 17);
    k.CurveTo(6, 20, -6, 20, -10, 17);
    k.LineTo(-10, 12);
    k.CurveTo(-11, 9, -16, 8, -17, 2);
    k.ClosePath();
  };
  Brush::Flat(c, skull, Palette::Bone(), 3);
  Color hole = Brush::InkColor();
  Brush::Flat(c, [](Canvas2D& k) {
    k.Ellipse(-7.5f, -3, 5.5f, 6);
    k.Ellipse(7.5f, -3, 5.5f, 6);
  }, hole, 0);
  Brush::Flat(c, [](Canvas2D& k) {
    const std::array<Vec2, 3> nose = {Vec2{0, 3}, {-2.5f, 8}, {2.5f, 8}};
    k.Polygon(nose);
  }, hole, 0);
  Brush::Line(c, [](Canvas2D& k) {
    for (float tx : {-4.0f, 0.0f, 4.0f}) {
      k.MoveTo(tx, 13);
      k.LineTo(tx, 18);
    }
  }, hole, 1.8f);
  c.Restore();
}

void SeedLooks::DrawBad(Canvas2D& c, const FruitPalette& p) {
  c.Save();
  c.Translate(3, 5);
  Brush::Flat(c, Silhouette(p.shape, 0.94f), Color{0.1f, 0.05f, 0.15f, 0.25f}, 0);
  c.Restore();
  Brush::Shape(c, Silhouette(p.shape, 0.92f), kBox, p.bad, kOutline);
  // Wrinkles: a few dark creases across the shrivelled skin.
  Color crease = Brush::Darker(p.bad, 0.6f);
  Brush::Line(c, [](Canvas2D& k) {
    Brush::Strokes(k, {{22, 34, 32, 28, 40, 38, 50, 30}, {58, 28, 66, 22, 72, 32, 80, 28},
        {20, 86, 28, 80, 34, 92, 42, 86}, {62, 92, 68, 84, 76, 90, 80, 82}});
  }, crease, 3.2f);
  Brush::Line(c, [](Canvas2D& k) {
    Brush::Strokes(k, {{24, 40, 32, 34, 40, 44, 50, 36}, {22, 92, 30, 86, 34, 96, 42, 92}});
  }, Brush::Lighter(p.bad, 0.25f).WithAlpha(0.6f), 1.6f);
  DrawSkull(c, 50, 62, 40);
}

void SeedLooks::DrawSocket(Canvas2D& c, const FruitPalette& p, bool bad) {
  // The small, shallow dimple a seed leaves: a little darker than the flesh, soft-edged, shaded
  // under its upper rim and lit at its lower rim. It sits back, so the seeds still in place read
  // at a glance and the eaten ones leave the ring tidy.
  Color hollow = Color::Lerp(p.flesh, Brush::InkColor(), bad ? 0.34f : 0.2f);
  // An oval pit at the seed's inner end, where it was rooted, whatever the seed's shape.
  PathFn socket = [](Canvas2D& k) { k.Ellipse(50, 72, 25, 21); };
  Brush::Flat(c, socket, hollow.WithAlpha(0.9f), 0);
  c.Save();
  c.BeginPath();
  socket(c);
  c.Clip();
  c.SetLinearGradient({50, 51}, {50, 80}, {{0, Color{0.08f, 0.04f, 0.12f, 0.35f}}, {1, Color{0.08f, 0.04f, 0.12f, 0}}});
  c.Paint();
  Brush::Line(c, [](Canvas2D& k) { k.Arc(50, 66, 24, 50, 130); }, Brush::Lighter(hollow, 0.5f).WithAlpha(0.7f), 4);
  c.Restore();
  Brush::Line(c, socket, Brush::Darker(hollow, 0.25f).WithAlpha(0.55f), 2.5f);
  if (bad) {
    // A faint cross keeps the memory of what was there.
    Brush::Line(c, [](Canvas2D& k) {
      k.MoveTo(44, 66);
      k.LineTo(56, 78);
      k.MoveTo(56, 66);
      k.LineTo(44, 78);
    }, Palette::Bone().WithAlpha(0.45f), 3);
  }
}

void SeedLooks::AddTo(LookSet& set) {
  for (const FruitPalette& p : Palette::Fruits()) {
    const std::string& f = p.fruit;
    set.World(f + "/seed_good", kWorldSize, kDesignSize, [&p](Canvas2D& c) { DrawGood(c, p); });
    set.World(f + "/seed_good_eaten", kWorldSize, kDesignSize, [&p](Canvas2D& c) { DrawSocket(c, p, false); });
    set.World(f + "/seed_bad", kWorldSize, kDesignSize, [&p](Canvas2D& c) { DrawBad(c, p); });
    set.World(f + "/seed_bad_eaten", kWorldSize, kDesignSize, [&p](Canvas2D& c) { DrawSocket(c, p, true); });
  }
}

}  // namespace art
