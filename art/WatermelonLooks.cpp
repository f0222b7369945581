#include "art/WatermelonLooks.h"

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

constexpr float kCell = 100;  // cell looks are drawn in a 100 × 100 square, the rind side on top
constexpr Color kRindDark = Color{0.16f, 0.45f, 0.2f, 1};

void CellEdge(Canvas2D& c, float width) {
  Brush::Line(c, [](Canvas2D& k) { k.Rect(2, 2, kCell - 4, kCell - 4); }, Brush::InkColor().WithAlpha(0.85f), width);
}

/// White flesh with a soft fibre grain, so that the tint of the quad is the cell's colour.
void GoodCell(Canvas2D& c) {
  c.SetLinearGradient({0, 0}, {0, kCell}, {{0, Color::White()}, {1, Color{0.86f, 0.86f, 0.86f, 1}}});
  c.BeginPath();
  c.Rect(0, 0, kCell, kCell);
  c.Fill();
  for (float x : {22.0f, 50.0f, 78.0f})
    Brush::Line(c, [x](Canvas2D& k) {
      k.MoveTo(x, 10);
      k.QuadTo(x + 6, 50, x - 2, 90);
    }, Color{1, 1, 1, 0.5f}, 3);
  // One glossy black pip, its point towards the rind.
  auto pip = [](Canvas2D& k) {
    k.MoveTo(50, 30);
    k.CurveTo(64, 42, 62, 66, 50, 70);
    k.CurveTo(38, 66, 36, 42, 50, 30);
    k.ClosePath();
  };
  Brush::Shape(c, pip, {38, 30, 24, 40}, Color::Hex(0x2a1e22), 3, true);
  Brush::Glow(c, 30, 22, 16, Color{1, 1, 1, 0.45f});
  CellEdge(c, 4);
}

/// Dull, wrinkled and dark once tinted: shape as well as colour tells it from a good cell.
void BadCell(Canvas2D& c) {
  c.SetColor(Color{0.8f, 0.8f, 0.8f, 1});
  c.BeginPath();
  c.Rect(0, 0, kCell, kCell);
  c.Fill();
  for (float y : {20.0f, 45.0f, 72.0f})
    Brush::Line(c, [y](Canvas2D& k) {
      k.MoveTo(8, y);
      k.QuadTo(30, y - 8, 50, y);
      k.QuadTo(70, y + 8, 92, y);
    }, Color{0.35f, 0.35f, 0.35f, 0.8f}, 3);
  CellEdge(c, 4);
}

void ColourCell(Canvas2D& c) {
  static constexpr std::array<uint32_t, 6> bands = {0xff4d5e, 0xff9f2e, 0xffe14a, 0x5fd34a, 0x3fa9f5, 0xb76cf0};
  for (size_t i = 0; i < bands.size(); ++i) {
    const float x = static_cast<float>(i) * kCell / static_cast<float>(bands.size());
    Brush::Flat(c, [x](Canvas2D& k) { k.Rect(x, 0, kCell / 6 + 1, kCell); }, Color::Hex(bands[i]), 0);
  }
  // The swirl of the colour switch over the bands.
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(50, 50);
    for (int i = 1; i <= 40; ++i) {
      const float a = static_cast<float>(i) * 0.3f;
      const float r = static_cast<float>(i) * 0.9f;
      k.LineTo(50 + std::cos(a) * r, 50 + std::sin(a) * r);
    }
  }, Color{1, 1, 1, 0.9f}, 5);
  CellEdge(c, 4);
}

void EatenCell(Canvas2D& c) {
  // The pale bitten hollow with a bite's scalloped edge along the rind.
  c.SetLinearGradient({0, 0}, {0, kCell}, {{0, Color::Hex(0xf7d9c8)}, {1, Color::Hex(0xfbe9dc)}});
  c.BeginPath();
  c.Rect(0, 0, kCell, kCell);
  c.Fill();
  Brush::Flat(c, [](Canvas2D& k) {
    for (float x : {12.0f, 37.0f, 62.0f, 87.0f}) k.Circle(x, 4, 13);
  }, Color::Hex(0xe9b9a4), 0);
  for (auto [x, y] : std::array<std::array<float, 2>, 4>{{{24, 60}, {70, 42}, {55, 80}, {36, 34}}})
    Brush::Flat(c, [x, y](Canvas2D& k) { k.Ellipse(x, y, 4, 6); }, Color::Hex(0xe8a690, 0.8f), 0);
  CellEdge(c, 2);
}

void Socket(Canvas2D& c) {
  Brush::Flat(c, [](Canvas2D& k) { k.Ellipse(50, 50, 18, 26); }, Color::Hex(0x9c2b36, 0.7f), 0);
}

void Slice(Canvas2D& c, const FruitPalette& p) {
  // A half disc, flat side through the centre: dark green skin, pale inner rind, red flesh.
  constexpr float cx = 200, cy = 200;
  auto half = [cx, cy](float radius) {
    return [cx, cy, radius](Canvas2D& k) {
      k.MoveTo(cx - radius, cy);
      k.Arc(cx, cy, radius, 180, 360);
      k.ClosePath();
    };
  };
  Brush::Shape(c, half(200 - 3), {3, 3, 394, 197}, kRindDark, 5);
  for (int i = 0; i < 14; ++i) {  // the skin's stripes
    const float a = (180 + 6 + static_cast<float>(i) * 12.8f) * engine::kDeg2Rad;
    Brush::Line(c, [a, cx, cy](Canvas2D& k) {
      k.MoveTo(cx + std::cos(a) * 193, cy + std::sin(a) * 193);
      k.LineTo(cx + std::cos(a + 0.06f) * 196, cy + std::sin(a + 0.06f) * 196);
    }, Color::Hex(0x9fdc6a, 0.8f), 5);
  }
  Brush::Flat(c, half(193), Color::Hex(0xd9f2b8), 0);
  const Color flesh = Brush::Darker(p.seed, 0.18f);
  Brush::Shape(c, half(189), {11, 11, 378, 189}, flesh, 3);
  // A few loose pips in the flesh outside the rows of cells.
  for (auto [x, y] : std::array<std::array<float, 2>, 6>{{{80, 120}, {320, 120}, {140, 80}, {260, 80}, {110, 170}, {290, 170}}})
    Brush::Flat(c, [x, y](Canvas2D& k) { k.Ellipse(x, y, 5, 8); }, Color::Hex(0x2a1e22), 0);
}

}  // namespace

void WatermelonLooks::DrawMark(Canvas2D& c) {
  const FruitPalette& p = Palette::Of("watermelon");
  auto wedge = [](float radius) {
    return [radius](Canvas2D& k) {
      k.MoveTo(100, 170);
      k.Arc(100, 170, radius, 215, 325);
      k.ClosePath();
    };
  };
  Brush::Shape(c, wedge(150), {0, 20, 200, 150}, kRindDark, 6);
  Brush::Flat(c, wedge(138), Color::Hex(0xd9f2b8), 0);
  Brush::Shape(c, wedge(128), {10, 40, 180, 130}, p.seed, 4, true);
  for (auto [x, y] : std::array<std::array<float, 2>, 5>{{{70, 80}, {130, 80}, {100, 70}, {84, 112}, {116, 112}}})
    Brush::Flat(c, [x, y](Canvas2D& k) { k.Ellipse(x, y, 6, 9); }, Color::Hex(0x2a1e22), 0);
}

void WatermelonLooks::AddTo(LookSet& set) {
  const FruitPalette& p = Palette::Of("watermelon");
  set.World("watermelon/cell", {0.5f, 0.5f}, {kCell, kCell}, GoodCell);
  set.World("watermelon/cell_bad", {0.5f, 0.5f}, {kCell, kCell}, BadCell);
  set.World("watermelon/cell_color", {0.5f, 0.5f}, {kCell, kCell}, ColourCell);
  set.World("watermelon/cell_eaten", {0.5f, 0.5f}, {kCell, kCell}, EatenCell);
  set.World("watermelon/cell_socket", {0.2f, 0.2f}, {kCell, kCell}, Socket);
  set.World("watermelon/cell_bad_mark", {0.2f, 0.2f}, {50, 50}, [](Canvas2D& c) { SeedLooks::DrawSkull(c, 25, 26, 40); });
  set.World("watermelon/slice", {0.7f, 0.7f}, {400, 400}, [&p](Canvas2D& c) { Slice(c, p); });
}

}  // namespace art
