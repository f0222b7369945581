/*
 * Draws the art of the built-in panel, buttons and toast and registers it under the look names. A
 * button's name and width both depend on how many share the row, and both clamp that count to
 * 1..3, so a look named by ButtonLook is one that Register adds, drawn at the width ButtonWidth
 * gives.
 */
#include "engine/ui/UiLooks.h"

#include <algorithm>

#include "engine/render/Canvas2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/VectorArt.h"

namespace engine {

namespace {

constexpr float kOutline = 5;
constexpr Color kShadow{0, 0, 0, 0.25f};

/// A rounded card with a drop shadow, a vertical gradient, a dark outline and a soft highlight.
void DrawCard(Canvas2D& c, Color top, Color bottom, float radius) {
  Vec2 size = c.Size();
  // The inset of half an outline keeps the stroke, which is centred on the path, inside the
  // canvas. A 120 high button gets a 9.6 shadow and a card 120 - 5 - 9.6 = 105.4 high; the 640
  // high panel reaches the cap of 12.
  float shadow = std::min(12.0f, size.y * 0.08f), inset = kOutline * 0.5f;
  float w = size.x - 2 * inset, h = size.y - 2 * inset - shadow;
  c.BeginPath();
  c.RoundedRect(inset, inset + shadow, w, h, radius);
  c.SetColor(kShadow);
  c.Fill();
  c.BeginPath();
  c.RoundedRect(inset, inset, w, h, radius);
  c.SetLinearGradient({0, inset}, {0, inset + h}, {{0, top}, {1, bottom}});
  // Keeps the path so that the outline below follows the same card.
  c.FillPreserve();
  c.SetColor(UiLooks::kInk);
  c.Stroke(kOutline);
  c.BeginPath();
  c.RoundedRect(inset + radius * 0.5f, inset + h * 0.08f, w - radius, h * 0.3f, std::min(radius, h * 0.15f));
  c.SetColor(Color::White().WithAlpha(0.22f));
  c.Fill();
}

}  // namespace

float UiLooks::ButtonWidth(int count) {
  float n = static_cast<float>(std::clamp(count, 1, 3));
  // One button is 900 - 80 = 820 wide; two are (820 - 24) / 2 = 398 each.
  return (kPanelSize.x - 2 * kPanelPadding - (n - 1) * kButtonGap) / n;
}

std::string UiLooks::ButtonLook(int count) { return "ui.button." + std::to_string(std::clamp(count, 1, 3)); }

void UiLooks::Register(TextureCache& cache) {
  cache.Register(VectorArt::FromDrawing(kPanel, kPanelSize, [](Canvas2D& c) {
    DrawCard(c, Color::Hex(0xfff8e7), Color::Hex(0xf3dfb8), 48);
  }));
  for (int count = 1; count <= 3; ++count)
    cache.Register(VectorArt::FromDrawing(ButtonLook(count), {ButtonWidth(count), kButtonHeight}, [](Canvas2D& c) {
      DrawCard(c, Color::Hex(0x8fe060), Color::Hex(0x3f9f2f), 44);
    }));
  // White so that the toast's colour tints it.
  cache.Register(VectorArt::FromDrawing(kToast, kToastSize, [](Canvas2D& c) {
    c.BeginPath();
    c.RoundedRect(0, 0, c.Size().x, c.Size().y, c.Size().y * 0.5f);
    c.SetColor(Color::White());
    c.Fill();
  }));
}

}  // namespace engine
