#pragma once
#include "engine/core/Math.h"
#include "play/bot/Autoplay.h"

namespace grainfall {

class Chick;
class Feeding;

/// The bot of the feeding scene: it fires only when the loaded shot, leaving now or a moment
/// early or late, would reach a hungry chick that no shot in flight is already on its way to;
/// no faster than a quick finger taps. Every cleared stage counts as a won level end, a run over
/// as a lost one; from the end screen it starts a new run.
class FeedingAutoplay : public Autoplay::SceneBot {
 public:
  /// Real seconds a tap may land early or late.
  static constexpr float kTimingTolerance = 0.025f;
  static constexpr double kTapInterval = 0.125;
  static constexpr double kThinkSeconds = 0.6;

  void BeforeFrame(Autoplay& owner) override;

 private:
  bool ShotWouldFeed(const Feeding& feeding) const;
  void ReportStage(Autoplay& owner, const Feeding& feeding, int stage);
  void ReportRunOver(Autoplay& owner, const Feeding& feeding);
  void LeaveEndScreen();

  int stage_ = 0;
  double stageStart_ = -1;
  double lastShot_ = -1e9;
  double overSince_ = -1;
  int shots_ = 0;
  bool overReported_ = false;
  bool restartPressed_ = false;
};

}  // namespace grainfall
