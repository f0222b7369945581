/*
 * Plays the feeding scene by queuing Space presses. BeforeFrame first deals with a failed run,
 * reporting it once and then pressing the restart button, next reports a stage when the level has
 * risen, and only then considers a shot. A shot needs play to be running, the tap interval to have
 * passed and ShotWouldFeed to agree.
 */
#include "modes/FeedingAutoplay.h"

#include <cmath>
#include <cstdio>

#include "core/MainManager.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "modes/Chick.h"
#include "modes/Feeding.h"

namespace grainfall {

using engine::Vec2;

namespace {

std::string Format(const char* pattern, auto... values) {
  // Longer text is cut to 199 characters, leaving room for the closing zero.
  char line[200];
  std::snprintf(line, sizeof line, pattern, values...);
  return line;
}

}  // namespace

bool FeedingAutoplay::ShotWouldFeed(const Feeding& feeding) const {
  // The angle the cannon covers within the tolerance, in radians. At 90 degrees per second that is
  // 2.25 degrees or about 0.039, which shifts the shot by about 0.2 at a distance of 5.
  const float turn = std::abs(feeding.GetCanonVelocity()) * kTimingTolerance * engine::kDeg2Rad;
  const Chick* target = feeding.ChickInLine(feeding.MuzzlePosition(), feeding.AimDirection(), 0.8f, turn);
  if (target == nullptr) return false;
  // A chick a shot in flight is already bound for is left to that shot: two shots at one chick
  // send the second on to the edge.
  for (const engine::Rigidbody2D* shot : feeding.GetFlyingBullets()) {
    const Vec2 velocity = shot->GetVelocity();
    // A shot that hardly moves has no usable direction to normalize.
    if (velocity.Length() < 1e-3f) continue;
    if (feeding.ChickInLine(shot->GetNode().GetPosition().xy(), velocity.Normalized(), 1.2f, 0) == target) return false;
  }
  return true;
}

void FeedingAutoplay::BeforeFrame(Autoplay& owner) {
  Feeding* feeding = Feeding::Instance();
  if (feeding == nullptr) return;
  // A negative value means the clock hasn't started.
  if (stageStart_ < 0) stageStart_ = engine::Time::time;
  if (feeding->IsFailed()) {
    if (!overReported_) ReportRunOver(owner, *feeding);
    LeaveEndScreen();
    return;
  }
  if (feeding->GetCurrentLevel() > stage_) {
    ReportStage(owner, *feeding, stage_);
    stage_ = feeding->GetCurrentLevel();
  }
  // The tiny addend keeps rounding from delaying a tap that is exactly due.
  if (feeding->IsPaused() || engine::Time::realtime - lastShot_ + 1e-6 < kTapInterval) return;
  if (!ShotWouldFeed(*feeding)) return;
  engine::Input::QueueKeyDown(engine::Key::Space);
  engine::Input::QueueKeyUp(engine::Key::Space);
  lastShot_ = engine::Time::realtime;
  ++shots_;
}

void FeedingAutoplay::ReportStage(Autoplay& owner, const Feeding& feeding, int stage) {
  Autoplay::LevelResult r;
  r.level = stage;
  r.won = true;
  r.seconds = static_cast<float>(engine::Time::time - stageStart_);
  r.coins = MainManager::GetInstance() != nullptr ? MainManager::GetInstance()->GetCoins() : 0;
  // shots_ is not reset between stages, so this is the count for the run so far.
  r.strikes = shots_;
  r.summary = Format("feeding stage %d cleared after %.2f s: score %d, combo %d, %d shots", stage + 1,
                     static_cast<double>(r.seconds), feeding.GetScore(), feeding.GetComboLevel(), shots_);
  stageStart_ = engine::Time::time;
  owner.Report(r);
}

void FeedingAutoplay::ReportRunOver(Autoplay& owner, const Feeding& feeding) {
  overReported_ = true;
  overSince_ = engine::Time::realtime;
  Autoplay::LevelResult r;
  r.level = feeding.GetCurrentLevel();
  r.won = false;
  r.seconds = static_cast<float>(engine::Time::time - stageStart_);
  r.coins = MainManager::GetInstance() != nullptr ? MainManager::GetInstance()->GetCoins() : 0;
  r.strikes = shots_;
  r.summary = Format("feeding run over in stage %d: score %d, %d shots", feeding.GetCurrentLevel() + 1,
                     feeding.GetScore(), shots_);
  owner.Report(r);
}

void FeedingAutoplay::LeaveEndScreen() {
  if (restartPressed_ || engine::Time::realtime - overSince_ < kThinkSeconds) return;
  engine::Button* button = engine::Button::FindActive("FinalScreenInfinite.Restart");
  // Marked as done only when the press succeeds; until then it is tried again each frame.
  if (button != nullptr && button->Press()) restartPressed_ = true;
}

}  // namespace grainfall
