/*
 * Runs a nut whose shell opens and closes on its own, and what is seen when it is eaten or blown
 * up. `OpenCloseCoroutine` alternates rests and shell moves while `seedState` is Default, keeping
 * `isOpened`, `shellMoving`, `restEnds` and `cycling` up to date as it goes. `SecondsOpenAtLeast`
 * reads those fields to say how long the kernel stays within reach. `SetBody` has to come before
 * the cycle starts, since without a body the timing still runs but nothing is animated.
 */
#include "fruits/PistachioSeed.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "fruits/SeedSkins.h"
#include "play/looks/Looks.h"

namespace grainfall {

using engine::Node;

namespace {
// Null stands both for an empty reference and for a node without a rig, so callers need a single
// check.
engine::SkeletonAnimation* RigOf(const engine::Ref<Node>& node) {
  Node* n = node.Get();
  return n != nullptr ? n->GetComponent<engine::SkeletonAnimation>() : nullptr;
}
}  // namespace

void PistachioSeed::SetBody(Node* bodyNode, std::string openSound) {
  body = bodyNode;
  pistachioOpenSound = std::move(openSound);
}

std::string PistachioSeed::BodyAnimation() const {
  engine::SkeletonAnimation* rig = RigOf(body);
  const engine::TrackEntry* entry = rig != nullptr ? rig->GetAnimationState().GetCurrent(0) : nullptr;
  return entry != nullptr ? entry->AnimationName() : std::string();
}

float PistachioSeed::AnimationSecondsLeft() const {
  engine::SkeletonAnimation* rig = RigOf(body);
  const engine::TrackEntry* entry = rig != nullptr ? rig->GetAnimationState().GetCurrent(0) : nullptr;
  if (entry == nullptr || entry->loop) return 0;
  // The three time scales multiply: 1 second of track left with the rig at scale 2 and the others
  // at 1 takes 0.5 seconds. A paused animation (speed 0) reports 0.
  const float speed = rig->timeScale * rig->GetAnimationState().timeScale * entry->timeScale;
  const float left = (entry->animationEnd - entry->animationStart) - entry->trackTime;
  return speed > 0 ? std::max(0.0f, left / speed) : 0.0f;
}

bool PistachioSeed::ShellMoveDone() const {
  const engine::TrackEntry* entry = shellMove.Get();
  // A missing entry counts as done, so a nut without a rig cannot hold up the cycle's wait.
  return entry == nullptr || entry->IsComplete();
}

float PistachioSeed::AnimationLength(const std::string& animation) const {
  engine::SkeletonAnimation* rig = RigOf(body);
  if (rig == nullptr) return 0;
  const engine::Animation* found = rig->GetAnimationState().Data().FindAnimation(animation);
  return found != nullptr ? found->duration : 0.0f;
}

void PistachioSeed::UpdateVisual() {
  if (Node* worm = parts.worm.Get()) worm->SetActive(false);
  // The skin is the open/close cycle's business; here only the end of a nut shows.
  if (seedState != SeedState::Eaten) return;
  // Matches part of the name because a number follows it, as in "disappear3". Without this test
  // the empty shell would replace the blast.
  if (BodyAnimation().find(shellAnimations.disappear) != std::string::npos) return;
  if (Node* b = body.Get()) Looks::Animate(*b, 0, shellAnimations.openEmpty, false);
}

Node* PistachioSeed::TakeSeed() {
  StopWorm();
  return body.Get();
}

void PistachioSeed::Explode() {
  if (BodyAnimation().find(shellAnimations.disappear) != std::string::npos) return;  // already blown up
  // Leaving Default is what ends the open/close cycle at its next check.
  seedState = SeedState::Eaten;
  // The upper bound is exclusive: 5 kinds give "disappear1" to "disappear5".
  const int kind = engine::Random::Range(1, shellAnimations.disappearKinds + 1);
  if (Node* b = body.Get()) Looks::Animate(*b, 0, shellAnimations.disappear + std::to_string(kind), false);
  StopWorm();
}

void PistachioSeed::StopWorm() {
  if (Node* worm = parts.worm.Get()) worm->SetActive(false);
  StopRoutine(wormCoroutine);
}

float PistachioSeed::SecondsOpenAtLeast() const {
  if (!isOpened) return 0;
  // A nut out of its cycle (eaten, blown up, a worm out) stays as it is.
  if (!cycling) return std::numeric_limits<float>::infinity();
  // While `isOpened` is still true, a moving shell can only be closing, so the rest of that move
  // is the time left.
  if (shellMoving) return AnimationSecondsLeft();
  const float rest = std::max(0.0f, static_cast<float>(restEnds - engine::Time::time));
  // A resting nut also counts as open while it closes: 1.5 seconds of rest and a 0.5 second close
  // give 2.
  return rest + AnimationLength(shellAnimations.close);
}

void PistachioSeed::WriteSnapshotFields(nlohmann::json& entry) const {
  Seed::WriteSnapshotFields(entry);
  entry["isOpened"] = isOpened;
  entry["animation"] = BodyAnimation();
  entry["cycling"] = cycling;
}

engine::Routine PistachioSeed::OpenCloseCoroutine(bool openedOnStart, float smallestPeriod, float largestPeriod) {
  isOpened = openedOnStart;
  cycling = true;
  if (Node* b = body.Get()) {
    Looks::Restart(*b);
    Looks::SetSkin(*b, SeedSkins::For(seedType));
  }
  while (true) {
    if (seedState != SeedState::Default) break;
    if (Node* b = body.Get()) Looks::Animate(*b, 0, isOpened ? shellAnimations.openIdle : shellAnimations.closeIdle, true);
    const float rest = seedType == SeedType::Bad ? BadRestSeconds() : engine::Random::Range(smallestPeriod, largestPeriod);
    // Stored before the wait so that `SecondsOpenAtLeast` can work out the remaining rest at any
    // moment.
    restEnds = engine::Time::time + rest;
    co_await engine::Seconds(rest);
    // The nut may have been eaten during the rest; going on would play a shell move over its final
    // animation.
    if (seedState != SeedState::Default) break;
    Looks::Sound(GetNode(), pistachioOpenSound);
    shellMoving = true;
    // Cleared first so that, without a rig, the wait below does not look at the previous move's
    // entry.
    shellMove = {};
    if (Node* b = body.Get()) {
      Looks::Animate(*b, 0, isOpened ? shellAnimations.close : shellAnimations.open, false);
      if (engine::SkeletonAnimation* rig = RigOf(body)) shellMove = rig->GetAnimationState().GetCurrent(0);
    }
    // The shell counts as it was until the move has played to its end. (The wait captures only
    // `this`: a routine's awaited temporaries must stay trivial to copy and destroy.)
    co_await engine::Until([this] { return ShellMoveDone(); });
    shellMoving = false;
    isOpened = !isOpened;
  }
  cycling = false;
}

}  // namespace grainfall
