/*
 * Drives a hulled almond whose look follows from seedState: KickHull and Explode set the state
 * first and then call UpdateVisual, which picks the skin and the animation on track 0. The
 * animation now playing is also read back from the rig, to avoid repeating the hull's burst and to
 * fill the snapshot. Until SetBody has supplied a body, UpdateVisual only hides the worm and
 * BodyAnimation returns an empty string.
 */
#include "fruits/AlmondSeed.h"

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.h"
#include "fruits/SeedSkins.h"
#include "play/looks/Looks.h"

namespace grainfall {

using engine::Node;

void AlmondSeed::SetBody(Node* bodyNode, std::string crackSound) {
  body = bodyNode;
  explodeSound = std::move(crackSound);
}

std::string AlmondSeed::BodyAnimation() const {
  Node* b = body.Get();
  auto* rig = b != nullptr ? b->GetComponent<engine::SkeletonAnimation>() : nullptr;
  const engine::TrackEntry* entry = rig != nullptr ? rig->GetAnimationState().GetCurrent(0) : nullptr;
  return entry != nullptr ? entry->AnimationName() : std::string();
}

void AlmondSeed::UpdateVisual() {
  if (Node* worm = parts.worm.Get()) worm->SetActive(false);
  Node* b = body.Get();
  if (b == nullptr) return;
  const std::string current = BodyAnimation();
  Looks::SetSkin(*b, SeedSkins::For(seedType));
  switch (seedState) {
    case SeedState::Default:
      // The hull bursts once: a redraw while the almond is already open leaves it open.
      if (current != "open" && current != "explode") {
        // From the closed hull the burst plays once, and the open pose queued behind it then
        // loops.
        Looks::Animate(*b, 0, "explode", false);
        Looks::Queue(*b, 0, "open", true);
      }
      break;
    case SeedState::Eaten: Looks::Animate(*b, 0, "empty", true); break;
    case SeedState::Hull: Looks::Animate(*b, 0, "closed", true); break;
    // These states have no animation of their own, so whatever is playing goes on.
    case SeedState::Worm:
    case SeedState::Respawn: break;
  }
}

Node* AlmondSeed::TakeSeed() {
  StopWorm();
  return body.Get();
}

void AlmondSeed::KickHull() {
  Looks::Sound(GetNode(), explodeSound);
  seedState = SeedState::Default;
  UpdateVisual();
}

void AlmondSeed::Explode() {
  seedState = SeedState::Eaten;
  StopWorm();
  UpdateVisual();
}

void AlmondSeed::StopWorm() {
  if (Node* worm = parts.worm.Get()) worm->SetActive(false);
  StopRoutine(wormCoroutine);
}

void AlmondSeed::WriteSnapshotFields(nlohmann::json& entry) const {
  Seed::WriteSnapshotFields(entry);
  entry["animation"] = BodyAnimation();
  entry["hulled"] = seedState == SeedState::Hull;
}

}  // namespace grainfall
