#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "core/Phrase.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace grainfall {

/// The settings screen: a switch for the sound effects, one for the music and one for the aim hint
/// (all on until the player turns them off, kept in the preference store), the language, and a
/// full progress reset that asks first.
class GameSettings : public engine::Component {
 public:
  struct Parts {
    engine::Node* soundsImage = nullptr;  ///< UI image of the sounds switch
    engine::Node* musicImage = nullptr;   ///< UI image of the music switch
    engine::Node* soundsText = nullptr;   ///< UI text
    engine::Node* musicText = nullptr;    ///< UI text
    engine::Node* aimHintImage = nullptr;  ///< UI image of the aim-hint switch
    engine::Node* aimHintText = nullptr;   ///< UI text
    std::string soundsOnSprite, soundsOffSprite, musicOnSprite, musicOffSprite;  ///< look ids
  };

  explicit GameSettings(const Parts& parts);

  /// Shows both switches as stored, then applies them to the mixer through the controller.
  void UpdateSoundSettings();
  void SoundsClicked();
  void MusicClicked();
  /// Flips the glow on the seed a strike would take ("aimHintOn").
  void AimHintClicked();
  /// Switches to the other language, remembers it in the preferences and shows it at once.
  void LanguageClicked();
  void CloseSettings();
  /// The reset button: asks before anything is lost; only "YES" resets, "NO", the back key and
  /// a tap beside the question leave the progress as it is.
  void AskResetProgress();
  /// Forgets every stored key (progress, coins, skins, switches) and saves, and what the game
  /// holds in memory of them.
  void ResetProgress();

  /// On unless the key holds something other than 1.
  static bool IsOn(const char* key);

  std::string GetSoundsText() const { return soundsCaption.Text(); }
  std::string GetMusicText() const { return musicCaption.Text(); }
  std::string GetAimHintText() const { return aimHintCaption.Text(); }

  void WriteSnapshot(nlohmann::json& root) const override;

 protected:
  void OnEnable() override { UpdateSoundSettings(); }
  void Update() override;

 private:
  static void Toggle(const char* key);
  void Click();

  engine::Ref<engine::Node> soundsImage, musicImage, soundsText, musicText, aimHintImage, aimHintText;
  std::string soundsOnSprite, soundsOffSprite, musicOnSprite, musicOffSprite;
  Phrase soundsCaption, musicCaption, aimHintCaption;
};

}  // namespace grainfall
