#include "screens/StepSpawner.h"

#include "core/CosmeticRandom.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "play/flow/Gameplay.h"
#include "play/level/Level.h"

namespace grainfall {

StepSpawner::StepSpawner(engine::SkeletonAnimation* hen, engine::Template prefab,
                         std::shared_ptr<const engine::AudioClip> sound, std::string event)
    : henSkeleton(hen), stepPrints(std::move(prefab)), stepSound(std::move(sound)), stepEvent(std::move(event)) {}

void StepSpawner::Start() {
  engine::SkeletonAnimation* hen = henSkeleton.Get();
  if (hen == nullptr) return;
  // The state has one event callback: keep whoever listened before.
  engine::AnimationState& state = hen->GetAnimationState();
  engine::Ref<StepSpawner> self(this);
  state.onEvent = [previous = state.onEvent, self](engine::TrackEntry& entry, const engine::AnimationEvent& event) {
    if (previous) previous(entry, event);
    if (StepSpawner* spawner = self.Get(); spawner != nullptr && spawner->IsActiveAndEnabled()) spawner->OnEvent(event);
  };
}

engine::Node* StepSpawner::Ground(Gameplay* gameplay) {
  Level* level = gameplay != nullptr ? gameplay->GetCurrentLevel() : nullptr;
  return level != nullptr ? level->GetSeedHolder() : nullptr;
}

void StepSpawner::OnEvent(const engine::AnimationEvent& event) {
  if (event.name != stepEvent) return;
  Gameplay* gameplay = Gameplay::Instance();
  if (gameplay != nullptr && gameplay->IsPaused()) return;
  // Looks only: the shared generator the layouts and rules use is left alone.
  const float angle = GetNode().GetRotation() + CosmeticRandom::Range(-10.0f, 10.0f);
  // Left where the foot came down: on a fruit's turning seeds they go round with the fruit,
  // elsewhere they stay in the world.
  if (stepPrints) stepPrints.Press(Ground(gameplay), GetNode().GetPosition(), angle);
  ++steps;
  if (!stepSound) return;
  auto* source = GetNode().GetComponent<engine::AudioSource>();
  if (source == nullptr) source = GetNode().AddComponent<engine::AudioSource>();
  source->PlayOneShot(stepSound);
}

}  // namespace grainfall
