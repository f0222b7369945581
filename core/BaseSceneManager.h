#pragma once
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace grainfall {

/// A per-scene manager: the first T found in the loaded scene answers until it is destroyed;
/// the first request after a scene load finds the new scene's T.
template <typename T>
class BaseSceneManager : public engine::Component {
 public:
  /// The T of the loaded scene, or null when the scene has none. Valid within the current call.
  static T* Instance() {
    if (T* existing = s_instance.Get(); existing != nullptr && !existing->IsDestroyPending()) return existing;
    s_instance = engine::Engine::Get().FindComponent<T>();
    return s_instance.Get();
  }

 private:
  static inline engine::Ref<T> s_instance;
};

}  // namespace grainfall
