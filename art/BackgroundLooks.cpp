/*
 * Paints the full-screen backdrop of each fruit, plus one for fog, on a 540 × 960 canvas. AddTo
 * goes through the palette's fruits and registers a drawing that fills the sky gradient and then
 * lays one of three scenes over it, chosen by the fruit's name and coloured from its palette
 * entry. Fog paints its own sky and uses fixed colours. Within a scene the shapes are painted from
 * back to front, so the order of the calls matters.
 */
#include "art/BackgroundLooks.h"

#include <array>
#include <cmath>

#include "art/Brush.h"
#include "art/Palette.h"

namespace art {

using engine::Canvas2D;
using engine::Color;

namespace {

constexpr float kW = 540, kH = 960;

enum class Scene { Hills, Leaves, Table };

// Picks the scene by fruit name. A name not listed here gets the hills, so a new fruit has a
// backdrop without a change to this function.
Scene SceneOf(const std::string& fruit) {
  if (fruit == "watermelon" || fruit == "garnet" || fruit == "raspberry" || fruit == "blackberry" ||
      fruit == "cherry") {
    return Scene::Leaves;
  }
  if (fruit == "almond" || fruit == "hazelnut" || fruit == "apple") return Scene::Table;
  return Scene::Hills;
}

void Sky(Canvas2D& c, Color top, Color bottom) {
  c.SetLinearGradient({0, 0}, {0, kH}, {{0, top}, {1, bottom}});
  c.BeginPath();
  c.Rect(0, 0, kW, kH);
  c.Fill();
}

// x and y are the centre of the left puff, not of the whole cloud, which spreads from x - 30s to x
// + 98s. The rounded bar joins the three puffs along the bottom.
void Cloud(Canvas2D& c, float x, float y, float s, Color color) {
  Brush::Flat(c, [x, y, s](Canvas2D& k) {
    k.Circle(x, y, 30 * s);
    k.Circle(x + 34 * s, y - 14 * s, 36 * s);
    k.Circle(x + 70 * s, y, 28 * s);
    k.RoundedRect(x - 10 * s, y - 4 * s, 92 * s, 34 * s, 17 * s);
  }, color, 0);
}

void Hills(Canvas2D& c, const FruitPalette& p) {
  Brush::Glow(c, 420, 150, 120, Color::Hex(0xfff6c0, 0.9f));
  Brush::Flat(c, [](Canvas2D& k) { k.Circle(420, 150, 46); }, Color::Hex(0xffe77a), 0);
  Cloud(c, 40, 230, 1.0f, Color{1, 1, 1, 0.8f});
  Cloud(c, 300, 330, 0.7f, Color{1, 1, 1, 0.65f});
  auto far = [](Canvas2D& k) {
    Brush::Ground(k, {0, 700}, {{120, 600, 220, 640, 300, 680}, {380, 620, 470, 600, 540, 650}}, 960);
  };
  Brush::Flat(c, far, p.shapeFar, 0);
  auto near = [](Canvas2D& k) {
    Brush::Ground(k, {0, 800}, {{140, 720, 300, 760, 380, 800}, {440, 770, 500, 760, 540, 780}}, 960);
  };
  Brush::Flat(c, near, p.shapeNear, 0);
  // A lit rim along the hill's top.
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(0, 806);
    k.CurveTo(140, 726, 300, 766, 380, 806);
  }, Brush::Lighter(p.shapeNear, 0.35f).WithAlpha(0.7f), 8);
  // A few tufts of grass on the near hill.
  for (float x : {60.0f, 210.0f, 330.0f, 470.0f}) {
    // The sine of x, taken in radians, serves as a fixed scatter of at most 20 up or down: x = 60
    // gives about 824 and x = 210 about 839. The picture is therefore the same each time it is
    // drawn.
    float y = 830 + std::sin(x) * 20;
    Brush::Line(c, [x, y](Canvas2D& k) {
      k.MoveTo(x - 10, y);
      k.QuadTo(x - 8, y - 16, x - 14, y - 26);
      k.MoveTo(x, y);
      k.QuadTo(x, y - 20, x + 2, y - 32);
      k.MoveTo(x + 10, y);
      k.QuadTo(x + 10, y - 14, x + 16, y - 24);
    }, Brush::Darker(p.shapeNear, 0.3f), 5);
  }
}

// Draws a leaf whose stalk end is at (x, y) and whose tip lies size units away in the direction of
// angle, in degrees.
void Leaf(Canvas2D& c, float x, float y, float angle, float size, Color color) {
  c.Save();
  c.Translate(x, y);
  c.Rotate(angle);
  auto leaf = [size](Canvas2D& k) {
    Brush::ClosedCurve(k, {0, 0}, {{size * 0.5f, -size * 0.3f, size * 0.9f, -size * 0.2f, size, 0},
        {size * 0.9f, size * 0.2f, size * 0.5f, size * 0.3f, 0, 0}});
  };
  Brush::Shape(c, leaf, {0, -size * 0.3f, size, size * 0.6f}, color, 0);
  Brush::Line(c, [size](Canvas2D& k) {
    k.MoveTo(size * 0.05f, 0);
    k.LineTo(size * 0.92f, 0);
  }, Brush::Darker(color, 0.25f), size * 0.02f);
  c.Restore();
}

void Leaves(Canvas2D& c, const FruitPalette& p) {
  Brush::Glow(c, 270, 420, 330, Color{1, 1, 1, 0.55f});
  // The stalk ends lie outside the canvas, so the leaves reach in from its edges. The second
  // starts at (580, 260) and, turned by 160 degrees, has its tip near (317, 356).
  Leaf(c, -40, 140, 20, 300, p.shapeFar);
  Leaf(c, 580, 260, 160, 280, p.shapeFar);
  Leaf(c, -30, 760, -25, 320, p.shapeNear);
  Leaf(c, 570, 860, 200, 340, p.shapeNear);
  Leaf(c, 260, 1000, -80, 260, Brush::Darker(p.shapeNear, 0.1f));
  // Soft round bokeh of the fruit's colour.
  for (auto [x, y, r] : {std::array{120.0f, 420.0f, 26.0f}, std::array{430.0f, 560.0f, 34.0f},
                         std::array{380.0f, 120.0f, 20.0f}, std::array{90.0f, 620.0f, 16.0f}}) {
    Brush::Glow(c, x, y, r * 2, p.seed.WithAlpha(0.28f));
  }
}

void Table(Canvas2D& c, const FruitPalette& p) {
  // A wall with a window of light and a checked table cloth below.
  Brush::Flat(c, [](Canvas2D& k) { k.RoundedRect(300, 90, 180, 220, 24); }, Color{1, 1, 1, 0.45f}, 0);
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(390, 90);
    k.LineTo(390, 310);
    k.MoveTo(300, 200);
    k.LineTo(480, 200);
  }, Color{1, 1, 1, 0.6f}, 8);
  // Kept as one function because the cloth's outline is both filled and used as the clip for the
  // checks.
  auto cloth = [](Canvas2D& k) {
    Brush::Ground(k, {0, 700}, {{180, 680, 360, 680, 540, 700}}, 960);
  };
  Brush::Flat(c, cloth, p.shapeFar, 0);
  c.Save();
  c.BeginPath();
  cloth(c);
  c.Clip();
  Color check = p.shapeNear.WithAlpha(0.55f);
  // The columns and the rows below are half transparent, so where they cross the colour builds up
  // from 0.55 to about 0.80 cover, which makes the darker squares of the check.
  for (int i = 0; i < 12; ++i) {
    float x = static_cast<float>(i) * 50;
    Brush::Flat(c, [x](Canvas2D& k) { k.Rect(x, 680, 25, 300); }, check, 0);
  }
  for (int j = 0; j < 7; ++j) {
    float y = 690 + static_cast<float>(j) * 50;
    Brush::Flat(c, [y](Canvas2D& k) { k.Rect(0, y, 540, 25); }, check, 0);
  }
  // A shade under the cloth's far edge, fading out by y = 760. Paint has no shape of its own, so
  // this has to come before Restore, while the clip still holds it to the cloth.
  c.SetLinearGradient({0, 680}, {0, 760}, {{0, Color{0.1f, 0.05f, 0.15f, 0.25f}}, {1, Color{0.1f, 0.05f, 0.15f, 0}}});
  c.Paint();
  c.Restore();
}

void Fog(Canvas2D& c) {
  Sky(c, Color::Hex(0x3d4a66), Color::Hex(0x6f7f9c));
  Brush::Glow(c, 120, 160, 90, Color::Hex(0xdfe8ff, 0.5f));
  Brush::Flat(c, [](Canvas2D& k) { k.Circle(120, 160, 36); }, Color::Hex(0xe8eeff, 0.8f), 0);
  auto far = [](Canvas2D& k) {
    Brush::Ground(k, {0, 680}, {{140, 600, 260, 640, 340, 660}, {420, 610, 500, 620, 540, 640}}, 960);
  };
  Brush::Flat(c, far, Color::Hex(0x55617c), 0);
  // Bare trees, then bands of haze.
  for (float x : {80.0f, 430.0f}) {
    Brush::Line(c, [x](Canvas2D& k) {
      k.MoveTo(x, 700);
      k.LineTo(x, 560);
      k.MoveTo(x, 610);
      k.LineTo(x - 30, 570);
      k.MoveTo(x, 590);
      k.LineTo(x + 34, 548);
    }, Color::Hex(0x3a4460), 9);
  }
  // Each band is 120 tall and fades to nothing at its top and bottom, with its full strength at y,
  // so no hard edge shows. The near ground is painted afterwards and covers the lower haze.
  for (auto [y, a] : {std::pair{560.0f, 0.25f}, std::pair{700.0f, 0.35f}, std::pair{840.0f, 0.4f}}) {
    c.SetLinearGradient({0, y - 60}, {0, y + 60}, {{0, Color::Hex(0xb8c4da, 0)}, {0.5f, Color::Hex(0xb8c4da, a)},
                                                   {1, Color::Hex(0xb8c4da, 0)}});
    c.BeginPath();
    c.Rect(0, y - 60, kW, 120);
    c.Fill();
  }
  auto near = [](Canvas2D& k) {
    Brush::Ground(k, {0, 820}, {{160, 770, 320, 800, 540, 780}}, 960);
  };
  Brush::Flat(c, near, Color::Hex(0x46526c), 0);
}

}  // namespace

void BackgroundLooks::AddTo(LookSet& set) {
  for (const FruitPalette& p : Palette::Fruits()) {
    // The drawing keeps a reference to the palette entry, so the entry has to live as long as the
    // drawing is used.
    set.World("backgrounds/" + p.fruit, kWorldSize, {kW, kH}, [&p](Canvas2D& c) {
      Sky(c, p.skyTop, p.skyBottom);
      switch (SceneOf(p.fruit)) {
        case Scene::Hills: Hills(c, p); break;
        case Scene::Leaves: Leaves(c, p); break;
        case Scene::Table: Table(c, p); break;
      }
    });
    // back() is the look that World has just added, so this has to come directly after it.
    set.Looks().back().art.opaque = true;  // a full-bleed picture: copied, never blended
  }
  set.World("backgrounds/fog", kWorldSize, {kW, kH}, Fog);
  set.Looks().back().art.opaque = true;
}

}  // namespace art
