#include "modes/FootballAutoplay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace grainfall {

namespace {

/// The kick window opens 0.05 s after the kick and stays 0.25 s: the bot kicks so that the
/// ball comes down through the kick point well inside it.
constexpr float kKickLead = 0.17f;
constexpr float kTooLate = 0.07f;
/// The tilt it aims for: against the ball's place and its roll, firmly enough to beat the roll
/// away from the top (the ball's acceleration is 5 × (place + tilt)).
constexpr float kPlaceGain = 3;
constexpr float kSpeedGain = 1.5f;
constexpr float kDeadBand = 0.06f;

/// Seconds until a ball at height y rising at vy comes down through `height`; < 0 when it never
/// will (it is below and cannot climb there).
float SecondsToCrossDown(float y, float vy, float height) {
  const float g = Football::g;
  const float disc = vy * vy + 2 * g * (y - height);
  if (disc < 0) return -1;
  return (vy + std::sqrt(disc)) / g;
}

}  // namespace

void FootballAutoplay::BeforeFrame(Autoplay& owner) {
  Football* football = Football::Instance();
  if (football == nullptr) return;
  if (football_ != football) {  // a new try
    football_ = football;
    tryStarted_ = engine::Time::time;
    kickedFor_ = -1;
    recorded_ = false;
    Hold(0);
  }
  switch (football->GetState()) {
    case Football::FS_WaitingForKick: Hold(0); Kick(*football); break;
    case Football::FS_Balance: Balance(*football); break;
    case Football::FS_BallDropped:
      Hold(0);
      if (!recorded_) {
        recorded_ = true;
        const bool gaveUp = football->GetTasksSurvived() >= maxTasks_;
        Autoplay::LevelResult r;
        r.won = true;
        r.seconds = static_cast<float>(engine::Time::time - tryStarted_);
        r.summary = "football try: " + std::to_string(football->GetScore()) + " points, " +
                    std::to_string(football->GetTasksSurvived()) + " tasks survived (" +
                    std::to_string(football->GetBalancesHeld()) + " balances held)" +
                    (gaveUp ? ", then let the ball drop" : "");
        owner.Report(r);
      }
      break;
    case Football::FS_NotStarted:
    case Football::FS_WaitingForBalance: Hold(0); break;
  }
}

void FootballAutoplay::Kick(const Football& football) {
  if (kickedFor_ == football.GetTasksSurvived() || football.GetTasksSurvived() >= maxTasks_) return;
  const engine::Vec3 ball = football.GetBallPosition();
  const float t = SecondsToCrossDown(ball.y, football.GetBallVelocity().y, football.GetKickHeight());
  if (t < kTooLate || t > kKickLead) return;
  kickedFor_ = football.GetTasksSurvived();
  // A tap on the half of the screen the ball is thrown to.
  const float x = engine::Screen::width * (football.GetKickSide() == 0 ? 0.25f : 0.75f);
  const engine::Vec2 at{x, engine::Screen::height * 0.5f};
  engine::Input::QueuePointerDown(at);
  engine::Input::QueuePointerUp(at);
}

void FootballAutoplay::Balance(const Football& football) {
  if (football.GetTasksSurvived() >= maxTasks_) {
    Hold(0);
    return;
  }
  const float wanted = std::clamp(-(kPlaceGain * football.GetBalancePosition() +
                                    kSpeedGain * football.GetBalanceVelocity()),
                                  -1.0f, 1.0f);
  const float tilt = football.GetBirdTilt();
  if (std::fabs(wanted) < kDeadBand && std::fabs(tilt) < kDeadBand) Hold(0);
  else Hold(tilt < wanted ? 1 : -1);
}

void FootballAutoplay::Hold(int side) {
  if (side == held_) return;
  if (held_ < 0) engine::Input::QueueKeyUp(engine::Key::Left);
  if (held_ > 0) engine::Input::QueueKeyUp(engine::Key::Right);
  if (side < 0) engine::Input::QueueKeyDown(engine::Key::Left);
  if (side > 0) engine::Input::QueueKeyDown(engine::Key::Right);
  held_ = side;
}

}  // namespace grainfall
