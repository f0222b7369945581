/*
 * Paints the raspberry from two pictures, a star of sepals and a domed berry, both centred in
 * their design boxes. AddTo registers them as separate looks, while DrawMark paints them straight
 * onto one canvas, sepals first so that the berry covers their open bases.
 */
#include "art/RaspberryLooks.h"

#include <array>
#include <cmath>

#include "art/Brush.h"
#include "art/Palette.h"

namespace art {

using engine::Canvas2D;
using engine::Color;

namespace {

constexpr float kOutline = 3.5f;

void Sepals(Canvas2D& c) {
  // Five broad pointed sepals, with a second darker star of five between them.
  constexpr float cx = 130, cy = 130;
  const Color green = Color::Hex(0x5cb84a);
  // The darker layer goes down first, turned by 36 degrees, half the 72-degree spacing, so its
  // tips show between the bright ones.
  for (int layer = 0; layer < 2; ++layer) {
    const Color leaf = layer == 0 ? Brush::Darker(green, 0.3f) : green;
    const float length = layer == 0 ? 118.0f : 126.0f;
    for (int i = 0; i < 5; ++i) {
      c.Save();
      c.Translate(cx, cy);
      c.Rotate(static_cast<float>(i) * 72.0f + (layer == 0 ? 36.0f : 0.0f));
      auto shape = [length](Canvas2D& k) {
        k.MoveTo(-22, -50);
        k.CurveTo(-46, -74, -20, -length * 0.86f, 0, -length);
        k.CurveTo(20, -length * 0.86f, 46, -74, 22, -50);
        k.ClosePath();
      };
      Brush::Shape(c, shape, {-40, -length, 80, length - 50}, leaf, kOutline);
      Brush::Line(c, [length](Canvas2D& k) {
        k.MoveTo(0, -56);
        k.LineTo(0, -length + 16);
      }, Brush::Darker(leaf, 0.3f), 2.5f);
      c.Restore();
    }
  }
}

void Berry(Canvas2D& c, const FruitPalette& p) {
  constexpr float cx = 100, cy = 100, r = 86;
  auto disc = [](Canvas2D& k) { k.Circle(cx, cy, r); };
  Brush::Shape(c, disc, {cx - r, cy - r, r * 2, r * 2}, p.flesh, kOutline);
  // Rings of plump drupelets, each a little glossy dome; the inner ones sit higher and lighter.
  for (auto [ring, count, size] : {std::array{70.0f, 18.0f, 12.5f}, std::array{50.0f, 13.0f, 12.0f},
                                   std::array{30.0f, 8.0f, 11.0f}, std::array{0.0f, 1.0f, 12.0f}}) {
    // The blend is 0 at ring 70, about 0.05 at 50, 0.10 at 30 and 0.18 in the centre. A ring wider
    // than 70 would make it negative.
    const Color tone = Color::Lerp(p.flesh, p.seedAccent, 0.18f * (1 - ring / 70.0f));
    const int n = static_cast<int>(count);
    for (int i = 0; i < n; ++i) {
      // The ring term shifts the start by 3.5, 2.5 and 1.5 spacings, so each of the outer three
      // rings begins half a spacing off.
      const float a = (static_cast<float>(i) + ring * 0.05f) * 2 * engine::kPi / count;
      const float x = cx + std::cos(a) * ring, y = cy + std::sin(a) * ring;
      Brush::Shape(c, [x, y, size](Canvas2D& k) { k.Circle(x, y, size); }, {x - size, y - size, size * 2, size * 2}, tone,
                   2.2f, true);
    }
  }
  // A soft shade over the lower half: the berry is round, not flat.
  c.Save();
  c.BeginPath();
  disc(c);
  c.Clip();
  // The light sits up and left of the middle. The disc's farthest edge is about 126 units away,
  // 0.91 of the 137.6 radius, so the shade peaks there near 0.28 and not at the full 0.35.
  c.SetRadialGradient({cx - 26, cy - 30}, r * 1.6f, {{0, Color{1, 1, 1, 0.12f}}, {0.55f, Color{1, 1, 1, 0}},
                                                     {1, Color{0.2f, 0.02f, 0.1f, 0.35f}}});
  c.Paint();
  c.Restore();
}

}  // namespace

void RaspberryLooks::DrawMark(Canvas2D& c) {
  c.Save();
  c.Translate(100, 104);
  c.Scale(0.74f, 0.74f);
  // Moves the sepals' own centre (130, 130) to the origin before scaling, so they stay concentric
  // with the berry, whose centre is (100, 100).
  c.Translate(-130, -130);
  Sepals(c);
  c.Restore();
  c.Save();
  c.Translate(100, 104);
  c.Scale(0.7f, 0.7f);
  c.Translate(-100, -100);
  Berry(c, Palette::Of("raspberry"));
  c.Restore();
}

void RaspberryLooks::AddTo(LookSet& set) {
  const FruitPalette& p = Palette::Of("raspberry");
  set.World("raspberry/back", {1.3f, 1.3f}, {260, 260}, [](Canvas2D& c) { Sepals(c); });
  set.World("raspberry/middle", {1, 1}, {200, 200}, [&p](Canvas2D& c) { Berry(c, p); });
}

}  // namespace art
