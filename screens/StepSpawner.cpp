#include "screens/StepSpawner.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "play/flow/Gameplay.h"

namespace grainfall {

StepSpawner::StepSpawner(engine::SkeletonAnimation* hen, engine::Template prefab,
                         std::shared_ptr<const engine::AudioClip> sound, std::string event)
    : henSkeleton(hen), stepPrefab(std::move(prefab)), stepSound(std::move(sound)), stepEvent(std::move(event)) {}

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

void StepSpawner::OnEvent(const engine::AnimationEvent& event) {
  if (event.name != stepEvent) return;
  if (Gameplay* gameplay = Gameplay::Instance(); gameplay != nullptr && gameplay->IsPaused()) return;
  const float angle = GetNode().GetRotation() + engine::Random::Range(-10.0f, 10.0f);
  if (stepPrefab) engine::Instantiate(stepPrefab, GetNode().GetParent(), GetNode().GetPosition(), angle);
  ++steps;
  if (!stepSound) return;
  auto* source = GetNode().GetComponent<engine::AudioSource>();
  if (source == nullptr) source = GetNode().AddComponent<engine::AudioSource>();
  source->PlayOneShot(stepSound);
}

}  // namespace grainfall
