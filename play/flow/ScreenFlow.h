#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>

#include "core/RestartType.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "play/flow/MainSceneObjects.h"

namespace grainfall {

class Gameplay;
class Hud;

/// The screens of the main scene and the changes between them: the screen a scene start opens,
/// the menus opened from the start screen and closed back to it, each behind a quarter-second
/// fade out and in on the full-screen fade. Owned by the level controller, on whose routines
/// the fades run.
class ScreenFlow {
 public:
  using Action = std::function<void()>;

  ScreenFlow(Gameplay& controller, const MainSceneObjects& objects);

  /// Opens the screen a scene start asks for: the update notice when due, else the skins or the
  /// level list after a restart into them, else the start screen. (A restart into play starts the
  /// level instead: the controller's part.)
  void OpenAtSceneStart(bool updateDue, RestartType restartType);

  /// Fades out, runs `action` on the dark screen, fades back in.
  void FadeOutIn(Action action);
  /// Fades out and runs `action` (a scene restart follows, which fades in on its own).
  void FadeOut(Action action);
  void FadeIn();
  /// 0 clear … 1 dark; the fade image follows it each frame.
  float GetFadeOpacity() const { return fadeOpacity; }

  void OpenSkins() { FadeOutIn([this] { Swap(startScreen, skins); }); }
  void CloseSkins() { FadeOutIn([this] { Swap(skins, startScreen); }); }
  void OpenLevels() { FadeOutIn([this] { Swap(startScreen, levelScreen); }); }
  void CloseLevels() { FadeOutIn([this] { Swap(levelScreen, startScreen); }); }
  void OpenSettings() { FadeOutIn([this] { Swap(startScreen, settings); }); }
  void CloseSettings() { FadeOutIn([this] { Swap(settings, startScreen); }); }
  void OpenModes() { FadeOutIn([this] { Swap(startScreen, modes); }); }
  void CloseModes() { FadeOutIn([this] { Swap(modes, startScreen); }); }
  void OpenDailyBonus() { FadeOutIn([this] { Swap(startScreen, dailyBonus); }); }
  void CloseDailyBonus() { FadeOutIn([this] { Swap(dailyBonus, startScreen); }); }
  void OpenUpdate() { FadeOutIn([this] { Swap(startScreen, updateScreen); }); }
  void CloseUpdate() { FadeOutIn([this] { Swap(updateScreen, startScreen); }); }
  void ShowGamePassedScreen() { FadeOutIn([this] { Swap(finalScreen, gamePassedScreen); }); }

  void ShowStartScreen(bool shown) { Show(startScreen, shown); }
  void ShowHud(bool shown) { Show(hud, shown); }
  void ShowFinalScreen(bool shown) { Show(finalScreen, shown); }
  void ShowMoneyBar(bool shown) { Show(moneyBar, shown); }
  /// The level HUD, or null when the scene has none.
  Hud* GetHud() const;
  engine::Node* GetFinalScreen() const { return finalScreen.Get(); }

  /// Writes which screens are shown ("screens.hud", "screens.finalScreen"...).
  void WriteSnapshot(nlohmann::json& root) const;

 private:
  engine::Routine FadeOutRoutine(Action action, bool fadeIn);
  engine::Routine FadeInRoutine();
  static void Show(const engine::Ref<engine::Node>& screen, bool shown);
  static bool Shown(const engine::Ref<engine::Node>& screen);
  static void Swap(const engine::Ref<engine::Node>& hide, const engine::Ref<engine::Node>& show);

  Gameplay& controller;
  engine::Ref<engine::Node> startScreen, hud, skins, moneyBar, settings, modes, dailyBonus, updateScreen, levelScreen,
      finalScreen, gamePassedScreen, fade;
  float fadeOpacity = 0;
};

}  // namespace grainfall
