/*
 * Paints the images of the in-game display and registers them by id: plates, meters, tutorial
 * cards, panels, the countdown and the banners. AddTo gives each image a fixed canvas size and a
 * drawing callback, and the helpers above it hold what several images share. Coordinates are
 * written for those sizes, so resizing an image mostly means moving its contents too. Shapes
 * painted later cover earlier ones, which is why grounds and glows come first.
 */
#include "art/HudLooks.h"

#include <array>
#include <cmath>

#include "art/Palette.h"
#include "art/SeedLooks.h"
#include "art/SpecialSeedLooks.h"
#include "art/UiPainter.h"

namespace art {

using engine::Canvas2D;
using engine::Color;
using engine::Vec2;

namespace {

constexpr float kOutline = 6;

/// Draws a seed-sized drawing (100 × 120 design box) centred at (x, y), `height` tall.
template <typename Draw>
void Seed(Canvas2D& c, float x, float y, float height, Draw draw) {
  // With a height of 240 at (230, 250) the scale is 2 and the box's corner lands at (130, 130), so
  // the 200 × 240 drawing is centred on the point. Save and Restore keep the scale from reaching
  // what is drawn next.
  float s = height / 120;
  c.Save();
  c.Translate(x - 50 * s, y - 60 * s);
  c.Scale(s, s);
  draw(c);
  c.Restore();
}

void Tick(Canvas2D& c, float x, float y, bool good) {
  Color color = good ? Palette::ButtonGreen() : Palette::ButtonRed();
  Brush::Shape(c, [=](Canvas2D& k) { k.Circle(x, y, 40); }, {x - 40, y - 40, 80, 80}, color, kOutline);
  Brush::Line(c, [=](Canvas2D& k) {
    if (good) {
      k.MoveTo(x - 18, y);
      k.LineTo(x - 4, y + 16);
      k.LineTo(x + 20, y - 14);
    } else {
      k.MoveTo(x - 15, y - 15);
      k.LineTo(x + 15, y + 15);
      k.MoveTo(x + 15, y - 15);
      k.LineTo(x - 15, y + 15);
    }
  }, Color::White(), 11);
}

// The panel takes its size from the canvas, but the cards that call this place their contents for
// 760 × 560, with the middle at x = 380. It has to be called first, as it would cover anything
// already painted.
void Card(Canvas2D& c) { UiPainter::Panel(c, {0, 0, c.Size().x, c.Size().y}, 60); }

void GoodAndBadCard(Canvas2D& c) {
  Card(c);
  const FruitPalette& corn = Palette::Of("corn");
  Seed(c, 230, 250, 240, [&](Canvas2D& k) { SeedLooks::DrawGood(k, corn); });
  Seed(c, 530, 250, 240, [&](Canvas2D& k) { SeedLooks::DrawBad(k, corn); });
  Tick(c, 230, 440, true);
  Tick(c, 530, 440, false);
}

void CornCard(Canvas2D& c) {
  Card(c);
  const FruitPalette& corn = Palette::Of("corn");
  // At 200 tall a seed's box is about 167 wide, so a spacing of 190 leaves some 23 between
  // neighbours.
  for (float x : {190.0f, 380.0f, 570.0f}) Seed(c, x, 250, 200, [&](Canvas2D& k) { SeedLooks::DrawGood(k, corn); });
  Tick(c, 380, 450, true);
}

void BombCard(Canvas2D& c) {
  Card(c);
  const FruitPalette& corn = Palette::Of("corn");
  Brush::Glow(c, 380, 250, 200, Color::Hex(0xffb020, 0.35f));
  for (float x : {150.0f, 610.0f}) Seed(c, x, 270, 170, [&](Canvas2D& k) { SeedLooks::DrawBad(k, corn); });
  Seed(c, 380, 250, 250, [](Canvas2D& k) { SpecialSeedLooks::DrawIcon(k, "bomb"); });
  // Blast marks from the bomb towards its neighbours.
  for (float dir : {-1.0f, 1.0f}) {
    // Multiplying by dir mirrors the strokes about the bomb's centre at x = 380: the middle one
    // runs from 505 to 550 on the right and from 255 to 210 on the left.
    Brush::Line(c, [dir](Canvas2D& k) {
      k.MoveTo(380 + dir * 120, 220);
      k.LineTo(380 + dir * 160, 200);
      k.MoveTo(380 + dir * 125, 270);
      k.LineTo(380 + dir * 170, 270);
      k.MoveTo(380 + dir * 120, 320);
      k.LineTo(380 + dir * 160, 340);
    }, Palette::Fire(), 10);
  }
  Tick(c, 380, 450, true);
}

void WormCard(Canvas2D& c) {
  Card(c);
  const FruitPalette& corn = Palette::Of("corn");
  Seed(c, 380, 280, 260, [&](Canvas2D& k) { SeedLooks::DrawBad(k, corn); });
  // A worm peeking out of the bad seed: worms are food even on bad seeds.
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(430, 230);
    k.CurveTo(480, 180, 520, 200, 540, 150);
  }, Brush::InkColor(), 50);
  // The same curve again, 38 wide over the ink's 50, leaves a 6 wide rim on both sides, equal to
  // kOutline. The two curves must stay identical or the rim turns uneven.
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(430, 230);
    k.CurveTo(480, 180, 520, 200, 540, 150);
  }, Palette::WormPink(), 38);
  // The head comes after the body and hides its end at (540, 150).
  Brush::Shape(c, [](Canvas2D& k) { k.Circle(545, 140, 30); }, {515, 110, 60, 60}, Palette::WormPink(), kOutline, true);
  Brush::Flat(c, [](Canvas2D& k) {
    k.Circle(535, 134, 6);
    k.Circle(556, 132, 6);
  }, Brush::InkColor(), 0);
  Brush::Line(c, [](Canvas2D& k) { k.Arc(545, 146, 12, 20, 160); }, Brush::InkColor(), 5);
  Tick(c, 380, 460, true);
}

void TapHand(Canvas2D& c) {
  // Tap rings, then a pointing hand.
  for (auto [r, a] : {std::pair{52.0f, 0.7f}, std::pair{74.0f, 0.4f}}) {
    // The rings centre close under the fingertip, whose top is at about (71, 35), and the wider
    // one is fainter, so the tap seems to spread and fade.
    Brush::Line(c, [r](Canvas2D& k) { k.Circle(70, 56, r); }, Color{1, 1, 1, a}, 8);
  }
  auto hand = [](Canvas2D& k) {
    k.MoveTo(58, 50);
    k.CurveTo(58, 30, 84, 30, 84, 50);
    k.LineTo(84, 110);
    k.CurveTo(96, 100, 118, 104, 120, 118);
    k.CurveTo(134, 112, 150, 122, 148, 140);
    k.LineTo(146, 200);
    k.CurveTo(140, 234, 80, 240, 62, 212);
    k.LineTo(24, 150);
    k.CurveTo(16, 134, 36, 120, 50, 134);
    k.LineTo(58, 146);
    k.ClosePath();
  };
  Brush::Shape(c, hand, {16, 30, 134, 210}, Color::Hex(0xffe0c8), kOutline);
  // The two creases start close to where the finger outlines meet, near (84, 110) and (120, 118),
  // and carry those folds down into the hand.
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(84, 112);
    k.LineTo(84, 140);
    k.MoveTo(120, 120);
    k.LineTo(120, 146);
  }, Brush::Darker(Color::Hex(0xffe0c8), 0.4f), 4);
}

void Meter(Canvas2D& c, std::array<Color, 3> colors) {
  Vec2 s = c.Size();
  c.SetLinearGradient({0, 0}, {s.x, 0}, {{0, colors[0]}, {0.5f, colors[1]}, {1, colors[2]}});
  c.BeginPath();
  // The inset of 3 leaves room for the outer half of the 5 wide outline drawn below on the same
  // shape. At 300 × 40 the bar is 294 × 34 with a radius of 17, half its height, so the ends are
  // full half circles.
  c.RoundedRect(3, 3, s.x - 6, s.y - 6, s.y / 2 - 3);
  c.Fill();
  Brush::Flat(c, [s](Canvas2D& k) { k.RoundedRect(s.y * 0.4f, 6, s.x - s.y * 0.8f, s.y * 0.3f, s.y * 0.15f); },
              Color{1, 1, 1, 0.4f}, 0);
  Brush::Line(c, [s](Canvas2D& k) { k.RoundedRect(3, 3, s.x - 6, s.y - 6, s.y / 2 - 3); }, Brush::InkColor(), 5);
}

void VideoIcon(Canvas2D& c, Box b) {
  // The smaller ratio fits the 160 × 120 drawing into the box without distorting it, and the
  // translation shares out the space left over. The revive panel's 280 × 210 box gives 1.75 both
  // ways, so nothing is left over there.
  float s = std::min(b.w / 160, b.h / 120);
  c.Save();
  c.Translate(b.x + (b.w - 160 * s) / 2, b.y + (b.h - 120 * s) / 2);
  c.Scale(s, s);
  Brush::Shape(c, [](Canvas2D& k) { k.RoundedRect(6, 16, 110, 90, 18); }, {6, 16, 110, 90}, Palette::ButtonRed(), kOutline);
  Brush::Flat(c, [](Canvas2D& k) {
    Brush::Polygon(k, {{116, 50}, {154, 28}, {154, 94}, {116, 72}});
  }, Brush::Darker(Palette::ButtonRed(), 0.2f), kOutline);
  Brush::Flat(c, [](Canvas2D& k) {
    Brush::Polygon(k, {{46, 38}, {82, 61}, {46, 84}});
  }, Color::White(), 5);
  c.Restore();
}

}  // namespace

void HudLooks::AddTo(LookSet& set) {
  set.Ui("hud/level_plate", {460, 130}, [](Canvas2D& c) {
    UiPainter::Button(c, {0, 0, 460, 130}, 50, Color::Hex(0x6a4ac8));
  });
  set.Ui("hud/star_meter", {560, 150}, [](Canvas2D& c) {
    Brush::Flat(c, [](Canvas2D& k) { k.RoundedRect(4, 24, 552, 110, 55); }, Color{0.1f, 0.05f, 0.2f, 0.45f}, 6);
    Brush::Flat(c, [](Canvas2D& k) { k.RoundedRect(24, 44, 512, 70, 35); }, Color{0, 0, 0, 0.25f}, 0);
  });
  // The full and empty stars use the same canvas and box, so one can replace the other without a
  // shift.
  set.Ui("hud/star_full", {120, 116}, [](Canvas2D& c) { UiPainter::Star(c, {6, 4, 108, 108}, true); });
  set.Ui("hud/star_empty", {120, 116}, [](Canvas2D& c) { UiPainter::Star(c, {6, 4, 108, 108}, false); });
  set.Ui("hud/powerup_bar", {460, 150}, [](Canvas2D& c) {
    Brush::Flat(c, [](Canvas2D& k) { k.RoundedRect(4, 4, 452, 142, 40); }, Color{0.1f, 0.05f, 0.2f, 0.45f}, 6);
  });
  for (const char* kind : {"color", "freeze", "fire"}) {
    // Capturing the bare pointer is enough, because it points to a string literal, which lives as
    // long as the program.
    set.Ui(std::string("hud/powerup_") + kind, {100, 110}, [kind](Canvas2D& c) {
      // The icon is drawn for a 100 × 120 box, as in Seed, and is squeezed to about 92% of its
      // height to fit 110.
      c.Scale(1.0f, 110.0f / 120);
      SpecialSeedLooks::DrawIcon(c, kind);
    });
  }
  set.Ui("hud/meter_color", {300, 40}, [](Canvas2D& c) {
    Meter(c, {Color::Hex(0xff4a5a), Color::Hex(0xffe04a), Color::Hex(0x3fa9f5)});
  });
  set.Ui("hud/meter_ice", {300, 40}, [](Canvas2D& c) {
    Meter(c, {Color::Hex(0x5fc8ff), Palette::Ice(), Color::Hex(0xe0f8ff)});
  });
  set.Ui("hud/meter_fire", {300, 40}, [](Canvas2D& c) {
    Meter(c, {Color::Hex(0xe8343a), Palette::Fire(), Color::Hex(0xffd040)});
  });
  set.Ui("hud/tap_hand", {170, 250}, TapHand);
  set.Ui("hud/tutorial_card", {760, 560}, Card);
  set.Ui("hud/tutorial_corn", {760, 560}, CornCard);
  set.Ui("hud/tutorial_good_bad", {760, 560}, GoodAndBadCard);
  set.Ui("hud/tutorial_bomb", {760, 560}, BombCard);
  set.Ui("hud/tutorial_worm", {760, 560}, WormCard);
  set.Ui("hud/pause_button", {150, 160}, [](Canvas2D& c) {
    UiPainter::Button(c, {0, 0, 150, 160}, 70, Palette::ButtonOrange());
    UiPainter::Glyph(c, {25, 15, 100, 100}, "pause");
  });
  set.Ui("hud/pause_panel", {880, 1120}, [](Canvas2D& c) {
    // The panel starts 60 down so that the ribbon, 170 tall from the top edge, stands out above it
    // and overlaps it by 110. The revive panel is built the same way.
    UiPainter::Panel(c, {0, 60, 880, 1060}, 70);
    UiPainter::Ribbon(c, {60, 0, 760, 170}, Palette::ButtonBlue());
  });
  set.Ui("hud/revive_panel", {880, 760}, [](Canvas2D& c) {
    UiPainter::Panel(c, {0, 60, 880, 700}, 70);
    UiPainter::Ribbon(c, {60, 0, 760, 170}, Palette::ButtonGreen());
    // The glow is painted before the icon so that it shines from behind it; the icon's box is
    // centred at (440, 405).
    Brush::Glow(c, 440, 400, 170, Color::Hex(0xfff0a0, 0.6f));
    VideoIcon(c, {300, 300, 280, 210});
  });
  // The revive offer's countdown: a dark face, and over it the gold ring that drains by fill.
  set.Ui("hud/countdown_back", {170, 170}, [](Canvas2D& c) {
    Brush::Flat(c, [](Canvas2D& k) { k.Circle(85, 85, 78); }, Color::Hex(0x2a2040), kOutline);
    Brush::Line(c, [](Canvas2D& k) { k.Arc(85, 85, 62, 0, 360); }, Color::Hex(0x4a3d66), 16);
  });
  set.Ui("hud/countdown_ring", {170, 170}, [](Canvas2D& c) {
    // Centre, radius and width match the track in "hud/countdown_back", so the full ring covers it
    // exactly and the track shows wherever the ring has drained. Change both together.
    Brush::Line(c, [](Canvas2D& k) { k.Arc(85, 85, 62, 0, 360); }, Color::Hex(0xffc93a), 16);
    Brush::Line(c, [](Canvas2D& k) { k.Arc(85, 85, 66, 200, 250); }, Color::Hex(0xfff3b0, 0.8f), 5);
  });
  set.Ui("hud/video_icon", {160, 120}, [](Canvas2D& c) { VideoIcon(c, {0, 0, 160, 120}); });
  // Both banners share one geometry and differ only in colour.
  set.Ui("hud/banner_win", {900, 240}, [](Canvas2D& c) { UiPainter::Ribbon(c, {0, 30, 900, 200}, Palette::ButtonGreen()); });
  set.Ui("hud/banner_fail", {900, 240}, [](Canvas2D& c) { UiPainter::Ribbon(c, {0, 30, 900, 200}, Palette::ButtonRed()); });
}

}  // namespace art
