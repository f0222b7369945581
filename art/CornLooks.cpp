/*
 * Draws the two pictures of the corn, a ring of husk leaves and the round cob, and registers them
 * as looks. Both use 200 design units to one world unit, so their sizes compare directly: the
 * husk's leaves reach 112 and 122 from the centre and stick out past the cob's radius of 84.
 */
#include "art/CornLooks.h"

#include <cmath>

#include "art/Brush.h"
#include "art/Palette.h"

namespace art {

using engine::Canvas2D;
using engine::Color;

namespace {

constexpr float kOutline = 3.5f;

void Husk(Canvas2D& c, const FruitPalette& p) {
  // Eight pointed leaves in two layers, the far ones darker.
  constexpr float cx = 130, cy = 130;
  for (int layer = 0; layer < 2; ++layer) {
    Color leaf = layer == 0 ? Brush::Darker(p.shapeNear, 0.25f) : p.shapeNear;
    for (int i = 0; i < 8; ++i) {
      // Half a step of 45 degrees turns the far layer, so its longer leaves show in the gaps
      // between the near ones.
      float angle = static_cast<float>(i) * 45.0f + (layer == 0 ? 22.5f : 0.0f);
      float length = layer == 0 ? 122.0f : 112.0f;
      c.Save();
      c.Translate(cx, cy);
      c.Rotate(angle);
      auto shape = [length](Canvas2D& k) {
        // Leaves start 40 out from the centre, well within the area the cob covers.
        k.MoveTo(0, -40);
        k.CurveTo(-34, -60, -26, -length * 0.8f, 0, -length);
        k.CurveTo(26, -length * 0.8f, 34, -60, 0, -40);
        k.ClosePath();
      };
      Brush::Shape(c, shape, {-30, -length, 60, length - 40}, leaf, kOutline);
      Brush::Line(c, [length](Canvas2D& k) {
        k.MoveTo(0, -46);
        k.LineTo(0, -length + 14);
      }, Brush::Darker(leaf, 0.3f), 2.5f);
      c.Restore();
    }
  }
}

void Cob(Canvas2D& c, const FruitPalette& p) {
  constexpr float cx = 100, cy = 100, r = 84;
  Color pith = p.flesh;
  auto disc = [](Canvas2D& k) { k.Circle(cx, cy, r); };
  Brush::Shape(c, disc, {cx - r, cy - r, r * 2, r * 2}, pith, kOutline);
  // Rings of little sockets where the rows of kernels sit, and the core.
  Color socket = Brush::Darker(pith, 0.28f);
  for (auto [ring, count] : {std::pair{66.0f, 26}, std::pair{48.0f, 20}, std::pair{31.0f, 13}}) {
    for (int i = 0; i < count; ++i) {
      // The offset staggers the rows: 66 × 0.1 = 6.6 shifts the outer ring by 0.6 of a step, 48 ×
      // 0.1 = 4.8 the next by 0.8.
      float a = (static_cast<float>(i) + ring * 0.1f) * 2 * engine::kPi / static_cast<float>(count);
      float x = cx + std::cos(a) * ring, y = cy + std::sin(a) * ring;
      // Sockets shrink with their ring, from about 5.9 on the outer one to 2.8 on the inner one.
      float s = ring * 0.09f;
      c.Save();
      c.Translate(x, y);
      // The quarter turn lays the socket's longer axis along the ring.
      c.Rotate(a * engine::kRad2Deg + 90);
      Brush::Flat(c, [s](Canvas2D& k) { k.Ellipse(0, 0, s * 1.2f, s); }, socket.WithAlpha(0.75f), 0);
      Brush::Flat(c, [s](Canvas2D& k) { k.Ellipse(-s * 0.3f, -s * 0.3f, s * 0.5f, s * 0.35f); },
                  Color{1, 1, 1, 0.35f}, 0);
      c.Restore();
    }
  }
  auto core = [](Canvas2D& k) { k.Circle(cx, cy, 16); };
  Brush::Shape(c, core, {cx - 16, cy - 16, 32, 32}, Brush::Darker(pith, 0.15f), kOutline * 0.8f);
}

}  // namespace

void CornLooks::AddTo(LookSet& set) {
  // The name picks the palette entry and also starts the look names, so the two always belong
  // together.
  for (const char* fruit : {"corn"}) {
    const FruitPalette& p = Palette::Of(fruit);
    std::string f = fruit;
    set.World(f + "/back", {1.3f, 1.3f}, {260, 260}, [&p](Canvas2D& c) { Husk(c, p); });
    set.World(f + "/middle", {1, 1}, {200, 200}, [&p](Canvas2D& c) { Cob(c, p); });
  }
}

}  // namespace art
