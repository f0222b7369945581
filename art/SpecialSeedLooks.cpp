/*
 * Draws the special seeds, their helper images and the tutorial arrow from vector shapes. The
 * drawing functions take a canvas and use fixed coordinates in a 100 by 120 box with y pointing
 * down, except the beam, which reads its size from the canvas. AddTo registers them as separate
 * images, while DrawIcon calls the same functions directly for one power-up. Paint order carries
 * the form: body first, then facets or shading, then outlines and highlights, so moving a call can
 * hide a detail.
 */
#include "art/SpecialSeedLooks.h"

#include <array>
#include <cmath>

#include "art/Brush.h"
#include "art/Palette.h"
#include "art/SeedLooks.h"

namespace art {

using engine::Canvas2D;
using engine::Color;
using engine::Vec2;

namespace {

constexpr float kOutline = 4.5f;

// The barrel is one closed curve: a start point, then cubic pieces of two control points and an
// end point. The last piece must end on the start point (22, 44).
void Cask(Canvas2D& c) {
  auto body = [](Canvas2D& k) {
    Brush::ClosedCurve(k, {22, 44}, {{14, 60, 14, 96, 22, 110}, {40, 118, 60, 118, 78, 110},
        {86, 96, 86, 60, 78, 44}, {60, 36, 40, 36, 22, 44}});
  };
  Brush::Shape(c, body, {15, 38, 70, 78}, Palette::BombRed(), kOutline, true);
  // Staves and two gold hoops.
  Brush::Line(c, [](Canvas2D& k) {
    Brush::Strokes(k, {{38, 42, 34, 70, 34, 90, 38, 114}, {62, 42, 66, 70, 66, 90, 62, 114}});
  }, Brush::Darker(Palette::BombRed(), 0.45f), 3);
  // Each hoop is a band 9 units thick that sags in the middle to follow the round belly. For y =
  // 56 the top edge starts at 52 and dips to 58 at the centre; the lower edge goes from 61 to 67.
  for (float y : {56.0f, 98.0f}) {
    auto hoop = [y](Canvas2D& k) {
      k.MoveTo(16, y - 4);
      k.CurveTo(38, y + 4, 62, y + 4, 84, y - 4);
      k.LineTo(84, y + 5);
      k.CurveTo(62, y + 13, 38, y + 13, 16, y + 5);
      k.ClosePath();
    };
    Brush::Shape(c, hoop, {16, y - 4, 68, 17}, Palette::Gold(), 3);
  }
  // A pale danger mark on the belly.
  Brush::Flat(c, [](Canvas2D& k) {
    const std::array<Vec2, 3> t = {Vec2{50, 66}, {61, 86}, {39, 86}};
    k.Polygon(t);
  }, Palette::Cream(), 3);
  // A bar from y 71 to 79 and a dot at 82.5 form an exclamation mark inside the triangle.
  Brush::Flat(c, [](Canvas2D& k) {
    k.RoundedRect(48.5f, 71, 3, 8, 1.5f);
    k.Circle(50, 82.5f, 1.8f);
  }, Brush::InkColor(), 0);
}

// Uses the same design box as the cask, so the two images line up when laid over each other. The
// cap spans y 32 to 44 and overlaps the cask's top, which is at about 38 in the middle.
void Detonator(Canvas2D& c) {
  // Cap, fuse and a bright spark.
  Brush::Shape(c, [](Canvas2D& k) { k.RoundedRect(40, 32, 20, 12, 4); }, {40, 32, 20, 12}, Color::Hex(0x8a7f8f), 3.5f);
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(50, 33);
    k.CurveTo(50, 18, 64, 24, 68, 12);
  }, Brush::InkColor(), 7);
  // The same curve as the ink stroke at half its width, which leaves a dark rim of 1.75 on each
  // side. Both copies have to change together.
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(50, 33);
    k.CurveTo(50, 18, 64, 24, 68, 12);
  }, Color::Hex(0xd9b98a), 3.5f);
  Brush::Glow(c, 69, 11, 14, Color::Hex(0xfff08a));
  c.Save();
  c.Translate(69, 11);
  for (int i = 0; i < 8; ++i) {
    // Rays stand 45 degrees apart and alternate between long and short. Ray 0 runs from (3, 0) to
    // (10, 0); ray 1 ends 6 units from the centre.
    float len = (i % 2 == 0) ? 10.0f : 6.0f;
    float a = static_cast<float>(i) * 45.0f * engine::kDeg2Rad;
    Brush::Line(c, [a, len](Canvas2D& k) {
      k.MoveTo(std::cos(a) * 3, std::sin(a) * 3);
      k.LineTo(std::cos(a) * len, std::sin(a) * len);
    }, Color::Hex(0xffb020), 2.4f);
  }
  // With a radius of 3.2 this dot covers the inner ends of the rays, which start at 3.
  Brush::Flat(c, [](Canvas2D& k) { k.Circle(0, 0, 3.2f); }, Color::White(), 0);
  c.Restore();
}

void Crystal(Canvas2D& c) {
  Brush::Glow(c, 50, 62, 46, Palette::Laser().WithAlpha(0.45f));
  const std::array<Vec2, 6> outline = {Vec2{50, 8}, {80, 36}, {76, 92}, {50, 114}, {24, 92}, {20, 36}};
  auto gem = [&outline](Canvas2D& k) { k.Polygon(outline); };
  // Drawn with no outline, because the facets painted next would cover part of it. The ink line
  // follows once they are done.
  Brush::Shape(c, gem, {20, 8, 60, 106}, Palette::Laser(), 0);
  // Facets: a lit left face and a shaded right face around a central ridge.
  Brush::Flat(c, [](Canvas2D& k) {
    const std::array<Vec2, 4> f = {Vec2{50, 8}, {20, 36}, {24, 92}, {50, 114}};
    k.Polygon(f);
  }, Color{1, 1, 1, 0.28f}, 0);
  Brush::Flat(c, [](Canvas2D& k) {
    const std::array<Vec2, 4> f = {Vec2{50, 8}, {80, 36}, {76, 92}, {50, 114}};
    k.Polygon(f);
  }, Color{0.05f, 0.2f, 0.45f, 0.22f}, 0);
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(20, 36);
    k.LineTo(50, 50);
    k.LineTo(80, 36);
    k.MoveTo(50, 50);
    k.LineTo(50, 114);
  }, Color{1, 1, 1, 0.6f}, 2.2f);
  Brush::Line(c, gem, Brush::InkColor(), kOutline);
  Brush::Flat(c, [](Canvas2D& k) { k.Ellipse(36, 40, 4, 8); }, Color{1, 1, 1, 0.9f}, 0);
}

// Each arm is a spiral band. The first loop walks from the centre to the rim while turning 200
// degrees, and the second walks back along the same spiral turned by 60 degrees. For arm 0 the
// halfway point lies at 100 degrees and radius 21. Six arms at 60 degrees make a full turn, so
// each shares its edges with its neighbours.
void Swirl(Canvas2D& c) {
  const std::array<uint32_t, 6> colors = {0xff4a5a, 0xff9a2e, 0xffe04a, 0x5fd34a, 0x3fa9f5, 0xa45cf0};
  constexpr float cx = 50, cy = 62, radius = 42;
  for (size_t arm = 0; arm < colors.size(); ++arm) {
    float a0 = static_cast<float>(arm) * 60.0f;
    std::vector<Vec2> points;
    constexpr int kSteps = 16;
    for (int i = 0; i <= kSteps; ++i) {
      float t = static_cast<float>(i) / kSteps;
      float a = (a0 + t * 200.0f) * engine::kDeg2Rad;
      points.push_back({cx + std::cos(a) * radius * t, cy + std::sin(a) * radius * t});
    }
    // Runs backwards so that the 34 points go round the band in order; counting up here would make
    // the polygon cross itself.
    for (int i = kSteps; i >= 0; --i) {
      float t = static_cast<float>(i) / kSteps;
      float a = (a0 + 60.0f + t * 200.0f) * engine::kDeg2Rad;
      points.push_back({cx + std::cos(a) * radius * t, cy + std::sin(a) * radius * t});
    }
    Brush::Flat(c, [points](Canvas2D& k) { k.Polygon(points); }, Color::Hex(colors[arm]), 0);
  }
  // One ball-wide shading pass over the arms, then the outline.
  auto ball = [](Canvas2D& k) { k.Circle(cx, cy, radius); };
  Brush::Shade(c, ball, {cx - radius, cy - radius, radius * 2, radius * 2}, Color{0.2f, 0.05f, 0.3f, 0.6f}, true);
  Brush::Line(c, ball, Brush::InkColor(), kOutline);
  // Covers the point where the six arms meet.
  Brush::Flat(c, [](Canvas2D& k) { k.Circle(cx, cy, 7); }, Color::White(), 3);
}

void Saucer(Canvas2D& c) {
  // Glass dome with a little green pilot, the silver disc and its lights.
  auto dome = [](Canvas2D& k) {
    k.MoveTo(28, 62);
    k.CurveTo(28, 22, 72, 22, 72, 62);
    k.ClosePath();
  };
  Brush::Shape(c, dome, {28, 26, 44, 36}, Color::Hex(0x9ff0ff), kOutline, true);
  Brush::Flat(c, [](Canvas2D& k) { k.Ellipse(50, 50, 10, 11); }, Color::Hex(0x7ee05a), 3);
  Brush::Flat(c, [](Canvas2D& k) {
    k.Ellipse(46, 48, 3, 4);
    k.Ellipse(54, 48, 3, 4);
  }, Brush::InkColor(), 0);
  auto disc = [](Canvas2D& k) { k.Ellipse(50, 70, 46, 16); };
  // Drawn after the dome and the pilot, so the disc hides the dome's flat base at y = 62 and the
  // pilot's lower part.
  Brush::Shape(c, disc, {4, 54, 92, 32}, Color::Hex(0xc9d2e0), kOutline);
  Brush::Flat(c, [](Canvas2D& k) { k.Ellipse(50, 80, 22, 7); }, Color::Hex(0x7f8aa0), 3);
  for (float x : {18.0f, 34.0f, 50.0f, 66.0f, 82.0f}) {
    // The lamps follow the curve of the disc: the centre one sits at 74, those at 34 and 66 at 73,
    // and the outer two at 70.
    float y = 70 + (std::fabs(x - 50) < 1 ? 4.0f : (std::fabs(x - 50) < 20 ? 3.0f : 0.0f));
    Brush::Glow(c, x, y, 7, Color::Hex(0xffe04a, 0.8f));
    Brush::Flat(c, [x, y](Canvas2D& k) { k.Circle(x, y, 3.2f); }, Color::Hex(0xfff6a0), 2);
  }
}

void IceCube(Canvas2D& c) {
  Color ice = Palette::Ice();
  const std::array<Vec2, 6> hull = {Vec2{16, 38}, {54, 22}, {88, 34}, {86, 92}, {48, 112}, {14, 96}};
  auto cube = [&hull](Canvas2D& k) { k.Polygon(hull); };
  Brush::Shape(c, cube, {14, 22, 74, 90}, ice, 0);
  // The top and right faces are tints over the ice colour and meet at (50, 50). The front left
  // face stays bare and shows the plain ice.
  Brush::Flat(c, [](Canvas2D& k) {
    const std::array<Vec2, 4> top = {Vec2{16, 38}, {54, 22}, {88, 34}, {50, 50}};
    k.Polygon(top);
  }, Color{1, 1, 1, 0.55f}, 0);
  Brush::Flat(c, [](Canvas2D& k) {
    const std::array<Vec2, 4> side = {Vec2{50, 50}, {88, 34}, {86, 92}, {48, 112}};
    k.Polygon(side);
  }, Color{0.1f, 0.35f, 0.6f, 0.25f}, 0);
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(16, 38);
    k.LineTo(50, 50);
    k.LineTo(88, 34);
    k.MoveTo(50, 50);
    k.LineTo(48, 112);
  }, Color{1, 1, 1, 0.75f}, 2.4f);
  Brush::Line(c, cube, Brush::InkColor(), kOutline);
  // A snowflake on the front face.
  c.Save();
  c.Translate(31, 76);
  for (int i = 0; i < 3; ++i) {
    // The turns add up to 60, 120 and 180 degrees. Each bar has barbs at both ends, so three bars
    // give the six arms.
    c.Rotate(60);
    Brush::Line(c, [](Canvas2D& k) {
      k.MoveTo(0, -11);
      k.LineTo(0, 11);
      k.MoveTo(-4, -8);
      k.LineTo(0, -5);
      k.LineTo(4, -8);
      k.MoveTo(-4, 8);
      k.LineTo(0, 5);
      k.LineTo(4, 8);
    }, Color::White(), 2.6f);
  }
  c.Restore();
  Brush::Flat(c, [](Canvas2D& k) { k.Ellipse(72, 46, 3, 6); }, Color::White(), 0);
}

// Scales the flame about its foot at (50, 112), so the nested flames stand on the same spot. The
// tip is at y = 8 for scale 1 and at 112 - 104 * 0.7 = 39.2 for scale 0.7. The transform is
// restored before the caller fills or outlines the path.
void FlameShape(Canvas2D& k, float s) {
  k.Save();
  k.Translate(50, 112);
  k.Scale(s, s);
  Brush::ClosedCurve(k, {0, 0}, {{-40, 0, -44, -40, -26, -62}, {-22, -48, -14, -44, -12, -50},
      {-16, -74, 0, -92, 8, -104}, {10, -82, 24, -76, 30, -58}, {34, -66, 32, -72, 30, -78}, {50, -56, 46, 0, 0, 0}});
  k.Restore();
}

void Flame(Canvas2D& c) {
  Brush::Glow(c, 50, 70, 48, Color::Hex(0xffa030, 0.4f));
  Brush::Shape(c, [](Canvas2D& k) { FlameShape(k, 1); }, {8, 8, 84, 104}, Palette::Fire(), kOutline);
  Brush::Flat(c, [](Canvas2D& k) { FlameShape(k, 0.7f); }, Color::Hex(0xffc23a), 0);
  Brush::Flat(c, [](Canvas2D& k) { FlameShape(k, 0.42f); }, Color::Hex(0xfff2a0), 0);
  // The crosshair: the fire picks its targets by itself.
  Color mark = Brush::InkColor();
  Brush::Line(c, [](Canvas2D& k) { k.Circle(50, 80, 16); }, mark, 4.5f);
  // The ticks cross the ring, 6 units to either side of it: the upper one runs from 58 to 70 and
  // the ring's top is at 64.
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(50, 58);
    k.LineTo(50, 70);
    k.MoveTo(50, 90);
    k.LineTo(50, 102);
    k.MoveTo(28, 80);
    k.LineTo(40, 80);
    k.MoveTo(60, 80);
    k.LineTo(72, 80);
  }, mark, 4.5f);
  Brush::Flat(c, [](Canvas2D& k) { k.Circle(50, 80, 3.5f); }, Palette::BombRed(), 0);
}

void Sprout(Canvas2D& c) {
  // A young seed with two leaves, the look that grows back in an empty socket.
  Color leaf = Color::Hex(0x6fd04a);
  // The stem's foot at (50, 110) is the point the regrowth rig puts on its bone. Moving it makes
  // the sprout grow from beside the socket's pivot.
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(50, 110);
    k.CurveTo(48, 90, 52, 70, 50, 56);
  }, Brush::InkColor(), 9);
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(50, 110);
    k.CurveTo(48, 90, 52, 70, 50, 56);
  }, Color::Hex(0x4fae3a), 4.5f);
  auto left = [](Canvas2D& k) {
    Brush::ClosedCurve(k, {50, 58}, {{36, 30, 14, 34, 8, 40}, {16, 60, 36, 66, 50, 58}});
  };
  auto right = [](Canvas2D& k) {
    Brush::ClosedCurve(k, {50, 58}, {{60, 24, 84, 16, 92, 22}, {88, 46, 68, 62, 50, 58}});
  };
  Brush::Shape(c, left, {8, 32, 42, 32}, leaf, kOutline);
  Brush::Shape(c, right, {50, 18, 42, 44}, leaf, kOutline);
  Brush::Line(c, [](Canvas2D& k) {
    Brush::Strokes(k, {{48, 56, 36, 46, 24, 42, 14, 42}, {52, 56, 62, 40, 74, 30, 86, 24}});
  }, Brush::Darker(leaf, 0.3f), 2.2f);
}

void Beam(Canvas2D& c) {
  // Along x: the laser is stretched between the laser seed and its target.
  Vec2 size = c.Size();
  // Half the height serves as the corner radius and as the inset of the bright core. At 400 by 22
  // the core runs from x = 11 to 389 and is 3.52 thick, so it stays within the rounded ends.
  float mid = size.y * 0.5f;
  c.SetLinearGradient({0, 0}, {0, size.y}, {{0, Palette::Laser().WithAlpha(0)},
                                             {0.3f, Palette::Laser().WithAlpha(0.55f)},
                                             {0.5f, Color::White()},
                                             {0.7f, Palette::Laser().WithAlpha(0.55f)},
                                             {1, Palette::Laser().WithAlpha(0)}});
  c.BeginPath();
  c.RoundedRect(2, 0, size.x - 4, size.y, mid);
  c.Fill();
  Brush::Line(c, [size, mid](Canvas2D& k) {
    k.MoveTo(mid, mid);
    k.LineTo(size.x - mid, mid);
  }, Color::White(), size.y * 0.16f);
}

void Arrow(Canvas2D& c) {
  auto arrow = [](Canvas2D& k) {
    // The tip is at y = 112, so the unrotated arrow points down.
    Brush::Polygon(k, {{36, 8}, {64, 8}, {64, 62}, {88, 62}, {50, 112}, {12, 62}, {36, 62}});
  };
  Brush::Shape(c, arrow, {12, 8, 76, 104}, Color::Hex(0xffe04a), 6);
}

}  // namespace

// The bomb needs both parts, cask first, so that the cap lies over the barrel. "fire" has no test
// of its own: it and any unlisted name draw the flame.
void SpecialSeedLooks::DrawIcon(Canvas2D& c, const std::string& kind) {
  if (kind == "bomb") {
    Cask(c);
    Detonator(c);
  } else if (kind == "laser") {
    Crystal(c);
  } else if (kind == "color") {
    Swirl(c);
  } else if (kind == "ufo") {
    Saucer(c);
  } else if (kind == "freeze") {
    IceCube(c);
  } else {
    Flame(c);
  }
}

void SpecialSeedLooks::AddTo(LookSet& set) {
  const Vec2 world = SeedLooks::kWorldSize, design = SeedLooks::kDesignSize;
  set.World("seeds/bomb", world, design, Cask);
  set.World("seeds/bomb_detonator", world, design, Detonator);
  set.World("seeds/laser", world, design, Crystal);
  set.World("seeds/color", world, design, Swirl);
  // The saucer is wider than a seed and gets a box of its own. The shift of 5 moves its centre
  // from x = 50 to 55, the middle of the 110 wide box. The world size matches the region in the
  // UFO rig.
  set.World("seeds/ufo", {0.40f, 0.36f}, {110, 100}, [](Canvas2D& c) {
    c.Translate(5, -4);
    Saucer(c);
  });
  set.World("seeds/freeze", world, design, IceCube);
  set.World("seeds/fire", world, design, Flame);
  set.World("seeds/respawn_sprout", world, design, Sprout);
  // Both axes use 0.01 world units per design unit, so the beam is undistorted at its own size.
  set.World("seeds/laser_beam", {4.0f, 0.22f}, {400, 22}, Beam);
  set.World("seeds/tutor_arrow", {0.32f, 0.38f}, {100, 120}, Arrow);
}

}  // namespace art
