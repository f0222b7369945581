#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

#include "core/BaseSceneManager.h"
#include "core/RestartType.h"
#include "engine/core/Ref.h"
#include "play/flow/MainSceneObjects.h"
#include "play/flow/ScreenFlow.h"
#include "play/flow/StarClock.h"
#include "play/level/Level.h"
#include "play/level/LevelEntry.h"
#include "play/level/TutorialType.h"
#include "play/powerups/ColorSwitchOverlay.h"
#include "play/powerups/Fire.h"
#include "play/powerups/Freeze.h"
#include "play/powerups/Ufo.h"

namespace grainfall {

/// The level controller of the main scene: the player's progress, the screen opened at scene
/// start, and one level at a time: it makes the fruit, brings the bird in, turns taps into
/// strikes, applies the pecked seed's effect and ends the level once. The power-ups, the star
/// clock and the screen changes are its parts (play/powerups, StarClock, ScreenFlow).
class Gameplay : public BaseSceneManager<Gameplay> {
 public:
  using TutorialType = grainfall::TutorialType;
  using Action = std::function<void()>;
  using SceneObjects = MainSceneObjects;
  static constexpr int levelsCount = 260;

  /// What the final screen was laid out with (isFail, stars before, stars now).
  struct FinalResult {
    bool shown = false;
    bool isFail = false;
    int starsBefore = 0;
    int stars = 0;
  };

  Gameplay(std::vector<LevelEntry> levels, const SceneObjects& objects);

  /// The next start of the main scene plays level `levelNumber` at once (command line --level).
  static void StartStraightIntoLevel(int levelNumber);

  // --- queries ---
  bool IsPaused() const { return isPaused; }
  Level* GetCurrentLevel() const { return currentLevel.Get(); }
  int GetLevelNumber() const { return currentLevelNumber; }
  int GetLastLevelUnlocked() const { return lastLevelUnlocked; }
  int GetStarsOnLevel(int l) const;
  Level::FruitType GetLevelFruitType(int l) const;
  bool DoesLevelHasFog(int l) const;
  bool IsWormGold() const { return isWormGold; }
  const FinalResult& GetFinalResult() const { return finalResult; }
  float GetTimer() const { return starClock.Elapsed(); }
  /// The seed a strike would choose now, with its normalised distance ({null, 0} for none).
  std::pair<Seed*, float> NearestSeed(bool skipUnopened = false) const;
  /// The seed a tap now would peck: none while taps do not strike (paused, burning, the winning
  /// second) or when the strike would take the insect or land on a shell.
  Seed* StrikeTarget() const;

  // --- commands ---
  void Play();
  void SetLevelNumber(int n);
  /// Reads the level number, the unlocked level and the stars from the preference store (at
  /// scene start, and after a progress reset).
  void ReadProgress();
  void UnlockLevel(int n);
  void SaveStars(int s);
  void Finish(bool isFailed);
  void Revive();
  void ShowFinalScreen(bool isFailed);
  /// Space or an arrow key went down this frame: on a desktop they stand in for a tap.
  static bool IsTapKeyDown();
  /// Lays the shown final screen out (through the menus' part of the scene, when present).
  void InitFinalScreen(bool isFail, int starsBefore, int stars);
  /// The pause menu may open: a level is on (live, or still under its card or flying in) and
  /// has not ended.
  bool CanPause() const;
  void Pause();
  void UnPause();
  void RefreshWorm();
  void Attack();
  void SeedPecked(Seed* seed);

  // --- power-ups: the colour switch's overlay (the Level runs the switch) and a second freeze ---
  void StartColorSwitch() { colorSwitch.Start(); }
  void EndColorSwitch() { colorSwitch.End(); }
  void DisableColorSwitch() { colorSwitch.Disable(); }
  void StartFreeze() { freeze.Start(); }
  /// The music's pitch, set by the freeze and the fire as they start and end: the last change
  /// wins (freeze 0.8, fire 3, either end 1).
  static void SetMusicPitch(float pitch);

  // --- screens and fades (the menus call these through the controller) ---
  void FadeOutIn(Action action) { screens.FadeOutIn(std::move(action)); }
  void FadeOut(Action action) { screens.FadeOut(std::move(action)); }
  void FadeIn() { screens.FadeIn(); }
  void OpenSkins() { screens.OpenSkins(); }
  void CloseSkins() { screens.CloseSkins(); }
  void OpenLevels() { screens.OpenLevels(); }
  void CloseLevels() { screens.CloseLevels(); }
  void OpenSettings() { screens.OpenSettings(); }
  void CloseSettings() { screens.CloseSettings(); }
  void OpenModes() { screens.OpenModes(); }
  void CloseModes() { screens.CloseModes(); }
  void OpenDailyBonus() { screens.OpenDailyBonus(); }
  void CloseDailyBonus() { screens.CloseDailyBonus(); }
  void OpenUpdate() { screens.OpenUpdate(); }
  void CloseUpdate() { screens.CloseUpdate(); }
  void ShowGamePassedScreen() { screens.ShowGamePassedScreen(); }
  void Restart(RestartType restartType);
  float GetFadeOpacity() const { return screens.GetFadeOpacity(); }
  /// Applies the sounds and music switches ("shotsOn", "musicOn") to the mixer's two groups.
  static void UpdateSoundSettings();
  /// Colours the money bar's figure (black on the final screen's light backgrounds).
  void SetMoneyColor(engine::Color textColor);
  /// Shares the photo of the won level with "Hey! I passed level N in Grainfall!".
  void SharePhoto();

  void WriteSnapshot(nlohmann::json& root) const override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine ArrivalCoroutine();
  engine::Routine EndCoroutine(bool isFailed);
  void PlayAction();
  void WinAction();
  void FailAction();
  void ReadInput();
  bool IsStrikeInput() const;
  void StopPowerups();
  void DestroyLevel();
  std::string StarsText() const;

  std::vector<LevelEntry> levels;
  ScreenFlow screens;
  engine::Ref<engine::Node> finalExplosion, pauseButton;

  int currentLevelNumber = 0;
  int lastLevelUnlocked = 0;
  std::vector<int> stars = std::vector<int>(levelsCount, 0);
  engine::Ref<Level> currentLevel;
  bool isPaused = true;
  bool levelLive = false;     ///< the bird has landed and the level has not ended (or was revived)
  bool pausedByMenu = false;  ///< the pause menu holds the level
  bool ended = false;         ///< the end routine has run: nothing to pause or resume
  bool revived = false;
  bool trimphSecond = false;
  bool isWormGold = false;
  StarClock starClock;
  RestartType currentRestartType = RT_None;
  FinalResult finalResult;

  ColorSwitchOverlay colorSwitch;
  Freeze freeze;
  Fire fire;
  Ufo ufo;
};

}  // namespace grainfall
