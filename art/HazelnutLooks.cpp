/*
 * Paints the parts of a hazelnut and its leafy cluster, and builds the rig that lets the nut open.
 * AddTo registers the drawings under string ids and NutRig names the same ids, so a renamed look
 * has to change in both. Only the left shell half exists as a path; the right one is that drawing
 * mirrored, in AddTo and again in DrawMark. NutRig also repeats the world sizes given in AddTo,
 * except for the bad kernel, which it shows slightly larger.
 */
#include "art/HazelnutLooks.h"

#include <cmath>

#include "art/Brush.h"
#include "art/NutRigs.h"
#include "art/Palette.h"
#include "art/SeedLooks.h"
#include "engine/anim/SkeletonBuilder.h"

namespace art {

using engine::Canvas2D;
using engine::Color;
using engine::SkeletonBuilder;

namespace {

constexpr float kOutline = 4.5f;
const Color kShell = Color::Hex(0xb8692e);
const Color kShellBad = Color::Hex(0x3f3433);
const Color kKernel = Color::Hex(0xf5d9a6);
const Color kCap = Color::Hex(0x7fb347);

/// The left half of the round shell in a 100 × 200 box; the seam runs down the right edge.
void ShellHalf(Canvas2D& c, Color shell, bool bad) {
  auto half = [](Canvas2D& k) {
    // The path goes down the outer curve and returns up the seam, where x swings between 92 and 97
    // to give a jagged break.
    k.MoveTo(96, 20);
    k.CurveTo(30, 20, 6, 80, 8, 126);
    k.CurveTo(10, 170, 50, 196, 96, 194);
    k.LineTo(92, 150);
    k.LineTo(97, 110);
    k.LineTo(92, 64);
    k.ClosePath();
  };
  Brush::Shape(c, half, {6, 20, 92, 176}, shell, kOutline, !bad);
  // The shell's grain, lighter streaks along its curve.
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(70, 40);
    k.CurveTo(34, 70, 30, 150, 64, 184);
    k.MoveTo(48, 56);
    k.CurveTo(26, 90, 26, 140, 44, 170);
  }, bad ? Brush::Darker(shell, 0.4f) : Brush::Lighter(shell, 0.25f).WithAlpha(0.8f), 3);
  if (bad) {
    Brush::Line(c, [](Canvas2D& k) {
      k.MoveTo(24, 100);
      k.LineTo(40, 110);
      k.LineTo(34, 126);
      k.LineTo(52, 136);
    }, Brush::InkColor(), 3);
  }
}

/// The frilled green cap over the nut's top, in a 200 × 90 box.
void Cap(Canvas2D& c, bool bad) {
  const Color cap = bad ? Color::Hex(0x5a5a3e) : kCap;
  auto frill = [](Canvas2D& k) {
    k.MoveTo(16, 70);
    for (int i = 0; i <= 8; ++i) {
      const float x = 16 + static_cast<float>(i) * 21;
      // A quadratic curve reaches only halfway towards its control point, so between knots at y =
      // 30 the controls at 4 and 20 give crests at 17 and 25, a tall bump next to a low one.
      k.QuadTo(x + 10, i % 2 == 0 ? 4.0f : 20.0f, x + 21, 30);
    }
    k.CurveTo(190, 60, 170, 88, 100, 86);
    k.CurveTo(30, 88, 10, 80, 16, 70);
    k.ClosePath();
  };
  Brush::Shape(c, frill, {10, 4, 180, 84}, cap, kOutline);
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(40, 60);
    k.QuadTo(100, 76, 160, 60);
  }, Brush::Darker(cap, 0.3f), 3);
}

void Kernel(Canvas2D& c) {
  auto kernel = [](Canvas2D& k) { k.Ellipse(50, 58, 38, 46); };
  Brush::Shape(c, kernel, {12, 12, 76, 92}, kKernel, kOutline, true);
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(50, 20);
    k.CurveTo(44, 50, 44, 76, 50, 100);
  }, Brush::Darker(kKernel, 0.3f).WithAlpha(0.6f), 3);
}

void Inner(Canvas2D& c) {
  Brush::Flat(c, [](Canvas2D& k) { k.Ellipse(70, 96, 60, 80); }, Color::Hex(0x6b3a1e), 3);
}

void Cluster(Canvas2D& c, const FruitPalette& p) {
  // Ragged husk leaves all round, a pale wooden centre where the nuts sit.
  constexpr float cx = 200, cy = 200;
  for (int layer = 0; layer < 2; ++layer) {
    const Color leaf = layer == 0 ? Brush::Darker(kCap, 0.2f) : kCap;
    for (int i = 0; i < 12; ++i) {
      // Rotate takes degrees: twelve leaves at 30° close the circle, and the 15° offset puts the
      // darker back layer's leaves in the gaps of the front one. The back leaves are also longer,
      // 196 against 184, so their tips show; 196 still fits the canvas's half width of 200.
      const float angle = static_cast<float>(i) * 30.0f + (layer == 0 ? 15.0f : 0.0f);
      c.Save();
      c.Translate(cx, cy);
      c.Rotate(angle);
      const float length = layer == 0 ? 196.0f : 184.0f;
      auto shape = [length](Canvas2D& k) {
        k.MoveTo(-36, -120);
        k.LineTo(-30, -length + 20);
        k.LineTo(-14, -length + 6);
        k.LineTo(0, -length);
        k.LineTo(14, -length + 6);
        k.LineTo(30, -length + 20);
        k.LineTo(36, -120);
        k.ClosePath();
      };
      // The leaf's foot sits 120 from the centre, under the disc of radius 150 painted after the
      // leaves, so the feet must stay inside that radius to remain hidden.
      Brush::Shape(c, shape, {-36, -length, 72, length - 120}, leaf, 4);
      c.Restore();
    }
  }
  Brush::Shape(c, [](Canvas2D& k) { k.Circle(cx, cy, 150); }, {50, 50, 300, 300}, p.flesh, 5);
  Brush::Flat(c, [](Canvas2D& k) { k.Circle(cx, cy, 120); }, Brush::Darker(p.flesh, 0.15f), 0);
  Brush::Glow(c, cx - 40, cy - 40, 80, Color{1, 1, 1, 0.25f});
}

}  // namespace

void HazelnutLooks::DrawMark(Canvas2D& c) {
  c.Save();
  c.Translate(10, 14);
  c.Scale(0.9f, 0.9f);
  ShellHalf(c, kShell, false);
  // Still inside the 0.9 scale, this maps x to 200 - x, so the second half fills 100 to 200. The
  // Restore below drops the mirroring as well, and the cap starts again from the plain canvas.
  c.Translate(200, 0);
  c.Scale(-1, 1);
  ShellHalf(c, kShell, false);
  c.Restore();
  c.Save();
  c.Translate(10, 0);
  c.Scale(0.9f, 0.9f);
  Cap(c, false);
  c.Restore();
}

void HazelnutLooks::AddTo(LookSet& set) {
  const FruitPalette& p = Palette::Of("hazelnut");
  set.World("hazelnut/cluster", {1, 1}, {400, 400}, [&p](Canvas2D& c) { Cluster(c, p); });
  for (bool bad : {false, true}) {
    const std::string id = bad ? "hazelnut/shell_bad" : "hazelnut/shell";
    const Color shell = bad ? kShellBad : kShell;
    // Shells and cap share one scale, 0.0015 world units per design unit (0.15 / 100, 0.135 / 90),
    // which keeps their outlines equally thick on the nut.
    set.World(id, {0.15f, 0.3f}, {100, 200}, [shell, bad](Canvas2D& c) { ShellHalf(c, shell, bad); });
    set.World(id + "_right", {0.15f, 0.3f}, {100, 200}, [shell, bad](Canvas2D& c) {
      // Together these map x to 100 - x, so the seam's end at 96 lands at 4. The order matters:
      // scaling first would send the drawing to negative x, outside the box.
      c.Translate(100, 0);
      c.Scale(-1, 1);
      ShellHalf(c, shell, bad);
    });
    set.World(bad ? "hazelnut/cap_bad" : "hazelnut/cap", {0.3f, 0.135f}, {200, 90}, [bad](Canvas2D& c) { Cap(c, bad); });
  }
  set.World("hazelnut/shell_inner", {0.213f, 0.28f}, {140, 184}, Inner);
  set.World("hazelnut/kernel", {0.2f, 0.24f}, {100, 120}, Kernel);
  set.World("hazelnut/kernel_bad", {0.2f, 0.24f}, SeedLooks::kDesignSize, [&p](Canvas2D& c) { SeedLooks::DrawBad(c, p); });
}

std::shared_ptr<const engine::SkeletonData> HazelnutLooks::NutRig() {
  SkeletonBuilder b("hazelnut_nut");
  constexpr float kHinge = -0.14f;
  // The shell bones sit at the hinge low in the nut, so the halves swing apart from the bottom.
  // Their regions are shifted up by 0.14 to cancel the hinge's -0.14, which centres the closed
  // shell on the root; a new hinge height needs a new shift.
  b.Bone("root", "", 0, 0).Bone("kernel", "root", 0, 0.0f).Bone("shell_l", "root", 0, kHinge)
      .Bone("shell_r", "root", 0, kHinge).Bone("cap", "root", 0, 0.13f);
  b.Slot("inner", "root", "inner").Slot("kernel", "kernel", "kernel").Slot("shell_l", "shell_l", "shell")
      .Slot("shell_r", "shell_r", "shell").Slot("cap", "cap", "cap");
  // Region takes no skin, so these three go to whichever skin was opened last; call this only
  // after the Skin it is meant for.
  auto shells = [&b](const std::string& look, const std::string& cap) {
    b.Region("shell_l", "shell", look, -0.07f, 0.14f, 0.15f, 0.3f);
    b.Region("shell_r", "shell", look + "_right", 0.07f, 0.14f, 0.15f, 0.3f);
    b.Region("cap", "cap", cap, 0, 0, 0.3f, 0.135f);
  };
  b.Skin("default");
  b.Region("inner", "inner", "hazelnut/shell_inner", 0, 0, 0.213f, 0.28f);
  b.Region("kernel", "kernel", "hazelnut/kernel", 0, 0, 0.2f, 0.24f);
  shells("hazelnut/shell", "hazelnut/cap");
  // This skin names only the kernel, and "bad" adds its own shells and cap. The dark hollow is
  // given in "default" alone.
  b.Skin("normal");
  b.Region("kernel", "kernel", "hazelnut/kernel", 0, 0, 0.2f, 0.24f);
  b.Skin("bad");
  b.Region("kernel", "kernel", "hazelnut/kernel_bad", 0, 0, 0.21f, 0.25f);
  shells("hazelnut/shell_bad", "hazelnut/cap_bad");
  NutRigs::AddSpecialSkins(b, "kernel", 0.22f, 0.26f);
  NutRigs::AddShellAnimations(b, {.open = 38, .throwX = 0.16f, .throwY = 0.09f, .rise = 0.25f, .cap = true});
  return b.Build();
}

}  // namespace art
