/*
 * Keeps the settings switches in the preference store and draws the screen from what is stored
 * there. A press plays the click, writes the new value, and then UpdateSoundSettings reads the
 * store again, so pictures, captions and Gameplay follow the stored state and not a copy held
 * here. That order matters: refreshing before the write would show the old state. The captions are
 * kept as phrases, which the getters and the snapshot turn into text. A progress reset goes
 * through a dialog, and its "yes" button is what calls ResetProgress.
 */
#include "screens/GameSettings.h"

#include <nlohmann/json.hpp>

#include "core/LanguageChoice.h"
#include "core/MainManager.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Node.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Dialog.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "play/flow/Gameplay.h"
#include "play/looks/AimGlow.h"
#include "play/looks/Looks.h"
#include "play/ui/LocalizedText.h"
#include "screens/SkinManager.h"

namespace grainfall {

using engine::Node;
using engine::Prefs;

namespace {

void SetLook(const engine::Ref<Node>& n, const std::string& look) {
  // A missing node, or one without a UiImage, is skipped, so a screen built with only some of its
  // parts still refreshes the rest.
  if (Node* node = n.Get())
    if (auto* image = node->GetComponent<engine::UiImage>()) image->SetLook(look);
}
void SetText(const engine::Ref<Node>& n, const Phrase& text) {
  if (Node* node = n.Get()) LocalizedText::Show(*node, text);
}

}  // namespace

GameSettings::GameSettings(const Parts& p)
    : soundsImage(p.soundsImage), musicImage(p.musicImage), soundsText(p.soundsText), musicText(p.musicText),
      aimHintImage(p.aimHintImage), aimHintText(p.aimHintText),
      soundsOnSprite(p.soundsOnSprite), soundsOffSprite(p.soundsOffSprite), musicOnSprite(p.musicOnSprite),
      musicOffSprite(p.musicOffSprite) {}

// A missing key reads as on, so nothing has to be written at first start, and wiping the store
// turns the switches back on. A stored 1 is on; 0 or another number is off.
bool GameSettings::IsOn(const char* key) { return !Prefs::HasKey(key) || Prefs::GetInt(key) == 1; }

void GameSettings::UpdateSoundSettings() {
  const bool sounds = IsOn("shotsOn");
  const bool music = IsOn("musicOn");
  SetLook(soundsImage, sounds ? soundsOnSprite : soundsOffSprite);
  SetLook(musicImage, music ? musicOnSprite : musicOffSprite);
  soundsCaption = Phrase::Of(sounds ? "settings.soundsOn" : "settings.soundsOff");
  musicCaption = Phrase::Of(music ? "settings.musicOn" : "settings.musicOff");
  SetText(soundsText, soundsCaption);
  SetText(musicText, musicCaption);
  // The hint's state comes from AimGlow and not from IsOn, so this switch and the glow go by the
  // same answer.
  const bool aimHint = AimGlow::IsOn();
  SetLook(aimHintImage, aimHint ? soundsOnSprite : soundsOffSprite);  // the switches share their pictures
  aimHintCaption = Phrase::Of(aimHint ? "settings.aimHintOn" : "settings.aimHintOff");
  SetText(aimHintText, aimHintCaption);
  // Gameplay is told last, after the screen is up to date. With no Gameplay the pictures and
  // captions have still changed, and only this step is left out.
  if (Gameplay* gameplay = Gameplay::Instance()) gameplay->UpdateSoundSettings();
}

void GameSettings::Toggle(const char* key) {
  // A fresh install (no key) counts as on, so its first press turns the switch off.
  Prefs::SetInt(key, Prefs::HasKey(key) && Prefs::GetInt(key) != 1 ? 1 : 0);
  Prefs::Save();
}

void GameSettings::SoundsClicked() {
  Click();
  Toggle("shotsOn");
  UpdateSoundSettings();
}

void GameSettings::MusicClicked() {
  Click();
  Toggle("musicOn");
  UpdateSoundSettings();
}

void GameSettings::AimHintClicked() {
  Click();
  // Absent counts as on, like the sound switches: the first press turns the hint off.
  Prefs::SetInt(AimGlow::kPrefKey, AimGlow::IsOn() ? 0 : 1);
  Prefs::Save();
  UpdateSoundSettings();
}

void GameSettings::LanguageClicked() {
  Click();
  // Chinese goes to English, and whatever else is current goes to Chinese. The choice is made
  // before the texts are shown again, since they are to appear in the new language.
  LanguageChoice::Remember(Strings::Current() == Language::Chinese ? Language::English : Language::Chinese);
  LocalizedText::ShowLanguageEverywhere();
  UpdateSoundSettings();  // the captions this screen keeps for itself
}

void GameSettings::CloseSettings() {
  Click();
  if (Gameplay* gameplay = Gameplay::Instance()) gameplay->CloseSettings();
}

void GameSettings::AskResetProgress() {
  Click();
  // The dialog's callback may run after this screen is gone. It holds a Ref and not a bare
  // pointer, so a late "yes" then finds null and does nothing.
  engine::Ref<GameSettings> self(this);
  engine::Dialog::Open(engine::DialogSpec{
      .title = Strings::Get("settings.reset.title"),
      .message = Strings::Get("settings.reset.message"),
      .buttons = {engine::DialogButton{.label = Strings::Get("settings.reset.yes"),
                                       .onClick = [self] {
                                         if (GameSettings* settings = self.Get()) settings->ResetProgress();
                                       }},
                  engine::DialogButton{.label = Strings::Get("settings.reset.no"), .onClick = {}}},
      .onDismiss = {}});
}

void GameSettings::ResetProgress() {
  // The store is emptied and saved first, because the reloads below read their values back from
  // it. Reloading earlier would bring the old progress back into memory.
  Prefs::DeleteAll();
  Prefs::Save();
  // What the game holds in memory goes too, or the next save would write it back.
  if (MainManager* main = MainManager::GetInstance()) main->LoadFromSaves();
  if (SkinManager* skins = SkinManager::GetInstance()) skins->LoadFromSaves();
  if (Gameplay* gameplay = Gameplay::Instance()) gameplay->ReadProgress();
  UpdateSoundSettings();  // the switches are back to on
}

void GameSettings::Update() {
  // The back key takes the same path as the close button, click sound included.
  if (engine::UiEventSystem::GetBackKeyDown()) CloseSettings();
}

void GameSettings::Click() { Looks::Sound(GetNode(), "click"); }

void GameSettings::WriteSnapshot(nlohmann::json& root) const {
  root["settings"] = {{"soundsText", soundsCaption.Text()},
                      {"musicText", musicCaption.Text()},
                      {"aimHintText", aimHintCaption.Text()},
                      {"language", Strings::Code(Strings::Current())}};
  // The mixer is the settings' only output: show both groups beside them.
  float shots = 0, music = 0;
  engine::AudioMixer::Get().GetFloat(engine::AudioMixer::kShotsGroup, shots);
  engine::AudioMixer::Get().GetFloat(engine::AudioMixer::kMusicGroup, music);
  root["mixer"] = {{engine::AudioMixer::kShotsGroup, shots}, {engine::AudioMixer::kMusicGroup, music}};
}

}  // namespace grainfall
