#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

#include "core/BaseSceneManager.h"
#include "core/RestartType.h"
#include "engine/core/Ref.h"
#include "play/level/Level.h"
#include "play/level/LevelEntry.h"
#include "play/level/TutorialType.h"

namespace grainfall {

/// The level controller of the main scene: the player's progress, the screen opened at scene
/// start, and one level at a time: it makes the fruit, brings the bird in, turns taps into
/// strikes, applies the pecked seed's effect, keeps the star clock and ends the level once.
class Gameplay : public BaseSceneManager<Gameplay> {
 public:
  using TutorialType = grainfall::TutorialType;
  using Action = std::function<void()>;
  static constexpr int levelsCount = 260;

  /// The scene objects the controller shows, hides and moves (any may be absent in tests).
  struct SceneObjects {
    engine::Node* startScreen = nullptr;
    engine::Node* hud = nullptr;
    engine::Node* skins = nullptr;
    engine::Node* moneyBar = nullptr;
    engine::Node* settings = nullptr;
    engine::Node* modes = nullptr;
    engine::Node* dailyBonus = nullptr;
    engine::Node* updateScreen = nullptr;
    engine::Node* levelScreen = nullptr;
    engine::Node* finalScreen = nullptr;
    engine::Node* gamePassedScreen = nullptr;
    engine::Node* fade = nullptr;
    engine::Node* colorSwitch = nullptr;
    engine::Node* freeze = nullptr;
    engine::Node* space = nullptr;
    engine::Node* finalExplosion = nullptr;
    engine::Node* pauseButton = nullptr;  ///< position in pixels of the 1080×1920 reference canvas
  };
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
  float GetTimer() const { return timer; }
  /// The seed a strike would choose now, with its normalised distance ({null, 0} for none).
  std::pair<Seed*, float> NearestSeed(bool skipUnopened = false) const;

  // --- commands ---
  void Play();
  void SetLevelNumber(int n);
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

  // --- power-ups ---
  void StartColorSwitch();
  void EndColorSwitch();
  void DisableColorSwitch();
  void StartFreeze();
  void FinishFreeze();
  void StartFire();
  void FinishFire();
  engine::Routine LaunchUFOCoroutine();
  void FinishUFO();
  void UpdateUFO();
  void UpdateFreezeAndFire();

  // --- screens and fades ---
  void FadeOutIn(Action action);
  void FadeOut(Action action);
  void FadeIn();
  void OpenSkins();
  void CloseSkins();
  void OpenLevels();
  void CloseLevels();
  void OpenSettings();
  void CloseSettings();
  void OpenModes();
  void CloseModes();
  void OpenDailyBonus();
  void CloseDailyBonus();
  void OpenUpdate();
  void CloseUpdate();
  void ShowGamePassedScreen();
  void Restart(RestartType restartType);
  float GetFadeOpacity() const { return fadeOpacity; }
  /// Applies the sounds and music switches ("shotsOn", "musicOn") to the mixer's two groups.
  void UpdateSoundSettings();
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
  engine::Routine FadeOutCoroutine(Action action, bool fadeIn);
  engine::Routine FadeInCoroutine();
  void PlayAction();
  void WinAction();
  void FailAction();
  void ReadInput();
  void UpdateStarClock();
  bool IsStrikeInput() const;
  void Swap(const engine::Ref<engine::Node>& hide, const engine::Ref<engine::Node>& show);
  void DestroyLevel();
  std::string StarsText() const;
  void RecordUFOSample(size_t index);
  void FollowBirdPath(engine::Node& saucer, float delay);
  Seed* FindUFOTarget(engine::Node& saucer);
  static bool IsUFOTarget(Level& level, Seed& seed);
  /// The music's pitch: the last change wins (freeze 0.8, fire 3, either end 1).
  static void SetMusicPitch(float pitch);

  std::vector<LevelEntry> levels;
  engine::Ref<engine::Node> startScreen, hud, skins, moneyBar, settings, modes, dailyBonus, updateScreen, levelScreen,
      finalScreen, gamePassedScreen, fade, colorSwitch, freeze, space, finalExplosion, pauseButton;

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
  float timer = 0;
  RestartType currentRestartType = RT_None;
  FinalResult finalResult;
  float fadeOpacity = 0;

  // Power-ups.
  engine::Ref<engine::Node> UFO;
  bool isUFOInTheSky = false;
  std::vector<engine::Vec3> memories;
  std::vector<float> angleMemories;
  engine::RoutineHandle ufoCoroutine;
  static constexpr float freezeLength = 5;
  float freezeTimer = 0;
  int fireCounter = 0;
  static constexpr int fireAmount = 6;
  int ufoShots = 0;
};

}  // namespace grainfall
