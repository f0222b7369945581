/*
 * Keeps a glow picture on the seed that a strike would take now. Each LateUpdate asks the
 * controller for that seed, then places and scales the picture over it, or hides it when the hint
 * is off or there is no level or target. The seed's index is kept for the snapshot.
 */
#include "play/looks/AimGlow.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "play/flow/Gameplay.h"
#include "play/level/Level.h"
#include "play/seeds/Seed.h"

namespace grainfall {

namespace {
/// The glow's width over the seed's reach radius: it rings the seed rather than covering it.
constexpr float kGlowPerRadius = 2.7f;
// One breath lasts 0.9 seconds and swings the size between 0.93 and 1.07 of its resting value.
constexpr float kBreathSeconds = 0.9f;
constexpr float kBreath = 0.07f;
}  // namespace

bool AimGlow::IsOn() { return !engine::Prefs::HasKey(kPrefKey) || engine::Prefs::GetInt(kPrefKey) == 1; }

bool AimGlow::IsShown() const {
  const engine::Node* n = glow.Get();
  return n != nullptr && n->IsActiveSelf();
}

// Resets the index even when the picture is gone, so the snapshot does not report an old target.
void AimGlow::Hide() {
  target = -1;
  if (engine::Node* n = glow.Get(); n != nullptr && n->IsActiveSelf()) n->SetActive(false);
}

void AimGlow::LateUpdate() {
  engine::Node* picture = glow.Get();
  Gameplay* gameplay = Gameplay::Instance();
  Seed* seed = picture != nullptr && gameplay != nullptr && IsOn() ? gameplay->StrikeTarget() : nullptr;
  Level* level = gameplay != nullptr ? gameplay->GetCurrentLevel() : nullptr;
  if (seed == nullptr || level == nullptr) {
    Hide();
    return;
  }
  const auto& seeds = level->GetAllSeeds();
  target = static_cast<int>(std::find(seeds.begin(), seeds.end(), seed) - seeds.begin());
  // A mesh seed's size is used as it stands; other radii are local and need the node's world
  // scale.
  const float radius = seed->IsMeshSeed() ? seed->GetMeshSize() : seed->GetNode().GetLossyScale().x * seed->GetRadius();
  // Real time: the glow breathes at one pace whatever a freeze does to the game's clock.
  const float breath = 1 + kBreath * std::sin(static_cast<float>(engine::Time::realtime) * 2 * engine::kPi / kBreathSeconds);
  picture->SetPosition(seed->GetNode().GetPosition());
  // A radius of 0.5 rests at a scale of 1.35.
  picture->SetLocalScale(radius * kGlowPerRadius * breath);
  if (!picture->IsActiveSelf()) picture->SetActive(true);
}

void AimGlow::WriteSnapshot(nlohmann::json& root) const {
  root["aimGlow"] = {{"on", IsOn()}, {"shown", IsShown()}, {"index", target}};
}

}  // namespace grainfall
