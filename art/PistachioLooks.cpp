/*
 * Draws the pistachio's pictures as canvas paths and assembles the nut's skeleton from them. AddTo
 * registers each drawing under a name with its world size and design box, and NutRig refers to the
 * shell and kernel pictures by those same names, so a renamed look has to change in both places.
 * DrawMark goes round the look set and calls the drawing functions directly under its own
 * transforms. Transforms and clips are bracketed by Save and Restore, so neither leaks into what
 * is drawn next.
 */
#include "art/PistachioLooks.h"

#include <cmath>
#include <tuple>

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
const Color kShell = Color::Hex(0xeeddb8);
const Color kShellBad = Color::Hex(0x8a8074);
const Color kKernel = Color::Hex(0x9fd14a);
const Color kKernelSkin = Color::Hex(0xa0527a);

/// The left half of an open-able shell in a 100 × 220 box; the seam runs down the right edge.
void ShellHalf(Canvas2D& c, Color shell, bool blotched) {
  // The seam wavers between x = 91 and x = 97, which leaves room for half the outline's width
  // inside the 100-unit box.
  auto half = [](Canvas2D& k) {
    k.MoveTo(96, 8);
    k.CurveTo(40, 8, 6, 60, 6, 112);
    k.CurveTo(6, 168, 44, 212, 96, 212);
    // The seam: a slightly jagged line where the two halves meet.
    k.LineTo(92, 180);
    k.LineTo(97, 150);
    k.LineTo(91, 112);
    k.LineTo(97, 74);
    k.LineTo(92, 40);
    k.ClosePath();
  };
  Brush::Shape(c, half, {6, 8, 92, 204}, shell, kOutline, !blotched);
  // Fine ridges along the shell's curve.
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(70, 24);
    k.CurveTo(36, 50, 30, 150, 66, 196);
    k.MoveTo(50, 40);
    k.CurveTo(24, 80, 24, 140, 46, 182);
  }, Brush::Darker(shell, 0.18f).WithAlpha(0.7f), 3);
  if (blotched) {
    // A spoilt shell: dark blotches and a crack.
    Brush::Flat(c, [](Canvas2D& k) {
      k.Ellipse(40, 70, 14, 10);
      k.Ellipse(58, 150, 11, 15);
      k.Ellipse(28, 128, 7, 6);
    }, Brush::Darker(shell, 0.5f).WithAlpha(0.8f), 0);
    Brush::Line(c, [](Canvas2D& k) {
      k.MoveTo(20, 96);
      k.LineTo(34, 104);
      k.LineTo(30, 118);
      k.LineTo(44, 126);
    }, Brush::InkColor(), 2.5f);
  }
}

void Inner(Canvas2D& c) {
  // The hollow of the shell, seen when it is open.
  auto hollow = [](Canvas2D& k) { k.Ellipse(70, 92, 62, 86); };
  Brush::Flat(c, hollow, Color::Hex(0xc9a872), kOutline * 0.8f);
  // The clip holds until Restore. Without it Paint would also tint the area around the hollow.
  c.Save();
  c.BeginPath();
  hollow(c);
  c.Clip();
  // Darkest in the middle and clear at 88, just past the ellipse's longer radius of 86. At the
  // sides, 62 out, an alpha of about 0.5 × (1 − 62 / 88) = 0.15 is left.
  c.SetRadialGradient({70, 92}, 88, {{0, Color::Hex(0x6b4a2a, 0.5f)}, {1, Color::Hex(0x6b4a2a, 0)}});
  c.Paint();
  c.Restore();
}

void Kernel(Canvas2D& c) {
  auto kernel = [](Canvas2D& k) {
    k.MoveTo(50, 8);
    k.CurveTo(84, 10, 92, 52, 90, 78);
    k.CurveTo(88, 104, 72, 114, 50, 114);
    k.CurveTo(28, 114, 12, 104, 10, 78);
    k.CurveTo(8, 52, 16, 10, 50, 8);
    k.ClosePath();
  };
  Brush::Shape(c, kernel, {10, 8, 80, 108}, kKernel, kOutline, true);
  // Patches of the purple skin that pistachio kernels keep.
  c.Save();
  // The skin patches overhang the kernel (the first reaches out to x = 4), so they are clipped to
  // the path that was just filled.
  c.BeginPath();
  kernel(c);
  c.Clip();
  Brush::Flat(c, [](Canvas2D& k) {
    k.Ellipse(30, 26, 26, 16);
    k.Ellipse(74, 96, 18, 12);
  }, kKernelSkin.WithAlpha(0.75f), 0);
  c.Restore();
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(50, 30);
    k.CurveTo(46, 60, 46, 84, 50, 104);
  }, Brush::Darker(kKernel, 0.3f).WithAlpha(0.6f), 3);
}

void Bowl(Canvas2D& c) {
  // These are constexpr so that the lambdas below can read them without capturing anything.
  constexpr float cx = 100, cy = 100;
  const Color clay = Color::Hex(0xd98a5a);
  Brush::Shape(c, [](Canvas2D& k) { k.Circle(cx, cy, 88); }, {12, 12, 176, 176}, clay, kOutline);
  // The bowl's inside, shaded towards its far rim, with a few empty shells in it.
  auto inside = [](Canvas2D& k) { k.Circle(cx, cy, 70); };
  Brush::Flat(c, inside, Brush::Darker(clay, 0.2f), 3);
  c.Save();
  c.BeginPath();
  inside(c);
  c.Clip();
  // The gradient spans y = 30 to 170, the top and bottom of the 70-unit inner circle, so the shade
  // fades out exactly at the near rim.
  c.SetLinearGradient({cx, 30}, {cx, 170}, {{0, Color{0.2f, 0.08f, 0.05f, 0.4f}}, {1, Color{0.2f, 0.08f, 0.05f, 0}}});
  c.Paint();
  c.Restore();
  // Each tuple is x, y and a turn in degrees. The crescent is drawn around its own origin, so it
  // turns in place and is then moved to (x, y).
  for (auto [x, y, a] : {std::tuple{82.0f, 92.0f, 30.0f}, std::tuple{116.0f, 110.0f, -50.0f},
                         std::tuple{96.0f, 124.0f, 100.0f}, std::tuple{108.0f, 80.0f, 160.0f}}) {
    c.Save();
    c.Translate(x, y);
    c.Rotate(a);
    Brush::Shape(c, [](Canvas2D& k) {
      k.MoveTo(0, -14);
      k.CurveTo(-12, -12, -12, 12, 0, 14);
      k.CurveTo(-4, 6, -4, -6, 0, -14);
      k.ClosePath();
    }, {-12, -14, 12, 28}, kShell, 2.5f);
    c.Restore();
  }
  Brush::Line(c, [](Canvas2D& k) { k.Arc(cx, cy, 80, 200, 320); }, Brush::Lighter(clay, 0.4f).WithAlpha(0.8f), 5);
}

// Leaves and bowl share one scale, 200 design units to a world unit (260 / 1.3 and 200 / 1). Drawn
// on the same centre, the bowl's radius of 88 therefore hides the inner ends of the stalks, which
// start at 50.
void Leaves(Canvas2D& c, const FruitPalette& p) {
  // Pistachio leaves: five stalks of paired leaflets fanning out behind the bowl.
  constexpr float cx = 130, cy = 130;
  for (int i = 0; i < 7; ++i) {
    // Runs from -150 to 150 degrees in steps of 50, which leaves a wider gap of 60 degrees
    // opposite the upright stalk at 0.
    const float angle = -150.0f + static_cast<float>(i) * 50.0f;
    const Color leaf = i % 2 == 0 ? p.shapeNear : Brush::Darker(p.shapeNear, 0.2f);
    c.Save();
    c.Translate(cx, cy);
    c.Rotate(angle);
    for (int pair = 0; pair < 3; ++pair) {
      // Leaflet pairs sprout at 62, 84 and 106 units from the centre; the single end leaf then
      // covers 84 to 120.
      const float y = -62.0f - static_cast<float>(pair) * 22.0f;
      for (float side : {-1.0f, 1.0f}) {
        c.Save();
        c.Translate(0, y);
        c.Rotate(side * 50);
        Brush::Shape(c, [](Canvas2D& k) {
          k.MoveTo(0, 0);
          k.CurveTo(-12, -10, -10, -30, 0, -38);
          k.CurveTo(10, -30, 12, -10, 0, 0);
          k.ClosePath();
        }, {-12, -38, 24, 38}, leaf, 3);
        c.Restore();
      }
    }
    Brush::Shape(c, [](Canvas2D& k) {
      k.MoveTo(0, -120);
      k.CurveTo(-14, -110, -12, -92, 0, -84);
      k.CurveTo(12, -92, 14, -110, 0, -120);
      k.ClosePath();
    }, {-14, -120, 28, 36}, leaf, 3);
    Brush::Line(c, [](Canvas2D& k) {
      k.MoveTo(0, -50);
      k.LineTo(0, -112);
    }, Brush::Darker(leaf, 0.35f), 3);
    c.Restore();
  }
}

}  // namespace

void PistachioLooks::AddTo(LookSet& set) {
  const FruitPalette& p = Palette::Of("pistachio");
  // The palette entry is captured by reference, so it must outlive every call of this painter.
  set.World("pistachio/back", {1.3f, 1.3f}, {260, 260}, [&p](Canvas2D& c) { Leaves(c, p); });
  set.World("pistachio/middle", {1, 1}, {200, 200}, Bowl);
  for (bool bad : {false, true}) {
    const std::string id = bad ? "pistachio/shell_bad" : "pistachio/shell";
    const Color shell = bad ? kShellBad : kShell;
    // The colour and the flag are captured by value because both loop variables end with each
    // pass.
    set.World(id, {0.42f, 0.96f}, {100, 220}, [shell, bad](Canvas2D& c) { ShellHalf(c, shell, bad); });
    // The right half is the left one mirrored.
    set.World(id + "_right", {0.42f, 0.96f}, {100, 220}, [shell, bad](Canvas2D& c) {
      // Maps x to 100 − x: the seam's ends at 96 land on 4, which puts the seam on the left edge,
      // facing the other half.
      c.Translate(100, 0);
      c.Scale(-1, 1);
      ShellHalf(c, shell, bad);
    });
  }
  set.World("pistachio/shell_inner", {0.7f, 0.92f}, {140, 184}, Inner);
  set.World("pistachio/kernel", {0.5f, 0.6f}, {100, 120}, Kernel);
  // The spoilt kernel borrows the common bad seed drawing, so it has to be registered with that
  // drawing's design size.
  set.World("pistachio/kernel_bad", {0.5f, 0.6f}, SeedLooks::kDesignSize, [&p](Canvas2D& c) { SeedLooks::DrawBad(c, p); });
}

void PistachioLooks::DrawMark(Canvas2D& c) {
  // An open nut, its two halves parted over the green kernel.
  c.Save();
  c.Translate(100, 104);
  Brush::Flat(c, [](Canvas2D& k) { k.Ellipse(0, 6, 56, 72); }, Color::Hex(0xc9a872), kOutline);
  c.Save();
  // Brings the kernel's point (50, 62), close to its middle, onto the mark's centre.
  c.Translate(-50, -62);
  c.Scale(1, 1);
  Kernel(c);
  c.Restore();
  for (float side : {-1.0f, 1.0f}) {
    c.Save();
    c.Translate(side * 26, 70);
    c.Rotate(side * 42);
    c.Scale(side * 0.62f, 0.62f);
    // Applied to the points first: it moves the foot of the seam (100, 212) to the origin, so the
    // scaling and turning above pivot there. The foot then lands 26 units to either side and 70
    // below the centre, and the negative x scale for side -1 mirrors that half.
    c.Translate(-100, -212);
    ShellHalf(c, kShell, false);
    c.Restore();
  }
  c.Restore();
}

std::shared_ptr<const engine::SkeletonData> PistachioLooks::NutRig() {
  SkeletonBuilder b("pistachio_nut");
  // Both shell bones sit at this height, so turning them parts the halves from a common hinge.
  constexpr float kHinge = -0.44f;
  b.Bone("root", "", 0, 0).Bone("kernel", "root", 0, 0.02f).Bone("shell_l", "root", 0, kHinge)
      .Bone("shell_r", "root", 0, kHinge);
  b.Slot("inner", "root", "inner").Slot("kernel", "kernel", "kernel").Slot("shell_l", "shell_l", "shell")
      .Slot("shell_r", "shell_r", "shell");
  // Adds to whichever skin was begun last, so call it right after the matching Skin. The 0.46
  // offset undoes the hinge's -0.44 and centres the halves at 0.02, level with the hollow and the
  // kernel. Each is 0.42 wide and set 0.2 off the middle, so they overlap by 0.02 and leave no
  // slit when closed.
  auto shells = [&b](const std::string& look) {
    b.Region("shell_l", "shell", look, -0.2f, 0.46f, 0.42f, 0.96f);
    b.Region("shell_r", "shell", look + "_right", 0.2f, 0.46f, 0.42f, 0.96f);
  };
  b.Skin("default");
  b.Region("inner", "inner", "pistachio/shell_inner", 0, 0.02f, 0.7f, 0.92f);
  b.Region("kernel", "kernel", "pistachio/kernel", 0, 0, 0.5f, 0.6f);
  shells("pistachio/shell");
  // Names only a kernel, since its shells are the ones in the default skin; "bad" replaces the
  // shells as well.
  b.Skin("normal");
  b.Region("kernel", "kernel", "pistachio/kernel", 0, 0, 0.5f, 0.6f);
  b.Skin("bad");
  b.Region("kernel", "kernel", "pistachio/kernel_bad", 0, 0, 0.52f, 0.62f);
  shells("pistachio/shell_bad");
  NutRigs::AddSpecialSkins(b, "kernel", 0.52f, 0.62f);
  NutRigs::AddShellAnimations(b, {.open = 34, .throwX = 0.45f, .throwY = 0.25f, .rise = 0.7f, .cap = false});
  return b.Build();
}

}  // namespace art
