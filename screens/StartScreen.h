#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Ref.h"
#include "play/bird/WeaponType.h"
#include "screens/ShownScreen.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace grainfall {

class RigView;

/// The title screen: the current level, the player's bird in its weapon's idle pose, the way to
/// play, the level select, the skins, settings, the modes, the daily bonus (lit while a bonus is
/// due), leaderboards and achievements; the back key asks whether to quit.
class StartScreen : public ShownScreen {
 public:
  struct Parts {
    engine::Node* level = nullptr;       ///< UI text
    engine::Node* bird = nullptr;        ///< RigView
    engine::Node* birdButton = nullptr;  ///< RigView
    engine::Node* dailyBonus = nullptr;  ///< RigView
  };
  explicit StartScreen(const Parts& parts);

  /// The menu pose of the start screen for a weapon ("idle1" or "idle2" at random for the beak).
  static std::string IdleAnimation(WeaponType weapon);

  void Play();
  void OpenSkins();
  void OpenLevels();
  void OpenSettings();
  void OpenModes();
  void OpenDailyBonus();
  void CloseUpdate();
  void ShowLeaderboards();
  void ShowAchievements();

  bool IsDailyBonusActive() const { return dailyBonusActive; }
  void WriteSnapshot(nlohmann::json& root) const override;

 protected:
  void OnShown() override;
  void OnFrame() override;

 private:
  engine::Routine DailyBonusCoroutine();
  void Click();
  void ShowQuitDialog();

  engine::Ref<engine::Node> level, bird, birdButton, dailyBonus;
  bool dailyBonusActive = false;
};

}  // namespace grainfall
