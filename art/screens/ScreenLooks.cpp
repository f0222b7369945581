/*
 * Draws the menu pictures as vector code and puts them into a texture cache under the names from
 * the header. Each drawing works in fixed design units that match the size passed beside it in
 * Register, so coordinates and size have to change together. The glazed shapes share one pattern:
 * a single path goes first to DropShadow and then to Shape, so the body covers its own shadow.
 * EnsureRegistered finds the running renderer's cache and fills it if needed, while FruitColor,
 * Bird and FruitMark only look up colours or names.
 */
#include "art/screens/ScreenLooks.h"

#include <array>
#include <cmath>

#include "art/Brush.h"
#include "art/LookLibrary.h"
#include "art/screens/MenuPictures.h"
#include "art/screens/ScreenBrush.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureCache.h"

namespace grainfall {

using engine::Canvas2D;
using engine::Color;
using engine::VectorArt;
using B = ScreenBrush;

namespace {

// In design units. A stroke straddles its path, so 3 of the 6 units lie outside the shape, and the
// shapes are inset from the design's edge to leave room for them.
constexpr float kOutline = 6;

void Add(engine::TextureCache& cache, const char* name, engine::Vec2 size, std::function<void(Canvas2D&)> draw) {
  cache.Register(VectorArt::FromDrawing(name, size, std::move(draw)));
}

/// A rounded button face with its drop shadow, in a design of w × h.
void ButtonFace(Canvas2D& c, float w, float h, Color base) {
  // The corner radius follows the shorter side: 600 × 200 gives 60.
  const float r = std::min(w, h) * 0.3f;
  // The body leaves 6 units above and 20 below for the shadow. At a height of 200 it ends at 180,
  // and the shadow, moved down by 12, ends at 192.
  auto path = [=](Canvas2D& k) { k.RoundedRect(8, 6, w - 16, h - 26, r); };
  B::DropShadow(c, path, 12);
  B::Shape(c, path, 8, 6, w - 16, h - 26, base, kOutline);
}

void RoundFace(Canvas2D& c, float s, Color base) {
  // The centre is raised by 6 to make room for the shadow. With s = 200 the circle spans y 6 to
  // 182 and its shadow reaches 192.
  auto path = [=](Canvas2D& k) { k.Circle(s / 2, s / 2 - 6, s / 2 - 12); };
  B::DropShadow(c, path, 10);
  B::Shape(c, path, 12, 0, s - 24, s - 24, base, kOutline);
}

void Background(Canvas2D& c) {
  c.BeginPath();
  c.Rect(0, 0, 1080, 1920);
  c.SetLinearGradient({0, 0}, {0, 1920}, {{0, Color::Hex(0x7fd3f5)}, {0.6f, Color::Hex(0xc9f0ff)}, {1, Color::Hex(0xfff4d6)}});
  c.Fill();
  // Sun and clouds high up, hills with corn stalks below.
  c.BeginPath();
  c.Circle(860, 260, 120);
  // Stops are fractions of the gradient radius, so 0.6 of 200 falls at 120, the rim of the disc,
  // where the sun is painted with alpha 0.6.
  c.SetRadialGradient({860, 260}, 200, {{0, Color::Hex(0xfff6b0)}, {0.6f, Color::Hex(0xffe066, 0.6f)}, {1, Color::Hex(0xffe066, 0)}});
  c.Fill();
  // Each entry is x, y and scale. The three puffs of a cloud share one path and one fill, so the
  // translucent white is laid down once where they overlap; a fill per puff would show brighter
  // patches there.
  for (auto [x, y, s] : std::array<std::array<float, 3>, 3>{{{180, 330, 1}, {620, 520, 0.7f}, {300, 700, 0.55f}}}) {
    c.BeginPath();
    c.Ellipse(x, y, 120 * s, 50 * s);
    c.Ellipse(x - 70 * s, y + 10 * s, 70 * s, 40 * s);
    c.Ellipse(x + 80 * s, y + 12 * s, 80 * s, 38 * s);
    c.SetColor(Color::White().WithAlpha(0.85f));
    c.Fill();
  }
  // The outline runs down to the bottom edge, so the hill is solid below its crest. `top` only
  // steers the curve's control points: with 1440, 1500 and 1380 the middle of the curve lies at y
  // 1395.
  auto hill = [](Canvas2D& k, float top, float left, float right) {
    k.MoveTo(0, 1920);
    k.LineTo(0, left);
    k.CurveTo(300, top - 80, 760, top - 40, 1080, right);
    k.LineTo(1080, 1920);
    k.ClosePath();
  };
  // Painted from far to near, each hill covering the foot of the one behind it.
  B::Flat(c, [&](Canvas2D& k) { hill(k, 1440, 1500, 1380); }, Color::Hex(0x8fd16a));
  B::Flat(c, [&](Canvas2D& k) { hill(k, 1620, 1560, 1700); }, Color::Hex(0x6bbf4e));
  B::Flat(c, [&](Canvas2D& k) { hill(k, 1790, 1780, 1740); }, Color::Hex(0x58a83f));
}

void Panel(Canvas2D& c) {
  auto path = [](Canvas2D& k) { k.RoundedRect(10, 10, 880, 1140, 70); };
  B::DropShadow(c, path, 18);
  B::Shape(c, path, 10, 10, 880, 1140, Color::Hex(0xfff3dc), kOutline);
  // The inner sheet is inset by 30 on every side: 880 - 60 = 820 and 1140 - 60 = 1080.
  B::Flat(c, [](Canvas2D& k) { k.RoundedRect(40, 40, 820, 1080, 50); }, Color::Hex(0xffe9c2));
}

// The radius 46 is half the height 92, which makes both ends full half circles.
void Pill(Canvas2D& c) { B::Flat(c, [](Canvas2D& k) { k.RoundedRect(4, 4, 592, 92, 46); }, Color::White()); }

void CloseButton(Canvas2D& c) {
  RoundFace(c, 160, Color::Hex(0xe8533f));
  // Centred on the face, not on the design: RoundFace puts its centre at (80, 74) for s = 160, and
  // the box begins 25 to the left of and above that.
  art::Brush::Cross(c, {55, 49, 50, 50}, Color::White(), 16);
}

void StarGold(Canvas2D& c) {
  auto path = [](Canvas2D& k) { B::StarPath(k, 100, 104, 92, 44); };
  B::Shape(c, path, 8, 12, 184, 176, Color::Hex(0xffc629), kOutline);
}

// Keeps the path and bounds of StarGold, so swapping one picture for the other shifts nothing.
void StarEmpty(Canvas2D& c) {
  auto path = [](Canvas2D& k) { B::StarPath(k, 100, 104, 92, 44); };
  B::Shape(c, path, 8, 12, 184, 176, Color::Hex(0x4a3e52), kOutline);
}

/// The game's coin: a curled pink worm with a cheeky face.
void CoinWorm(Canvas2D& c) {
  c.BeginPath();
  c.Circle(100, 100, 92);
  c.SetColor(Color::Hex(0xffcf3f));
  c.FillPreserve();
  c.SetColor(ScreenLooks::kInk);
  c.Stroke(kOutline);
  // The same arc is stroked twice, ink at 36 and pink at 26, which leaves (36 - 26) / 2 = 5 units
  // of ink along either side as an outline.
  c.BeginPath();
  c.Arc(100, 108, 50, 150, 400);
  c.SetColor(ScreenLooks::kInk);
  c.Stroke(36);
  c.BeginPath();
  c.Arc(100, 108, 50, 150, 400);
  c.SetColor(Color::Hex(0xff8fb0));
  c.Stroke(26);
  B::Flat(c, [](Canvas2D& k) { k.Circle(140, 72, 24); }, Color::Hex(0xff8fb0), 5);
  B::Flat(c, [](Canvas2D& k) { k.Circle(146, 66, 6); }, ScreenLooks::kInk);
  c.BeginPath();
  c.Arc(138, 80, 10, 20, 120);
  c.SetColor(ScreenLooks::kInk);
  c.Stroke(4);
}

// Shared by the active, passed and locked icons, so the three keep the same silhouette and differ
// in colour and in what is drawn on top.
void LevelFace(Canvas2D& c, Color base) {
  auto path = [](Canvas2D& k) { k.RoundedRect(10, 8, 180, 170, 46); };
  B::DropShadow(c, path, 12);
  B::Shape(c, path, 10, 8, 180, 170, base, kOutline);
}

void LevelLocked(Canvas2D& c) {
  LevelFace(c, Color::Hex(0x9aa0ae));
  // The shackle's ends lie at y 88 and the lock's body starts at 86, so the body has to be drawn
  // afterwards to cover them.
  c.BeginPath();
  c.Arc(100, 88, 28, 180, 360);
  c.SetColor(ScreenLooks::kInk);
  c.Stroke(22);
  c.BeginPath();
  c.Arc(100, 88, 28, 180, 360);
  c.SetColor(Color::Hex(0xd8dde6));
  c.Stroke(12);
  B::Shape(c, [](Canvas2D& k) { k.RoundedRect(62, 86, 76, 62, 12); }, 62, 86, 76, 62, Color::Hex(0xffc629), 5);
  B::Flat(c, [](Canvas2D& k) { k.Circle(100, 112, 9); }, ScreenLooks::kInk);
}

void VideoBadge(Canvas2D& c) {
  B::Shape(c, [](Canvas2D& k) { k.RoundedRect(6, 6, 128, 88, 22); }, 6, 6, 128, 88, Color::Hex(0xe8533f), 5);
  B::Flat(c, [](Canvas2D& k) {
    // The corners average about (68.7, 50), close to the badge's middle at (70, 50), so the arrow
    // looks centred.
    const engine::Vec2 tri[] = {{56, 28}, {56, 72}, {94, 50}};
    k.Polygon(tri);
  }, Color::White());
}

void Fog(Canvas2D& c) {
  // Every puff has its own outline. Later puffs cover parts of the earlier lines, and the bar
  // painted last hides those crossing its band.
  for (auto [x, y, r] : std::array<std::array<float, 3>, 4>{{{50, 60, 34}, {90, 44, 40}, {130, 62, 30}, {90, 70, 34}}}) {
    c.BeginPath();
    c.Circle(x, y, r);
    c.SetColor(Color::Hex(0xb9c6d8));
    c.FillPreserve();
    c.SetColor(ScreenLooks::kInk);
    c.Stroke(5);
  }
  B::Flat(c, [](Canvas2D& k) { k.RoundedRect(22, 52, 136, 44, 22); }, Color::Hex(0xb9c6d8));
}

void Header(Canvas2D& c) {
  auto path = [](Canvas2D& k) { k.RoundedRect(10, 10, 1060, 180, 60); };
  B::DropShadow(c, path, 12);
  B::Shape(c, path, 10, 10, 1060, 180, Color::Hex(0xf2f2f2), kOutline);
}

void YellowBack(Canvas2D& c) {
  auto path = [](Canvas2D& k) { k.RoundedRect(10, 10, 300, 340, 60); };
  B::Shape(c, path, 10, 10, 300, 340, Color::Hex(0xffdd6b), kOutline);
}

void PriceTag(Canvas2D& c) {
  auto path = [](Canvas2D& k) { k.RoundedRect(8, 8, 264, 94, 47); };
  B::DropShadow(c, path, 8);
  B::Shape(c, path, 8, 8, 264, 94, Color::Hex(0x3a8fd8), kOutline);
}

void Rays(Canvas2D& c) {
  // The origin stays moved for the rest of this drawing, so later additions would be measured from
  // the centre.
  c.Translate(500, 500);
  for (int i = 0; i < 16; ++i) {
    c.BeginPath();
    c.MoveTo(0, 0);
    // Sixteen wedges, one every 22.5 degrees and 10 wide, leave gaps of 12.5. They fade to nothing
    // at radius 500, so no hard edge shows at the rim.
    c.Arc(0, 0, 500, static_cast<float>(i) * 22.5f, static_cast<float>(i) * 22.5f + 10);
    c.ClosePath();
    c.SetRadialGradient({0, 0}, 500, {{0, Color::Hex(0xfff4a8, 0.95f)}, {1, Color::Hex(0xffd23f, 0)}});
    c.Fill();
  }
}

void Card(Canvas2D& c) {
  auto path = [](Canvas2D& k) { k.RoundedRect(10, 10, 680, 880, 70); };
  B::DropShadow(c, path, 16);
  B::Shape(c, path, 10, 10, 680, 880, Color::Hex(0x7a4fd0), kOutline);
  // The pale window ends at y 670, leaving a 220-unit strip of the purple card below it.
  B::Flat(c, [](Canvas2D& k) { k.RoundedRect(50, 50, 600, 620, 50); }, Color::Hex(0xfff3dc));
}

void Page(Canvas2D& c) {
  c.BeginPath();
  c.MoveTo(0, 0);
  c.LineTo(1080, 0);
  c.LineTo(1080, 1920);
  // The bottom edge curls upwards, to about y 1811 in the middle, and what lies below it stays
  // unpainted. This look therefore cannot be marked opaque like the background.
  c.CurveTo(700, 1700, 300, 1850, 0, 1920);
  c.ClosePath();
  c.SetLinearGradient({0, 0}, {1080, 1920}, {{0, Color::Hex(0xfff8ea)}, {1, Color::Hex(0xe9d7b8)}});
  c.Fill();
}

void Sign(Canvas2D& c) {
  auto path = [](Canvas2D& k) { k.RoundedRect(10, 10, 880, 180, 40); };
  B::DropShadow(c, path, 10);
  B::Shape(c, path, 10, 10, 880, 180, Color::Hex(0xc98b4b), kOutline);
  // The nails mirror each other about the middle, x 450, of the 900-wide design.
  for (float x : {60.0f, 840.0f}) B::Flat(c, [x](Canvas2D& k) { k.Circle(x, 100, 14); }, Color::Hex(0x8a5a2b), 4);
}

void Title(Canvas2D& c) {
  // A corn cob banner behind the game's name (the name itself is UI text).
  auto path = [](Canvas2D& k) { k.RoundedRect(10, 30, 880, 200, 100); };
  B::DropShadow(c, path, 14);
  B::Shape(c, path, 10, 30, 880, 200, Color::Hex(0xffb627), kOutline);
  // Nine kernels 85 apart run from x 110 to 790, which centres the row on 450.
  for (int i = 0; i < 9; ++i)
    B::Flat(c, [i](Canvas2D& k) { k.Ellipse(110 + 85 * static_cast<float>(i), 60, 26, 20); }, Color::Hex(0xffe27a), 4);
}

void PhotoBack(Canvas2D& c) {
  c.BeginPath();
  c.Rect(0, 0, 1080, 1080);
  c.SetRadialGradient({540, 460}, 760, {{0, Color::Hex(0xfff6d8)}, {0.7f, Color::Hex(0xffd98a)}, {1, Color::Hex(0xf0a84a)}});
  c.Fill();
  c.Translate(540, 520);
  for (int i = 0; i < 12; ++i) {
    c.BeginPath();
    c.MoveTo(0, 0);
    // The radius 900 exceeds the distance to the farthest corner, about 778, so the rays run off
    // the picture on all sides. Being 14 degrees wide in steps of 30, they never overlap and keep
    // an even tint.
    c.Arc(0, 0, 900, static_cast<float>(i) * 30.0f, static_cast<float>(i) * 30.0f + 14);
    c.ClosePath();
    c.SetColor(Color::White().WithAlpha(0.18f));
    c.Fill();
  }
}

}  // namespace

engine::Color ScreenLooks::FruitColor(int fruitType) {
  static constexpr std::array<Color, 13> kColors = {
      Color::Hex(0xffc629), Color::Hex(0x7ccf4a), Color::Hex(0xff5a6e), Color::Hex(0xd8334a), Color::Hex(0xff7fa8),
      Color::Hex(0x6a4ca8), Color::Hex(0xe0303c), Color::Hex(0x9ccc3a), Color::Hex(0xb6d67a), Color::Hex(0xd9a86a),
      Color::Hex(0xb07a48), Color::Hex(0xc9c23a), Color::Hex(0x8fd14f)};
  // Numbers outside 0 to 12, such as -1 or 13, give white. The bound is written out, so it has to
  // change together with the table.
  return fruitType >= 0 && fruitType < 13 ? kColors[static_cast<size_t>(fruitType)] : Color::White();
}

std::string ScreenLooks::Bird(const std::string& skin) {
  // Skins without a picture of their own show the plain yellow chick.
  return "screens.bird/" + (MenuPictures::HasBird(skin) ? skin : std::string("chick"));
}
std::string ScreenLooks::FruitMark(int fruitType) { return "screens.fruit/" + std::to_string(fruitType); }

void ScreenLooks::Register(engine::TextureCache& cache) {
  // Built without Add because the opaque flag must be set before the art is moved into the cache.
  VectorArt background = VectorArt::FromDrawing(kBackground, {1080, 1920}, Background);
  background.opaque = true;  // full-bleed: copied onto the screen, never blended
  cache.Register(std::move(background));
  Add(cache, kPanel, {900, 1180}, Panel);
  Add(cache, kPill, {600, 100}, Pill);
  Add(cache, kButtonGreen, {600, 200}, [](Canvas2D& c) { ButtonFace(c, 600, 200, Color::Hex(0x5cc94a)); });
  Add(cache, kButtonBlue, {600, 200}, [](Canvas2D& c) { ButtonFace(c, 600, 200, Color::Hex(0x3a9be8)); });
  Add(cache, kButtonOrange, {600, 200}, [](Canvas2D& c) { ButtonFace(c, 600, 200, Color::Hex(0xff9a2e)); });
  Add(cache, kButtonRound, {200, 200}, [](Canvas2D& c) { RoundFace(c, 200, Color::Hex(0x3a9be8)); });
  Add(cache, kButtonRoundOrange, {200, 200}, [](Canvas2D& c) { RoundFace(c, 200, Color::Hex(0xff9a2e)); });
  Add(cache, kButtonClose, {160, 160}, CloseButton);
  Add(cache, kStarGold, {200, 200}, StarGold);
  Add(cache, kStarEmpty, {200, 200}, StarEmpty);
  Add(cache, kCoinWorm, {200, 200}, CoinWorm);
  Add(cache, kLevelActive, {200, 200}, [](Canvas2D& c) { LevelFace(c, Color::Hex(0xff9a2e)); });
  Add(cache, kLevelPassed, {200, 200}, [](Canvas2D& c) { LevelFace(c, Color::Hex(0xf4f4f4)); });
  Add(cache, kLevelLocked, {200, 200}, LevelLocked);
  Add(cache, kVideoBadge, {140, 100}, VideoBadge);
  Add(cache, kFog, {180, 110}, Fog);
  Add(cache, kHeader, {1080, 200}, Header);
  Add(cache, kYellowBack, {320, 360}, YellowBack);
  Add(cache, kPriceTag, {280, 110}, PriceTag);
  Add(cache, kRays, {1000, 1000}, Rays);
  Add(cache, kCard, {700, 900}, Card);
  Add(cache, kPage, {1080, 1920}, Page);
  Add(cache, kSign, {900, 200}, Sign);
  Add(cache, kTitle, {900, 260}, Title);
  Add(cache, kPhotoBack, {1080, 1080}, PhotoBack);
  MenuPictures::Register(cache);
}

// Without a render system nothing is recorded, so a later call can still register the looks.
void ScreenLooks::EnsureRegistered() {
  engine::RenderSystem* renderer = engine::Engine::Get().GetSystem<engine::RenderSystem>();
  if (renderer == nullptr) return;
  // The background's name stands for the whole set: once it is present, none of the others are
  // checked.
  if (!renderer->Looks().Has(kBackground)) Register(renderer->Looks());
  // The rigs drawn in the menus (the bird) need the game's looks as well.
  if (!renderer->Looks().Has("bird/body")) art::RegisterLooks(renderer->Looks());
}

}  // namespace grainfall
