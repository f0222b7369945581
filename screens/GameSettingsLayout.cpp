#include "screens/GameSettingsLayout.h"

#include "screens/GameSettings.h"
#include "play/ui/UiKit.h"

namespace grainfall {

using engine::Node;
using engine::Vec2;

namespace {

template <void (GameSettings::*Handler)()>
void Bind(Node& node, const char* look, const char* name, Node& screen) {
  engine::Ref<Node> owner(&screen);
  UiKit::Button(node, look, std::string("GameSettings.") + name, [owner] {
    if (Node* n = owner.Get())
      if (GameSettings* s = n->GetComponent<GameSettings>()) (s->*Handler)();
  });
}

/// One row of the panel: the glyph, the caption and the switch that flips it.
template <void (GameSettings::*Handler)()>
Node* SwitchRow(const char* name, const char* glyph, const char* handlerName, float y, Node& screen, Node*& caption) {
  // The caption's box keeps clear of the glyph's, so a long caption shrinks before it touches it.
  Node* icon = UiKit::Centred(std::string(name) + "Icon", &screen, {-320, y}, {120, 120});
  UiKit::Backing(*icon, std::string("ui/icon_") + glyph);
  caption = UiKit::Centred(std::string(name) + "Text", &screen, {-35, y}, {340, 110});
  UiKit::Title(*caption, "", 64);
  Node* toggle = UiKit::Centred(std::string(name) + "Image", &screen, {300, y}, {240, 120});
  Bind<Handler>(*toggle, "settings/switch_on", handlerName, screen);
  return toggle;
}

}  // namespace

GameSettings* GameSettingsLayout::Build(Node& screen) {
  UiKit::RegisterLooks();
  UiKit::ScreenRoot(screen);
  UiKit::Backing(*UiKit::Stretch("back", &screen), "settings/back");
  Node* title = UiKit::Centred("title", &screen, {0, 560}, {900, 240});
  UiKit::Backing(*title, "hud/banner_win");
  UiKit::Title(*UiKit::Centred("caption", title, {0, 12}, {700, 150}), Phrase::Of("settings.title"), 92);

  GameSettings::Parts p;
  p.soundsImage = SwitchRow<&GameSettings::SoundsClicked>("sounds", "sound", "SoundsClicked", 300, screen, p.soundsText);
  p.musicImage = SwitchRow<&GameSettings::MusicClicked>("music", "music", "MusicClicked", 130, screen, p.musicText);
  p.aimHintImage =
      SwitchRow<&GameSettings::AimHintClicked>("aimHint", "aim", "AimHintClicked", -40, screen, p.aimHintText);
  p.soundsOnSprite = p.musicOnSprite = "settings/switch_on";
  p.soundsOffSprite = p.musicOffSprite = "settings/switch_off";

  Node* reset = UiKit::Centred("resetButton", &screen, {0, -400}, {460, 170});
  Bind<&GameSettings::AskResetProgress>(*reset, "ui/button_red", "AskResetProgress", screen);
  UiKit::Title(*UiKit::Centred("caption", reset, {0, 8}, {400, 110}), Phrase::Of("settings.resetProgress"), 52);

  // The language: its caption, and a button naming the language in use that switches to the other.
  UiKit::Title(*UiKit::Centred("languageText", &screen, {-170, -210}, {440, 110}), Phrase::Of("settings.language"), 64);
  Node* language = UiKit::Centred("languageButton", &screen, {240, -210}, {300, 130});
  Bind<&GameSettings::LanguageClicked>(*language, "ui/button_blue", "LanguageClicked", screen);
  UiKit::Title(*UiKit::Centred("caption", language, {0, 6}, {250, 90}), Phrase::Of("settings.languageName"), 56);

  // The panel is painted on the backdrop, centred on the screen; the close button keeps the
  // interface margins, in the top corner the coin bar leaves free.
  Node* close = UiKit::Anchored("closeButton", UiKit::Frame(screen), {0, 1}, {140, -100}, {170, 180});
  Bind<&GameSettings::CloseSettings>(*close, "ui/button_back", "CloseSettings", screen);
  return screen.AddComponent<GameSettings>(p);
}

}  // namespace grainfall
