/*
 * Adds the menu's interface looks to the set, each as an id, a canvas size and a closure that
 * paints it through UiPainter and Brush. The closures are stored and can run after AddTo has
 * returned, so they capture what they need by value. Two tables produce the coloured buttons and
 * the icon family, and the other pieces follow one by one.
 */
#include "art/MenuLooks.h"

#include "art/Palette.h"
#include "art/UiPainter.h"

namespace art {

using engine::Canvas2D;
using engine::Color;

void MenuLooks::AddTo(LookSet& set) {
  const std::pair<const char*, Color> colors[] = {{"green", Palette::ButtonGreen()},
                                                  {"blue", Palette::ButtonBlue()},
                                                  {"orange", Palette::ButtonOrange()},
                                                  {"red", Palette::ButtonRed()}};
  for (const auto& [name, color] : colors) {
    // A plain copy, because before C++20 a lambda may not capture a structured binding.
    Color face = color;
    set.Ui(std::string("ui/button_") + name, {460, 170}, [face](Canvas2D& c) {
      UiPainter::Button(c, {0, 0, 460, 170}, 60, face);
    });
  }
  // Round icon buttons: the glyph on a coloured face.
  const std::pair<const char*, Color> round[] = {
      {"play", Palette::ButtonGreen()},  {"home", Palette::ButtonBlue()},  {"levels", Palette::ButtonBlue()},
      {"birds", Palette::ButtonOrange()}, {"restart", Palette::ButtonOrange()}, {"close", Palette::ButtonRed()},
      {"sound", Palette::ButtonBlue()},  {"music", Palette::ButtonBlue()},  {"next", Palette::ButtonGreen()},
      {"back", Palette::ButtonOrange()}, {"aim", Palette::ButtonBlue()}};
  for (const auto& [glyph, color] : round) {
    std::string g = glyph;
    Color face = color;
    // One table row gives two looks, so "play" yields "ui/button_play" and "ui/icon_play". On the
    // button the glyph is centred across, (170 - 110) / 2 = 30, but sits high, with 20 units above
    // it and 50 below.
    set.Ui("ui/button_" + g, {170, 180}, [g, face](Canvas2D& c) {
      UiPainter::Button(c, {0, 0, 170, 180}, 80, face);
      UiPainter::Glyph(c, {30, 20, 110, 110}, g);
    });
    set.Ui("ui/icon_" + g, {100, 100}, [g](Canvas2D& c) { UiPainter::Glyph(c, {0, 0, 100, 100}, g); });
  }
  set.Ui("ui/coin", {100, 100}, [](Canvas2D& c) { UiPainter::WormCoin(c, {8, 8, 84, 84}, false); });
  set.Ui("ui/coin_gold", {100, 100}, [](Canvas2D& c) { UiPainter::WormCoin(c, {8, 8, 84, 84}, true); });
  set.Ui("ui/panel", {900, 1200}, [](Canvas2D& c) { UiPainter::Panel(c, {0, 0, 900, 1200}, 70); });
  set.Ui("ui/money_bar", {400, 120}, [](Canvas2D& c) {
    // The radius of 42 is half the height of 84, which makes both ends of the bar half circles.
    // The coin is painted afterwards and covers the left end.
    Brush::Flat(c, [](Canvas2D& k) { k.RoundedRect(40, 20, 352, 84, 42); }, Color{0.1f, 0.05f, 0.2f, 0.5f}, 6);
    UiPainter::WormCoin(c, {0, 0, 120, 120}, false);
  });
  set.Ui("ui/level_tile", {200, 220}, [](Canvas2D& c) {
    UiPainter::Button(c, {0, 0, 200, 220}, 50, Palette::ButtonBlue());
  });
  set.Ui("ui/level_tile_locked", {200, 220}, [](Canvas2D& c) {
    UiPainter::Button(c, {0, 0, 200, 220}, 50, Color::Hex(0x9a94a8));
    Brush::Shape(c, [](Canvas2D& k) { k.RoundedRect(62, 92, 76, 62, 12); }, {62, 92, 76, 62}, Palette::Gold(), 6);
    // The shackle's arc is centred on the middle of the body's top edge, (100, 92). The dark
    // stroke of 18 under the light one of 8 leaves an outline of 5 on either side, so both must
    // follow the same path.
    Brush::Line(c, [](Canvas2D& k) { k.Arc(100, 92, 24, 180, 360); }, Brush::InkColor(), 18);
    Brush::Line(c, [](Canvas2D& k) { k.Arc(100, 92, 24, 180, 360); }, Color::Hex(0xd8d4e0), 8);
  });
  set.Ui("ui/price_tag", {240, 100}, [](Canvas2D& c) {
    UiPainter::Button(c, {0, 0, 240, 100}, 40, Palette::Gold());
    UiPainter::WormCoin(c, {10, 8, 64, 64}, false);
  });
}

}  // namespace art
