#include "screens/GameSettingsLayout.h"

#include "screens/GameSettings.h"
#include "screens/MenuPieces.h"

namespace grainfall {

using engine::Node;
using engine::Vec2;

namespace {

template <void (GameSettings::*Handler)()>
void Bind(Node& node, const char* look, const char* name, Node& screen) {
  engine::Ref<Node> owner(&screen);
  MenuPieces::Button(node, look, std::string("GameSettings.") + name, [owner] {
    if (Node* n = owner.Get())
      if (GameSettings* s = n->GetComponent<GameSettings>()) (s->*Handler)();
  });
}

/// One row of the panel: the glyph, the caption and the switch that flips it.
template <void (GameSettings::*Handler)()>
Node* SwitchRow(const char* name, const char* glyph, float y, Node& screen, Node*& caption) {
  Node* icon = MenuPieces::Place(std::string(name) + "Icon", &screen, {-300, y}, {130, 130});
  MenuPieces::Image(*icon, std::string("ui/icon_") + glyph);
  caption = MenuPieces::Place(std::string(name) + "Text", &screen, {-50, y}, {360, 110});
  MenuPieces::Label(*caption, "", 64);
  Node* toggle = MenuPieces::Place(std::string(name) + "Image", &screen, {300, y}, {240, 120});
  Bind<Handler>(*toggle, "settings/switch_on", name[0] == 's' ? "SoundsClicked" : "MusicClicked", screen);
  return toggle;
}

}  // namespace

GameSettings* GameSettingsLayout::Build(Node& screen) {
  MenuPieces::RegisterLooks();
  MenuPieces::ScreenRoot(screen);
  MenuPieces::Image(*MenuPieces::Fill("back", &screen), "settings/back");
  Node* title = MenuPieces::Place("title", &screen, {0, 560}, {900, 240});
  MenuPieces::Image(*title, "hud/banner_win");
  MenuPieces::Label(*MenuPieces::Place("caption", title, {0, 12}, {700, 150}), "SETTINGS", 92);

  GameSettings::Parts p;
  p.soundsImage = SwitchRow<&GameSettings::SoundsClicked>("sounds", "sound", 260, screen, p.soundsText);
  p.musicImage = SwitchRow<&GameSettings::MusicClicked>("music", "music", 60, screen, p.musicText);
  p.soundsOnSprite = p.musicOnSprite = "settings/switch_on";
  p.soundsOffSprite = p.musicOffSprite = "settings/switch_off";

  Node* reset = MenuPieces::Place("resetButton", &screen, {0, -200}, {460, 170});
  Bind<&GameSettings::ResetProgress>(*reset, "ui/button_red", "ResetProgress", screen);
  MenuPieces::Label(*MenuPieces::Place("caption", reset, {0, 8}, {400, 110}), "RESET PROGRESS", 52);

  Node* close = MenuPieces::Place("closeButton", &screen, {-400, 820}, {170, 180});
  Bind<&GameSettings::CloseSettings>(*close, "ui/button_back", "CloseSettings", screen);
  return screen.AddComponent<GameSettings>(p);
}

}  // namespace grainfall
