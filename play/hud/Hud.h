#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "core/Phrase.h"
#include "core/RewardedVideoRequest.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "play/level/TutorialType.h"

namespace grainfall {

/// The overlay of a running level: caption, draining star meter, power-up bar, tap hint,
/// tutorial card, win and fail banners, pause menu and the revive offer. Everything but the pause
/// menu and the revive choice is pushed to it by the level controller.
class Hud : public engine::Component {
 public:
  /// The HUD's parts; any may be absent (tests build bare HUDs).
  struct Parts {
    engine::Node* pauseMenu = nullptr;
    engine::Node* revive = nullptr;
    engine::Node* tutorial = nullptr;
    engine::Node* tap = nullptr;
    engine::Node* tapToContinue = nullptr;
    engine::Node* powerupBar = nullptr;
    engine::Node* completed = nullptr;
    engine::Node* failed = nullptr;
    engine::Node* starsAnimator = nullptr;
    engine::Node* birdButton = nullptr;  ///< the bird figure of the pause menu
    engine::Node* star2 = nullptr;       ///< images drawn by fill amount
    engine::Node* star3 = nullptr;
    engine::Node* color = nullptr;
    engine::Node* ice = nullptr;
    engine::Node* fire = nullptr;
    engine::Node* reviveRing = nullptr;     ///< the revive countdown's ring, drawn by fill amount
    engine::Node* reviveSeconds = nullptr;  ///< the whole seconds left, as text
  };
  /// Asks the ads service for a rewarded video; `success` runs if it was watched to the end,
  /// `failure` if it failed or was closed early.
  using VideoRequest = RewardedVideoRequest::Asker;

  explicit Hud(const Parts& parts);

  // --- from the level controller ---
  void Completed();
  void Failed();
  void ShowRevive();
  engine::Routine ShowTutorialCoroutine(TutorialType tutorialType);
  void SetTapVisible(bool visible);
  void SetStarsProgress(int stars, float progress);
  void SetPowerups(float colorProgress, float iceProgress, float fireProgress);

  // --- buttons (each plays the click first) ---
  void Pause();
  void UnPause();
  void MyBirds();
  void Levels();
  void Home();
  void SkipRevive();
  void Revive();
  void ReviveCallback(bool success);

  /// The ads service the revive button asks (set by the services; none: no video can be shown).
  static void SetRewardedVideoService(VideoRequest request) { rewardedVideo = std::move(request); }

  int GetCurrentlyStars() const { return currentlyStars; }
  float GetStar2Fill() const { return star2Fill; }
  float GetStar3Fill() const { return star3Fill; }
  std::string GetCaption() const { return caption.Text(); }
  const std::string& GetStarsState() const { return starsState; }
  const std::string& GetTutorialAnimation() const { return tutorialAnimation; }
  int ErrorSoundsPlayed() const { return errorSounds; }
  bool IsPauseMenuVisible() const;
  bool IsReviveVisible() const;
  /// Seconds the revive offer has left before it closes itself (0 when it is not shown).
  float ReviveSecondsLeft() const;

  void WriteSnapshot(nlohmann::json& root) const override;
  std::string_view SnapshotSection() const override { return "hud"; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void PauseAction();
  void UnPauseAction();
  engine::Routine CloseReviveIn5Sec();
  void Click();
  void PlayError();
  void ShowFills();
  void ShowReviveCountdown();
  /// The countdown ring's fill as drawn (0 without a ring).
  float ReviveFill() const;

  engine::Ref<engine::Node> pauseMenu, revive, tutorial, tap, tapToContinue, powerupBar, completed, failed, starsAnimator,
      birdButton, star2, star3, color, ice, fire, reviveRing, reviveSeconds;
  int currentlyStars = 3;
  float star2Fill = 1;
  float star3Fill = 1;
  float colorFill = 0, iceFill = 0, fireFill = 0;
  Phrase caption;  ///< the level caption, in the language in use
  std::string starsState;
  std::string tutorialAnimation;
  int errorSounds = 0;
  double reviveShownAt = -1;  ///< game time the revive offer opened
  int reviveSecondsShown = 0;
  RewardedVideoRequest reviveVideo;
  static inline VideoRequest rewardedVideo;
};

}  // namespace grainfall
