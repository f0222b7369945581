/*
 * Paints the pictures of the final and settings screens and registers them in a LookSet under
 * fixed names. AddTo gives each painter to the set with its pixel size; the painters draw at fixed
 * coordinates, so that size and the numbers in the painter belong together. Rays serves both the
 * winning backdrop and the star's glow, and Cloud serves the failing and settings backdrops.
 * Within a painter later shapes cover earlier ones, so the order of statements is the layering.
 */
#include "art/finalscreen/FinalScreenLooks.h"

#include <cmath>

#include "art/Brush.h"
#include "art/Palette.h"
#include "art/UiPainter.h"

namespace art {

using engine::Canvas2D;
using engine::Color;
using engine::Vec2;

namespace {

constexpr Vec2 kScreen{1080, 1920};
constexpr float kOutline = 6;

/// Wedges fanning out of (cx, cy), alternately tinted, for the sunburst backdrops.
void Rays(Canvas2D& c, float cx, float cy, int count, float length, Color color) {
  for (int i = 0; i < count; ++i) {
    // Angles are in degrees. A wedge fills half of its step: with count 24 the step is 15 and the
    // wedge 7.5, which leaves an equal gap. BeginPath inside the loop keeps earlier wedges out of
    // the next fill, which would deepen their see-through tint.
    const float a0 = 360.0f * static_cast<float>(i) / static_cast<float>(count);
    const float a1 = a0 + 180.0f / static_cast<float>(count);
    c.BeginPath();
    c.MoveTo(cx, cy);
    c.Arc(cx, cy, length, a0, a1);
    c.ClosePath();
    c.SetColor(color);
    c.Fill();
  }
}

void Cloud(Canvas2D& c, float x, float y, float s, Color color) {
  // One path, filled once, so a see-through colour does not build up where the parts overlap. The
  // cloud spans x - 60s to x + 205s and y - 100s to y + 60s, so (x, y) is not its centre.
  auto path = [=](Canvas2D& k) {
    k.Circle(x, y, 60 * s);
    k.Circle(x + 70 * s, y - 25 * s, 75 * s);
    k.Circle(x + 150 * s, y, 55 * s);
    k.RoundedRect(x - 40 * s, y, 240 * s, 60 * s, 30 * s);
  };
  Brush::Flat(c, path, color, 0);
}

void BackWin(Canvas2D& c) {
  c.Rect(0, 0, kScreen.x, kScreen.y);
  c.SetLinearGradient({0, 0}, {0, kScreen.y},
                      {{0, Color::Hex(0xffd35c)}, {0.45f, Color::Hex(0xffb347)}, {1, Color::Hex(0xff8a3d)}});
  c.Fill();
  // The farthest corner of the screen is about 1463 from (540, 560), so wedges 1900 long reach
  // past every edge.
  Rays(c, 540, 560, 24, 1900, Color::Hex(0xfff2b0, 0.22f));
  Brush::Glow(c, 540, 560, 520, Color::Hex(0xfffbe0, 0.7f));
  // Rolling hills where the bird dances.
  auto far = [](Canvas2D& k) {
    Brush::Ground(k, {0, 1130}, {{300, 1030, 640, 1100, 1080, 1020}}, 1920);
  };
  Brush::Flat(c, far, Color::Hex(0x9ad65a), 0);
  auto near = [](Canvas2D& k) {
    Brush::Ground(k, {0, 1200}, {{360, 1120, 720, 1240, 1080, 1150}}, 1920);
  };
  Brush::Flat(c, near, Color::Hex(0x6cc04a), 0);
  // Confetti.
  const Color confetti[] = {Palette::ButtonRed(), Palette::ButtonBlue(), Palette::ButtonGreen(), Color::Hex(0xb36bff)};
  for (int i = 0; i < 28; ++i) {
    // A fixed scatter that comes out the same on every paint: fmod folds the growing steps into x
    // 20 to 1060 and y 40 to 1190. For i = 1 the piece lands at (218, 348).
    const float x = std::fmod(137.0f * static_cast<float>(i) + 61, 1040) + 20;
    const float y = std::fmod(211.0f * static_cast<float>(i) + 97, 1150) + 40;
    c.Save();
    c.Translate(x, y);
    c.Rotate(static_cast<float>(i) * 47.0f);
    Brush::Flat(c, [](Canvas2D& k) { k.RoundedRect(-14, -6, 28, 12, 4); }, confetti[i % 4], 0);
    c.Restore();
  }
}

void BackFail(Canvas2D& c) {
  c.Rect(0, 0, kScreen.x, kScreen.y);
  c.SetLinearGradient({0, 0}, {0, kScreen.y},
                      {{0, Color::Hex(0x4a5a86)}, {0.55f, Color::Hex(0x7a86b0)}, {1, Color::Hex(0x9aa3c4)}});
  c.Fill();
  Brush::Glow(c, 540, 560, 560, Color::Hex(0xc8d4ff, 0.35f));
  Cloud(c, 80, 260, 1.1f, Color::Hex(0xb8c2e0, 0.55f));
  Cloud(c, 640, 180, 0.9f, Color::Hex(0xb8c2e0, 0.45f));
  Cloud(c, 760, 980, 0.8f, Color::Hex(0xb8c2e0, 0.35f));
  Cloud(c, 30, 1100, 0.7f, Color::Hex(0xb8c2e0, 0.3f));
  // Rain streaks.
  for (int i = 0; i < 40; ++i) {
    // The streaks start anywhere from y = 200 to 1400, so some lie below the horizon; the ground,
    // painted afterwards, covers those. For i = 5 the start is (518, 1365).
    const float x = std::fmod(97.0f * static_cast<float>(i) + 33, 1080);
    const float y = std::fmod(173.0f * static_cast<float>(i) + 300, 1200) + 200;
    Brush::Line(c, [=](Canvas2D& k) { k.MoveTo(x, y); k.LineTo(x - 14, y + 46); }, Color::Hex(0xdfe6ff, 0.35f), 4);
  }
  auto ground = [](Canvas2D& k) {
    Brush::Ground(k, {0, 1170}, {{360, 1130, 720, 1210, 1080, 1150}}, 1920);
  };
  Brush::Flat(c, ground, Color::Hex(0x5f7a5a), 0);
  // A puddle at the sulking bird's feet.
  Brush::Flat(c, [](Canvas2D& k) { k.Ellipse(540, 1160, 230, 30); }, Color::Hex(0x8fa6d6, 0.7f), 0);
}

void Glow(Canvas2D& c) {
  c.Save();
  c.BeginPath();
  c.Circle(200, 200, 200);
  // The clip holds the rays inside the circle, and Restore lifts it before the soft glow is added.
  // Twelve rays repeat every 30 degrees, so the picture looks the same after a turn of 30.
  c.Clip();
  Rays(c, 200, 200, 12, 200, Color::Hex(0xfff6c0, 0.55f));
  c.Restore();
  Brush::Glow(c, 200, 200, 190, Color::Hex(0xfff0a0, 0.9f));
}

void ShareFace(Canvas2D& c) {
  UiPainter::Button(c, {0, 0, 260, 200}, 50, Palette::ButtonBlue());
  // A wrennet (a small brown wren) peeking over the top edge.
  const Color brown = Color::Hex(0x9a6a3c);
  Brush::Shape(c, [](Canvas2D& k) { k.Ellipse(200, 34, 46, 38); }, {154, -4, 92, 76}, brown, kOutline);
  Brush::Flat(c, [](Canvas2D& k) { k.Circle(212, 26, 10); }, Color::White(), 3);
  Brush::Flat(c, [](Canvas2D& k) { k.Circle(215, 27, 5); }, Brush::InkColor(), 0);
  Brush::Flat(c, [](Canvas2D& k) { k.MoveTo(240, 34); k.LineTo(262, 40); k.LineTo(240, 46); k.ClosePath(); },
              Palette::ButtonOrange(), 3);
  Brush::Flat(c, [](Canvas2D& k) { k.MoveTo(158, 20); k.LineTo(138, 4); k.LineTo(150, 34); k.ClosePath(); }, brown, 3);
  // The share arrow: out of a tray, up and to the right.
  auto tray = [](Canvas2D& k) {
    k.MoveTo(70, 100);
    k.LineTo(70, 140);
    k.LineTo(170, 140);
    k.LineTo(170, 100);
  };
  // Stroking the same path twice, 22 wide in ink and then 12 wide in white, leaves an outline of 5
  // on either side. The arrow's shaft below is done the same way.
  Brush::Line(c, tray, Brush::InkColor(), 22);
  Brush::Line(c, tray, Color::White(), 12);
  auto arrow = [](Canvas2D& k) {
    k.MoveTo(100, 118);
    k.CurveTo(100, 80, 130, 64, 168, 64);
  };
  Brush::Line(c, arrow, Brush::InkColor(), 22);
  Brush::Line(c, arrow, Color::White(), 12);
  Brush::Flat(c, [](Canvas2D& k) { k.MoveTo(160, 40); k.LineTo(196, 64); k.LineTo(160, 88); k.ClosePath(); },
              Color::White(), kOutline);
}

void ShareBadge(Canvas2D& c) {
  Brush::Shape(c, [](Canvas2D& k) { k.RoundedRect(6, 6, 148, 84, 42); }, {6, 6, 148, 84}, Palette::ButtonRed(), kOutline);
  UiPainter::WormCoin(c, {14, 14, 68, 68}, true);
  // "+10" drawn as strokes: the art is text-free.
  auto plus = [](Canvas2D& k) {
    k.MoveTo(86, 48);
    k.LineTo(106, 48);
    k.MoveTo(96, 38);
    k.LineTo(96, 58);
  };
  auto ten = [](Canvas2D& k) {
    k.MoveTo(114, 34);
    k.LineTo(118, 30);
    k.LineTo(118, 66);
    k.Ellipse(136, 48, 9, 17);
  };
  // Wrapping both lambdas in PathFn gives them one type, so a single loop can stroke them. Ink 12
  // under white 6 leaves an outline of 3.
  for (const PathFn& path : {PathFn(plus), PathFn(ten)}) {
    Brush::Line(c, path, Brush::InkColor(), 12);
    Brush::Line(c, path, Color::White(), 6);
  }
}

void AlertBadge(Canvas2D& c) {
  Brush::Shape(c, [](Canvas2D& k) { k.Circle(50, 50, 42); }, {8, 8, 84, 84}, Palette::ButtonRed(), kOutline, true);
  Brush::Flat(c, [](Canvas2D& k) { k.RoundedRect(42, 22, 16, 38, 8); }, Color::White(), 0);
  Brush::Flat(c, [](Canvas2D& k) { k.Circle(50, 74, 9); }, Color::White(), 0);
}

void SkipFace(Canvas2D& c) {
  UiPainter::Button(c, {0, 0, 300, 190}, 50, Color::Hex(0xb36bff));
  // A film frame with a play triangle, then a double chevron: watch, and jump ahead.
  Brush::Shape(c, [](Canvas2D& k) { k.RoundedRect(36, 44, 120, 86, 16); }, {36, 44, 120, 86}, Color::White(), kOutline);
  Brush::Flat(c, [](Canvas2D& k) { k.MoveTo(82, 64); k.LineTo(118, 87); k.LineTo(82, 110); k.ClosePath(); },
              Palette::ButtonRed(), 4);
  for (float x : {186.0f, 226.0f}) {
    // The chevrons are centred on y = 87, like the film frame (44 to 130) and its triangle; move
    // them together.
    auto chevron = [x](Canvas2D& k) {
      k.MoveTo(x, 56);
      k.LineTo(x + 30, 87);
      k.LineTo(x, 118);
    };
    Brush::Line(c, chevron, Brush::InkColor(), 26);
    Brush::Line(c, chevron, Color::White(), 14);
  }
}

void Switch(Canvas2D& c, bool on) {
  const Color track = on ? Palette::ButtonGreen() : Color::Hex(0xa39cb0);
  Brush::Shape(c, [](Canvas2D& k) { k.RoundedRect(6, 10, 228, 100, 50); }, {6, 10, 228, 100}, track, kOutline);
  // The two positions lie 56 to either side of 120, the middle of the track (6 to 234). The track
  // is the same in both looks, so only the knob seems to move when one replaces the other.
  const float knob = on ? 176 : 64;
  Brush::Shape(c, [knob](Canvas2D& k) { k.Circle(knob, 58, 40); }, {knob - 40, 18, 80, 80}, Color::White(), kOutline, true);
}

void SettingsBack(Canvas2D& c) {
  c.Rect(0, 0, kScreen.x, kScreen.y);
  c.SetLinearGradient({0, 0}, {0, kScreen.y}, {{0, Color::Hex(0x6ec6ff)}, {1, Color::Hex(0xb9ecff)}});
  c.Fill();
  Cloud(c, 60, 240, 1.2f, Color::Hex(0xffffff, 0.6f));
  Cloud(c, 700, 420, 0.9f, Color::Hex(0xffffff, 0.5f));
  Cloud(c, 120, 1500, 1.0f, Color::Hex(0xffffff, 0.45f));
  // A cream card with a warm edge and a soft drop shadow.
  Brush::Flat(c, [](Canvas2D& k) { k.RoundedRect(100, 440, 890, 1080, 70); }, Color{0.1f, 0.05f, 0.18f, 0.22f}, 0);
  // The panel sits 22 inside this edge on all sides: 900 - 44 = 856 and 1060 - 44 = 1016. The
  // shadow beneath ends at y = 1520 and the edge at 1480, so 40 of it shows below the card.
  Brush::Flat(c, [](Canvas2D& k) { k.RoundedRect(90, 420, 900, 1060, 70); }, Palette::PanelEdge(), kOutline);
  Brush::Flat(c, [](Canvas2D& k) { k.RoundedRect(112, 442, 856, 1016, 54); }, Palette::Panel(), 0);
}

}  // namespace

void FinalScreenLooks::AddTo(LookSet& set) {
  // The names of the glow, the stars, the share pieces and the alert badge are also used as region
  // names in FinalScreenRigs.cpp, so renaming one here means renaming it there.
  set.Ui("final/back_win", kScreen, BackWin);
  set.Ui("final/back_fail", kScreen, BackFail);
  set.Ui("final/glow", {400, 400}, Glow);
  set.Ui("final/star_gold", {240, 240}, [](Canvas2D& c) { UiPainter::Star(c, {12, 12, 216, 216}, true); });
  set.Ui("final/star_dark", {240, 240}, [](Canvas2D& c) { UiPainter::Star(c, {12, 12, 216, 216}, false); });
  set.Ui("final/share_face", {270, 210}, ShareFace);
  set.Ui("final/share_badge", {160, 96}, ShareBadge);
  set.Ui("final/alert_badge", {100, 100}, AlertBadge);
  set.Ui("final/skip_face", {300, 190}, SkipFace);
  set.Ui("settings/switch_on", {240, 120}, [](Canvas2D& c) { Switch(c, true); });
  set.Ui("settings/switch_off", {240, 120}, [](Canvas2D& c) { Switch(c, false); });
  set.Ui("settings/back", kScreen, SettingsBack);
}

}  // namespace art
