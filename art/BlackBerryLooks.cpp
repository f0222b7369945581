/*
 * Draws the blackberry's parts as vector shapes, registers them as looks and builds the small rig
 * that regrows a drupelet. Berry and calyx are both drawn round (100, 100) in a 200 × 200 box, so
 * the level-select mark can reuse them under a scaling transform. The rig puts a bud and a ripe
 * drupelet on one bone and fades the second in over the first.
 */
#include "art/BlackBerryLooks.h"

#include <array>
#include <cmath>

#include "art/BirdMotion.h"
#include "art/Brush.h"
#include "art/Palette.h"
#include "art/SeedLooks.h"
#include "engine/anim/SkeletonBuilder.h"

namespace art {

using engine::Canvas2D;
using engine::Color;
using M = BirdMotion;

namespace {

constexpr float kOutline = 3.5f;

void Berry(Canvas2D& c, const FruitPalette& p) {
  constexpr float cx = 100, cy = 100, r = 88;
  Brush::Shape(c, [](Canvas2D& k) { k.Circle(cx, cy, r); }, {cx - r, cy - r, r * 2, r * 2}, Brush::Darker(p.flesh, 0.35f),
               kOutline);
  // Tight rings of small dark drupelets, each with its own glint.
  for (auto [ring, count, size] : {std::array{66.0f, 16.0f, 13.0f}, std::array{44.0f, 11.0f, 13.0f},
                                   std::array{22.0f, 6.0f, 12.0f}, std::array{0.0f, 1.0f, 12.0f}}) {
    const int n = static_cast<int>(count);
    for (int i = 0; i < n; ++i) {
      // The ring's own offset keeps the rings from lining up: 66 × 0.07 = 4.62 turns the outer one
      // by 0.62 of a step, 44 × 0.07 = 3.08 the next by 0.08.
      const float a = (static_cast<float>(i) + ring * 0.07f) * 2 * engine::kPi / count;
      const float x = cx + std::cos(a) * ring, y = cy + std::sin(a) * ring;
      // Blends towards the seed colour from nothing on the outer ring to a quarter at the centre.
      const Color tone = Color::Lerp(Brush::Darker(p.flesh, 0.2f), p.seed, 0.25f * (1 - ring / 66.0f));
      Brush::Shape(c, [x, y, size](Canvas2D& k) { k.Circle(x, y, size); }, {x - size, y - size, size * 2, size * 2}, tone,
                   2.2f, true);
    }
  }
}

void Calyx(Canvas2D& c) {
  // Five narrow green sepals and a short stalk behind the berry.
  constexpr float cx = 100, cy = 100;
  const Color green = Color::Hex(0x4f9e3f);
  for (int i = 0; i < 5; ++i) {
    c.Save();
    c.Translate(cx, cy);
    c.Rotate(static_cast<float>(i) * 72 + 36);
    Brush::Shape(c, [](Canvas2D& k) {
      k.MoveTo(-16, -70);
      k.CurveTo(-20, -86, -6, -96, 0, -99);
      k.CurveTo(6, -96, 20, -86, 16, -70);
      k.ClosePath();
    }, {-20, -99, 40, 30}, green, kOutline);
    c.Restore();
  }
}

void Bud(Canvas2D& c) {
  // A small green bud in the 100 × 120 seed box, blushing purple at its tip.
  Brush::Shape(c, [](Canvas2D& k) { k.Ellipse(50, 66, 30, 34); }, {20, 32, 60, 68}, Color::Hex(0x7ccf5a), 4, true);
  Brush::Flat(c, [](Canvas2D& k) { k.Ellipse(50, 44, 16, 10); }, Color::Hex(0xb34de0, 0.6f), 0);
}

}  // namespace

// Each pair of translations scales about the berry's centre and moves it to (100, 104). The calyx
// goes first and larger: its tips reach 99 × 0.82 = 81, past the berry's edge at 88 × 0.74 = 65,
// which hides the sepals' inner ends.
void BlackBerryLooks::DrawMark(Canvas2D& c) {
  c.Save();
  c.Translate(100, 104);
  c.Scale(0.82f, 0.82f);
  c.Translate(-100, -100);
  Calyx(c);
  c.Restore();
  c.Save();
  c.Translate(100, 104);
  c.Scale(0.74f, 0.74f);
  c.Translate(-100, -100);
  Berry(c, Palette::Of("blackberry"));
  c.Restore();
}

void BlackBerryLooks::AddTo(LookSet& set) {
  const FruitPalette& p = Palette::Of("blackberry");
  set.World("blackberry/middle", {1, 1}, {200, 200}, [&p](Canvas2D& c) { Berry(c, p); });
  set.World("blackberry/middle_second", {1.1f, 1.1f}, {200, 200}, Calyx);
  set.World("blackberry/bud", SeedLooks::kWorldSize, SeedLooks::kDesignSize, Bud);
}

std::shared_ptr<const engine::SkeletonData> BlackBerryLooks::RespawnRig() {
  // Over the whole regrowth a bud swells in the empty socket, ripens into a drupelet and pops.
  // At rest (an ordinary eaten drupelet) both are too small to see.
  engine::SkeletonBuilder b("blackberry_respawn");
  engine::BoneData bud;
  bud.name = "bud";
  bud.parent = "root";
  // Cancels the pictures' own offset of 0.04, so at full size they are centred on the socket,
  // while the swelling starts from slightly below its middle.
  bud.y = -0.04f;
  bud.scaleX = bud.scaleY = 0.001f;
  b.Bone("root", "", 0, 0).Bone(bud);
  b.Slot("bud", "bud", "bud").Slot("ripe", "bud", "");
  b.Region("bud", "bud", "blackberry/bud", 0, 0.04f, 0.3f, 0.36f);
  b.Region("ripe", "ripe", "blackberry/seed_good", 0, 0.04f, 0.3f, 0.36f);
  constexpr float kLength = 5.83333f;
  b.Animation("respawn", kLength);
  b.Scale("bud", {{0, 0.001f, 0.001f}, {0.4f, 0.25f, 0.25f, M::kOut}, {3.0f, 0.6f, 0.6f}, {5.0f, 0.92f, 0.92f},
                  {5.5f, 1.12f, 0.9f, M::kOut}, {kLength, 1, 1, M::kBack}});
  b.SlotAttachment("ripe", {{0, ""}, {4.2f, "ripe"}});
  // The second key holds the drupelet transparent until it is attached at 4.2 s; without it the
  // fade would already be under way by then.
  b.SlotColor("ripe", {{0, Color{1, 1, 1, 0}}, {4.2f, Color{1, 1, 1, 0}}, {5.2f, Color::White()}});
  return b.Build();
}

}  // namespace art
