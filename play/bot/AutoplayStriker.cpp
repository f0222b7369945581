#include "play/bot/AutoplayStriker.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "play/bird/Hen.h"
#include "play/seeds/Insect.h"
#include "play/seeds/Seed.h"

namespace grainfall {

using engine::Vec3;
using SeedType = Seed::SeedType;
using SeedState = Seed::SeedState;

namespace {

/// Mistimed taps are tried at these fractions of the tolerance on both sides of the moment.
constexpr float kTimingSamples[] = {-1.0f, -0.5f, 0.5f, 1.0f};

/// Game seconds an open shell must still stay open for a tap to be safe: the frame the tap is
/// read in, the timing tolerance and a frame or two to spare.
constexpr float kShellMarginSeconds = 0.1f;

Vec3 BeakOf(const Hen& hen) { return hen.GetNode().GetPosition() + hen.correction; }

/// What pecking this seed does, as its look tells the player.
AutoplayStriker::Outcome PeckOutcome(const Seed& seed) {
  using Outcome = AutoplayStriker::Outcome;
  // A shell that closes by itself must stay open until a late tap has landed.
  if (!seed.IsOpened() || seed.SecondsOpenAtLeast() < kShellMarginSeconds) return Outcome::Loss;
  if (seed.GetSeedState() == SeedState::Hull) return Outcome::Gain;  // knocking the shell off opens it
  switch (seed.GetSeedType()) {
    case SeedType::Bad: return seed.GetSeedState() == SeedState::Worm ? Outcome::Gain : Outcome::Loss;
    case SeedType::Good:
    case SeedType::Respawn:
    case SeedType::Bomb:
    case SeedType::Laser:
    case SeedType::Color:
    case SeedType::UFO:
    case SeedType::Freeze:
    case SeedType::Fire: return Outcome::Gain;
  }
  return Outcome::Loss;
}

}  // namespace

void AutoplayStriker::Forget() {
  level_ = nullptr;
  frame_ = -1;
  steady_ = false;
  seeds_.clear();
  insect_ = {};
  bird_ = {};
}

void AutoplayStriker::Follow(Track& track, Vec3 offset, bool fresh) {
  track.last = fresh || !track.seen ? offset : track.now;
  track.now = offset;
  track.seen = true;
}

void AutoplayStriker::Observe(Level& level, const Hen& hen) {
  const int64_t frame = engine::Time::frameCount;
  if (frame == frame_ && level_ == &level) return;
  const std::vector<Seed*>& seeds = level.GetAllSeeds();
  const bool sameLevel = level_ == &level && seeds_.size() == seeds.size();
  steady_ = sameLevel && frame == frame_ + 1;
  if (!sameLevel) seeds_.assign(seeds.size(), Track{});
  level_ = &level;
  frame_ = frame;
  const Vec3 beak = BeakOf(hen);
  Follow(bird_, hen.GetNode().GetPosition(), !steady_);
  for (size_t i = 0; i < seeds.size(); ++i)
    Follow(seeds_[i], beak - seeds[i]->GetNode().GetPosition(), !steady_);
  // The insect is struck from the bird's own position, without the beak's correction.
  if (const Insect* insect = level.GetInsect()) {
    Follow(insect_, hen.GetNode().GetPosition() - insect->GetNode().GetPosition(), !steady_);
  } else {
    insect_ = {};
  }
}

AutoplayStriker::Verdict AutoplayStriker::Judge(Level& level, const Hen& hen, float frames) const {
  // The insect is struck before any seed.
  if (const Insect* insect = level.GetInsect(); insect != nullptr && !insect->IsEaten()) {
    const Vec3 drift = (insect_.now - insect_.last) * frames;
    if (insect->HowIsPointIn(insect->GetNode().GetPosition() + insect_.now + drift) < 1)
      return {insect->IsGood() ? Outcome::Gain : Outcome::Loss, nullptr};
  }
  // A closed shell decides by where it is hit: the fruit says whether the bird, where it will
  // be, would strike a spot that takes the blow (a detonator) while the shell keeps turning.
  if (level.HullPresent()) {
    const Vec3 bird = bird_.now + (bird_.now - bird_.last) * frames;
    const float seconds = frames * static_cast<float>(engine::Time::deltaTime);
    return {level.HullStrikeIsSafe(bird, seconds) ? Outcome::Gain : Outcome::Loss, nullptr};
  }
  const std::vector<Seed*>& seeds = level.GetAllSeeds();
  const Vec3 beak = BeakOf(hen);
  float best = level.SeedsWidth();
  const Seed* chosen = nullptr;
  for (size_t i = 0; i < seeds.size() && i < seeds_.size(); ++i) {
    const Seed* seed = seeds[i];
    if (seed->GetSeedState() == SeedState::Eaten || seed->GetSeedState() == SeedState::Respawn) continue;
    // As a strike sees it: a seed a blast has taken is out of reach.
    if (seed->IsTakenOut() || !level.IsSeedAccesible(seeds[i])) continue;
    const float d = seed->HowIsPointIn(beak + (seeds_[i].now - seeds_[i].last) * frames);
    if (d < best) {
      best = d;
      chosen = seed;
    }
  }
  if (chosen == nullptr) return {};
  return {PeckOutcome(*chosen), chosen};
}

AutoplayStriker::Verdict AutoplayStriker::Aim(Level& level, const Hen& hen) const {
  if (!steady_ || level_ != &level || frame_ != engine::Time::frameCount) return {};
  const Verdict now = Judge(level, hen, 0);
  if (now.outcome != Outcome::Gain) return now;
  // The motion seen is per frame; the tolerance is in real seconds.
  const float frameSeconds = engine::Time::unscaledDeltaTime > 0 ? engine::Time::unscaledDeltaTime : 1.0f / 60;
  const float toleranceFrames = kTimingTolerance / frameSeconds;
  for (float sample : kTimingSamples)
    if (Judge(level, hen, sample * toleranceFrames).outcome == Outcome::Loss) return {Outcome::Loss, nullptr};
  return now;
}

}  // namespace grainfall
