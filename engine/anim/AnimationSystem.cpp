/*
 * Advances the active skeleton animations and then the animators, once per Animate call. Each pass
 * works on its own snapshot of handles and checks every component again just before its turn.
 */
#include "engine/anim/AnimationSystem.h"

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {
namespace {

// Gathered as handles first: event callbacks may create or destroy nodes while we advance.
template <typename T>
std::vector<Ref<T>> Gather() {
  // The vector is a copy, so changes to the engine's list cannot disturb the loop; a component
  // added meanwhile waits for a later pass.
  const std::vector<T*>& active = Engine::Get().ActiveComponents<T>();
  return std::vector<Ref<T>>(active.begin(), active.end());
}

}  // namespace

void AnimationSystem::EnsureRegistered() {
  Engine& engine = Engine::Get();
  // Repeated calls add nothing, so the system does not advance animations twice.
  if (!engine.GetSystem<AnimationSystem>()) engine.AddSystem(std::make_unique<AnimationSystem>());
}

void AnimationSystem::Animate(float dt) {
  for (const Ref<SkeletonAnimation>& ref : Gather<SkeletonAnimation>()) {
    SkeletonAnimation* skeleton = ref.Get();
    // An earlier callback in this pass may have disabled or destroyed this component.
    if (skeleton && skeleton->IsActiveAndEnabled() && !skeleton->IsDestroyPending()) skeleton->Advance(dt);
  }
  for (const Ref<Animator>& ref : Gather<Animator>()) {
    Animator* animator = ref.Get();
    if (animator && animator->IsActiveAndEnabled() && !animator->IsDestroyPending()) animator->Advance(dt);
  }
}

}  // namespace engine
