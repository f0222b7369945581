#pragma once
#include <array>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "core/RewardedVideoRequest.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace grainfall {

/// The screen that closes every level: won or lost, the level's stars (the newly earned ones fly
/// in), the bird dancing or sulking in the worn skin, and the ways on: next level, replay, level
/// select, skins, a rewarded video that skips a failed level, a photo share that pays a one-time
/// bonus and, on two milestones, the rating prompt. The level controller shows it and calls Init
/// once per showing; every way out goes back through the controller.
class FinalScreen : public engine::Component {
 public:
  static constexpr int kLastSkippableLevel = 258;  ///< a failure here may still skip to index 259
  static constexpr int kShareBonus = 10;
  static constexpr double kStarsDelay = 0.5025;
  static constexpr double kStarHalfBeat = 0.3;

  /// The screen's parts, set up by its layout; any may be absent (tests build bare screens).
  struct Parts {
    engine::Node* levelFailed = nullptr;     ///< UI text
    engine::Node* failed = nullptr;          ///< UI text
    engine::Node* levelCompleted = nullptr;  ///< UI text
    engine::Node* completed = nullptr;       ///< UI text
    engine::Node* bird = nullptr;            ///< skeleton
    engine::Node* birdButton = nullptr;      ///< skeleton
    engine::Node* restartButtonFail = nullptr;
    engine::Node* restartButtonWin = nullptr;
    engine::Node* continueButton = nullptr;
    engine::Node* backLoser = nullptr;
    engine::Node* backWinner = nullptr;
    engine::Node* skipButton = nullptr;
    std::array<engine::Node*, 3> starSkeletons{};
    std::array<engine::Node*, 3> glowSkeletons{};
    engine::Node* shareButton = nullptr;
    engine::Node* shareAnimation = nullptr;  ///< skeleton
  };

  explicit FinalScreen(const Parts& parts);

  /// Lays the screen out for a win (stars saved before and now) or a failure (the saved stars twice).
  void Init(bool isFail, int starsBefore, int stars);

  // --- buttons (each plays the click first, but the share and the skip) ---
  void Continue();
  void Restart();
  void MainMenu();
  void Skins();
  void SkipTapped();
  void ShareTapped();

  /// Opens the rating prompt.
  void CallShowRateUs();
  /// The end of the skip video: on success the next level is unlocked and starts at once.
  void VideoSkipCallback(bool success);

  bool IsFailScreen() const { return isFailScreen; }
  /// Track 0 of star i now ("black", "white", "appear"; "" before Init).
  std::string StarLook(int i) const;

  void WriteSnapshot(nlohmann::json& root) const override;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  engine::Routine StarsShow(int starsBefore, int stars);
  engine::Routine Add10WormsIn1Second();
  void AskForRatingOnMilestone();
  void LayOutScreens(bool isFail, int stars);
  void DressBird(bool isFail);
  void DressStars(bool isFail, int starsBefore);
  void DressShare();
  void Click();

  engine::Ref<engine::Node> levelFailed, failed, levelCompleted, completed, bird, birdButton, restartButtonFail,
      restartButtonWin, continueButton, backLoser, backWinner, skipButton;
  std::array<engine::Ref<engine::Node>, 3> starSkeletons, glowSkeletons;
  engine::Ref<engine::Node> shareButton, shareAnimation;
  bool isFailScreen = false;
  RewardedVideoRequest skipVideo;
};

}  // namespace grainfall
