#pragma once
#include <string>

#include "core/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace grainfall {

/// The one node that carries every game-wide manager; it survives scene loads.
engine::Node* GameManagersHolder();

/// A game-wide manager: one T for the whole run of the app, built on first use from the
/// resource named after T (T::kTypeName) and kept under "GameManagers" across scene loads.
template <typename T>
class BaseGameManager : public engine::Component {
 public:
  /// The one T, created on first use; null only when its resource is missing (logged).
  static T* GetInstance() {
    if (T* existing = s_instance.Get()) return existing;
    const std::string typeName(T::kTypeName);
    const engine::Template* source = Resources::Load(typeName);
    engine::Node* copy = (source != nullptr && *source) ? engine::Instantiate(*source, nullptr) : nullptr;
    T* manager = copy != nullptr ? copy->GetComponentInChildren<T>(true) : nullptr;
    if (manager == nullptr) {
      if (copy != nullptr) engine::Destroy(copy);
      engine::Log::Error("Prefab for game manager " + typeName + " is not found");
      return nullptr;
    }
    copy->SetParent(GameManagersHolder(), false);
    s_instance = manager;
    return manager;
  }

 private:
  static inline engine::Ref<T> s_instance;
};

}  // namespace grainfall
