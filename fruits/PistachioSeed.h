#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/anim/TrackEntry.h"
#include "engine/core/Routine.h"
#include "play/seeds/Seed.h"

namespace grainfall {

/// A nut in a shell that opens and closes by itself: it may be pecked only while open. Its look is
/// one animated body (shell and kernel) with a skin per seed type. The hazelnut's seed derives
/// from it and may rename the shell's animations, change the rest times and what a blast does.
class PistachioSeed : public Seed {
 public:
  /// The names of the body's animations on track 0.
  struct ShellAnimations {
    std::string openIdle = "open_idle";    ///< resting open (looping)
    std::string closeIdle = "close_idle";  ///< resting closed (looping)
    std::string open = "open";             ///< the shell opening (once)
    std::string close = "close";           ///< the shell closing (once)
    std::string openEmpty = "open_empty";  ///< eaten: the open, empty shell (once)
    std::string disappear = "disappear";   ///< blown up: this name followed by 1 to `disappearKinds`
    int disappearKinds = 5;
  };

  /// `body` carries the nut's rig; `openSound` plays whenever the shell starts to open or close.
  void SetBody(engine::Node* bodyNode, std::string openSound);
  engine::Node* GetBody() const { return body.Get(); }
  /// The animation playing on the body's track 0, "" when none (or no rig).
  std::string BodyAnimation() const;

  // --- overrides of Seed ---
  void UpdateVisual() override;
  /// Stops the worm and hands over the body itself (not a copy); the state is left as it is.
  engine::Node* TakeSeed() override;
  float GetRadius() const override { return 0.5f; }
  bool IsOpened() const override { return isOpened; }
  void Explode() override;
  float SecondsOpenAtLeast() const override;
  void WriteSnapshotFields(nlohmann::json& entry) const override;

  /// The shell's cycle: rests open or closed, then opens or closes, for as long as the nut is in
  /// place (state Default). Run it on the level, so that it stops with the level.
  engine::Routine OpenCloseCoroutine(bool openedOnStart, float smallestPeriod, float largestPeriod);
  /// Hides the worm and stops the seed's worm routine if it runs.
  void StopWorm();

 protected:
  /// Seconds a bad nut rests between two moves of its shell (every other nut draws its own).
  virtual float BadRestSeconds() const { return 4.66f; }
  /// Seconds the body's current animation still needs to play to its end (0 without a rig).
  float AnimationSecondsLeft() const;
  /// Length in seconds of one of the body's animations (0 when the rig lacks it).
  float AnimationLength(const std::string& animation) const;

  ShellAnimations shellAnimations;
  engine::Ref<engine::Node> body;
  std::string pistachioOpenSound;
  bool isOpened = false;

 private:
  bool ShellMoveDone() const;

  engine::TrackEntryRef shellMove;  ///< the shell's opening or closing now playing
  double restEnds = 0;       ///< game time the present rest ends
  bool shellMoving = false;  ///< the shell is opening or closing now
  bool cycling = false;      ///< the open/close cycle runs
};

}  // namespace grainfall
