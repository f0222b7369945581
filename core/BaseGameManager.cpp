#include "core/BaseGameManager.h"

namespace grainfall {

engine::Node* GameManagersHolder() {
  engine::Engine& engine = engine::Engine::Get();
  // Looked up by name first, so that a second holder is never made.
  if (engine::Node* kept = engine.KeptScene().FindIncludingInactive("GameManagers")) return kept;
  if (engine::Node* inScene = engine.GetScene().FindIncludingInactive("GameManagers")) {
    inScene->KeepAcrossSceneLoads();
    return inScene;
  }
  engine::Node* holder = engine::Node::Create("GameManagers", nullptr);
  holder->KeepAcrossSceneLoads();
  return holder;
}

}  // namespace grainfall
