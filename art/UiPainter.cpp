/*
 * Paints the interface pieces, such as panels, buttons, stars, coins, glyphs and ribbons, straight
 * onto a canvas. Each function takes the target box and works out its shapes from it, partly with
 * fixed margins and partly in proportion, and stores nothing between calls. Layers go down from
 * back to front: shadow or glow, body, then highlights and marks. Functions that move or scale the
 * canvas save it first and restore it before they return, so callers can paint pieces in a row.
 */
#include "art/UiPainter.h"

#include <array>
#include <cmath>
#include <vector>

#include "art/Palette.h"

namespace art {

using engine::Canvas2D;
using engine::Color;
using engine::Vec2;

namespace {

constexpr float kOutline = 6;
const Color kDrop{0.1f, 0.05f, 0.18f, 0.3f};

void StarPath(Canvas2D& k, Box b) {
  // The centre sits below the middle because a five-pointed star with one point up reaches r above
  // its centre but only about 0.81 r below. In a 100 by 100 box, r is 50 and the star spans about
  // y 4 to 94.
  const float cx = b.x + b.w / 2, cy = b.y + b.h * 0.54f, r = std::min(b.w, b.h) * 0.5f;
  Brush::RoundedCornersPath(k, Brush::StarPoints(cx, cy, 5, r, r * 0.5f));
}

}  // namespace

// The margins are fixed, so the box must be wider than 40 and taller than 44 for the face to have
// any area. In a 400 by 300 box the edge covers x 3 to 393 and the face x 18 to 378, a border of
// 15 on each side.
void UiPainter::Panel(Canvas2D& c, Box b, float radius) {
  Brush::Flat(c, [=](Canvas2D& k) { k.RoundedRect(b.x + 6, b.y + 16, b.w - 8, b.h - 18, radius); }, kDrop, 0);
  auto edge = [=](Canvas2D& k) { k.RoundedRect(b.x + 3, b.y + 3, b.w - 10, b.h - 16, radius); };
  Brush::Flat(c, edge, Palette::PanelEdge(), kOutline);
  auto face = [=](Canvas2D& k) { k.RoundedRect(b.x + 18, b.y + 16, b.w - 40, b.h - 44, radius * 0.7f); };
  Brush::Flat(c, face, Palette::Panel(), 0);  // a card this large shades as a hard band: its drop is enough
}

void UiPainter::Button(Canvas2D& c, Box b, float radius, Color color) {
  Brush::Flat(c, [=](Canvas2D& k) { k.RoundedRect(b.x + 4, b.y + 14, b.w - 6, b.h - 14, radius); }, kDrop, 0);
  // The darker base ends 15 units below the face at any height, which gives the button its
  // thickness. For a height of 100 the base ends at 92 and the face at 77.
  Brush::Flat(c, [=](Canvas2D& k) { k.RoundedRect(b.x + 3, b.y + 10, b.w - 8, b.h - 18, radius); },
              Brush::Darker(color, 0.35f), kOutline);
  auto face = [=](Canvas2D& k) { k.RoundedRect(b.x + 3, b.y + 3, b.w - 8, b.h - 26, radius); };
  Brush::Shape(c, face, {b.x + 3, b.y + 3, b.w - 8, b.h - 26}, color, kOutline);
  // A glossy band across the top half.
  Brush::Flat(c, [=](Canvas2D& k) { k.RoundedRect(b.x + 18, b.y + 12, b.w - 38, (b.h - 26) * 0.32f, radius * 0.5f); },
              Color{1, 1, 1, 0.28f}, 0);
}

void UiPainter::Star(Canvas2D& c, Box b, bool full) {
  auto star = [b](Canvas2D& k) { StarPath(k, b); };
  if (full) {
    Brush::Glow(c, b.x + b.w / 2, b.y + b.h / 2, std::min(b.w, b.h) * 0.62f, Color::Hex(0xfff0a0, 0.35f));
    Brush::Shape(c, star, b, Palette::Gold(), kOutline, true);
    // The inner boxes are offset so that the small star keeps nearly the same centre: 0.33 + 0.4 *
    // 0.54 = 0.546 of the height, against 0.54 for the outer star.
    Box inner{b.x + b.w * 0.3f, b.y + b.h * 0.33f, b.w * 0.4f, b.h * 0.4f};
    Brush::Flat(c, [inner](Canvas2D& k) { StarPath(k, inner); }, Color::Hex(0xffe070, 0.7f), 0);
  } else {
    Brush::Shape(c, star, b, Color::Hex(0x8f86a0), kOutline);
    Box inner{b.x + b.w * 0.22f, b.y + b.h * 0.25f, b.w * 0.56f, b.h * 0.56f};
    Brush::Flat(c, [inner](Canvas2D& k) { StarPath(k, inner); }, Color::Hex(0x6f6680), 0);
  }
}

void UiPainter::WormCoin(Canvas2D& c, Box b, bool gold) {
  float cx = b.x + b.w / 2, cy = b.y + b.h / 2, r = std::min(b.w, b.h) * 0.5f;
  Color body = gold ? Palette::Gold() : Palette::WormPink();
  if (gold) Brush::Glow(c, cx, cy, r * 1.1f, Color::Hex(0xfff0a0, 0.5f));
  // The worm curls around: a thick ring open at the top right, its head over its tail.
  c.Save();
  c.Translate(cx, cy);
  // Sizes follow r. In a 100 by 100 box the ring radius is 31 and the body 25 thick, so with 3 of
  // ink on each side it reaches 46.5 and stays inside the box.
  float ring = r * 0.62f, thick = r * 0.5f;
  Brush::Line(c, [ring](Canvas2D& k) { k.Arc(0, 0, ring, -40, 250); }, Brush::InkColor(), thick + kOutline);
  Brush::Line(c, [ring](Canvas2D& k) { k.Arc(0, 0, ring, -40, 250); }, body, thick);
  Brush::Line(c, [ring, thick](Canvas2D& k) { k.Arc(0, 0, ring - thick * 0.18f, 140, 240); }, Brush::Lighter(body, 0.5f),
              thick * 0.22f);
  // Segments.
  for (float a : {10.0f, 60.0f, 110.0f, 160.0f, 210.0f}) {
    float rad = a * engine::kDeg2Rad;
    Vec2 in{std::cos(rad) * (ring - thick * 0.45f), std::sin(rad) * (ring - thick * 0.45f)};
    Vec2 out{std::cos(rad) * (ring + thick * 0.45f), std::sin(rad) * (ring + thick * 0.45f)};
    Brush::Line(c, [in, out](Canvas2D& k) {
      k.MoveTo(in.x, in.y);
      k.LineTo(out.x, out.y);
    }, Brush::Darker(body, 0.3f), thick * 0.1f);
  }
  // The head at the top right, with a cheeky face.
  float hx = std::cos(-60 * engine::kDeg2Rad) * ring, hy = std::sin(-60 * engine::kDeg2Rad) * ring;
  float hr = thick * 0.72f;
  Brush::Shape(c, [=](Canvas2D& k) { k.Circle(hx, hy, hr); }, {hx - hr, hy - hr, hr * 2, hr * 2}, body, kOutline * 0.8f,
               true);
  Brush::Flat(c, [=](Canvas2D& k) {
    k.Circle(hx - hr * 0.35f, hy - hr * 0.15f, hr * 0.2f);
    k.Circle(hx + hr * 0.3f, hy - hr * 0.2f, hr * 0.2f);
  }, Brush::InkColor(), 0);
  Brush::Line(c, [=](Canvas2D& k) { k.Arc(hx, hy + hr * 0.1f, hr * 0.45f, 20, 160); }, Brush::InkColor(), hr * 0.14f);
  c.Restore();
}

void UiPainter::Glyph(Canvas2D& c, Box b, const std::string& name) {
  // Glyphs are drawn around (0, 0) in a square of 100 units, scaled by the box's shorter side. In
  // a 200 by 120 box the scale is 1.2, so the play tip at x = 34 lands 40.8 right of the centre.
  float cx = b.x + b.w / 2, cy = b.y + b.h / 2, s = std::min(b.w, b.h) / 100;
  c.Save();
  c.Translate(cx, cy);
  c.Scale(s, s);
  Color white = Color::Hex(0xfffdf6);
  PathFn path;
  // Set for glyphs made of open lines, which are stroked in ink and again in white; the others are
  // filled. A new branch has to set the path, or draw for itself as "aim" does.
  bool stroke = false;
  if (name == "play" || name == "next") {
    path = [](Canvas2D& k) {
      Brush::Polygon(k, {{-22, -32}, {34, 0}, {-22, 32}});
    };
  } else if (name == "back") {
    path = [](Canvas2D& k) {
      Brush::Polygon(k, {{22, -32}, {-34, 0}, {22, 32}});
    };
  } else if (name == "pause") {
    path = [](Canvas2D& k) {
      k.RoundedRect(-26, -32, 18, 64, 6);
      k.RoundedRect(8, -32, 18, 64, 6);
    };
  } else if (name == "home") {
    path = [](Canvas2D& k) {
      Brush::Polygon(k, {{0, -38}, {38, -4}, {26, -4}, {26, 34}, {8, 34}, {8, 12}, {-8, 12}, {-8, 34}, {-26, 34},
                         {-26, -4}, {-38, -4}});
    };
  } else if (name == "levels") {
    path = [](Canvas2D& k) {
      for (float y : {-26.0f, 4.0f})
        for (float x : {-32.0f, -4.0f, 24.0f}) k.RoundedRect(x - 4, y - 4, 20, 20, 5);
    };
  } else if (name == "birds") {
    path = [](Canvas2D& k) {
      k.Ellipse(-4, 8, 30, 26);
      k.Circle(8, -20, 18);
      Brush::Polygon(k, {{24, -24}, {42, -16}, {24, -10}});
    };
  } else if (name == "restart") {
    stroke = true;
    path = [](Canvas2D& k) { k.Arc(0, 0, 26, -60, 220); };
  } else if (name == "close") {
    stroke = true;
    path = [](Canvas2D& k) {
      k.MoveTo(-24, -24);
      k.LineTo(24, 24);
      k.MoveTo(24, -24);
      k.LineTo(-24, 24);
    };
  } else if (name == "aim") {
    // A ring with four ticks outside it: the sight that marks the seed a strike would take.
    auto sight = [](Canvas2D& k) {
      k.Arc(0, 0, 20, 0, 360);
      for (const auto& [x0, y0, x1, y1] : {std::array<float, 4>{0, -42, 0, -30}, {0, 30, 0, 42}, {-42, 0, -30, 0},
                                           {30, 0, 42, 0}}) {
        // Starts a new piece for each tick, so no line joins it to the ring or to the tick before.
        k.MoveTo(x0, y0);
        k.LineTo(x1, y1);
      }
    };
    Brush::Line(c, sight, Brush::InkColor(), 17);
    Brush::Line(c, sight, white, 8);
    Brush::Flat(c, [](Canvas2D& k) { k.Circle(0, 0, 6); }, white, 4);
    // This branch returns early, so it has to undo the Save above itself.
    c.Restore();
    return;
  } else if (name == "sound") {
    path = [](Canvas2D& k) {
      Brush::Polygon(k, {{-34, -12}, {-16, -12}, {6, -32}, {6, 32}, {-16, 12}, {-34, 12}});
    };
  } else {  // music
    path = [](Canvas2D& k) {
      k.Ellipse(-16, 24, 14, 11);
      k.Ellipse(22, 16, 14, 11);
      k.Rect(-6, -30, 8, 54);
      k.Rect(30, -38, 8, 54);
      Brush::Polygon(k, {{-6, -30}, {38, -40}, {38, -26}, {-6, -16}});
    };
  }
  if (stroke) {
    Brush::Line(c, path, Brush::InkColor(), 24);
    Brush::Line(c, path, white, 12);
    if (name == "restart") {
      // The arrowhead lies over the arc's start at -60 degrees, about (13, -23).
      Brush::Flat(c, [](Canvas2D& k) {
        Brush::Polygon(k, {{2, -40}, {24, -24}, {0, -10}});
      }, white, 5);
    }
  } else {
    Brush::Flat(c, path, white, 7);
  }
  c.Restore();
}

void UiPainter::Ribbon(Canvas2D& c, Box b, Color color) {
  float fold = b.h * 0.3f;
  Color back = Brush::Darker(color, 0.35f);
  for (int side = 0; side < 2; ++side) {
    float x = side == 0 ? b.x : b.x + b.w - b.h * 0.9f;
    float notch = side == 0 ? x + b.h * 0.3f : x + b.h * 0.6f;
    Brush::Flat(c, [=](Canvas2D& k) {
      k.MoveTo(x, b.y + fold);
      k.LineTo(x + b.h * 0.9f, b.y + fold);
      k.LineTo(x + b.h * 0.9f, b.y + b.h);
      k.LineTo(side == 0 ? x : x + b.h * 0.9f, b.y + b.h);
      k.LineTo(notch, b.y + (fold + b.h) * 0.5f);
      k.LineTo(side == 0 ? x : x + b.h * 0.9f, b.y + fold);
      k.ClosePath();
    }, back, kOutline);
  }
  // The band comes last and covers the inner ends of the tails. In a 400 by 100 box it runs from x
  // = 50 to 350 and y = 0 to 70. The control points lie 12 higher, which lifts the middle by 6,
  // since a quadratic curve reaches half way to its control point.
  auto band = [=](Canvas2D& k) {
    k.MoveTo(b.x + b.h * 0.5f, b.y);
    k.QuadTo(b.x + b.w / 2, b.y - b.h * 0.12f, b.x + b.w - b.h * 0.5f, b.y);
    k.LineTo(b.x + b.w - b.h * 0.5f, b.y + b.h - fold);
    k.QuadTo(b.x + b.w / 2, b.y + b.h - fold - b.h * 0.12f, b.x + b.h * 0.5f, b.y + b.h - fold);
    k.ClosePath();
  };
  Brush::Shape(c, band, {b.x + b.h * 0.5f, b.y, b.w - b.h, b.h - fold}, color, kOutline);
}

}  // namespace art
