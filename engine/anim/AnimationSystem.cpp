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
  std::vector<Ref<T>> found;
  auto add = [&found](T& component) { found.emplace_back(&component); };
  Engine::Get().GetScene().ForEachComponent<T>(add);
  Engine::Get().KeptScene().ForEachComponent<T>(add);
  return found;
}

}  // namespace

void AnimationSystem::EnsureRegistered() {
  Engine& engine = Engine::Get();
  if (!engine.GetSystem<AnimationSystem>()) engine.AddSystem(std::make_unique<AnimationSystem>());
}

void AnimationSystem::Animate(float dt) {
  for (const Ref<SkeletonAnimation>& ref : Gather<SkeletonAnimation>()) {
    SkeletonAnimation* skeleton = ref.Get();
    if (skeleton && skeleton->IsActiveAndEnabled() && !skeleton->IsDestroyPending()) skeleton->Advance(dt);
  }
  for (const Ref<Animator>& ref : Gather<Animator>()) {
    Animator* animator = ref.Get();
    if (animator && animator->IsActiveAndEnabled() && !animator->IsDestroyPending()) animator->Advance(dt);
  }
}

}  // namespace engine
