#include "core/BaseGameManager.h"

#include "core/Accord.h"

namespace grainfall {

engine::Node* GameManagersHolder() {
  engine::Engine& engine = engine::Engine::Get();
  // Looked up by name first, so that a second holder is never made.
  if (engine::Node* kept = engine.KeptScene().FindIncludingInactive("GameManagers")) return kept;
  engine::Node* holder = engine.GetScene().FindIncludingInactive("GameManagers");
  if (holder == nullptr) holder = engine::Node::Create("GameManagers", nullptr);
  // The managers and the music under them outlive every scene switch with their holder.
  if (holder->GetComponent<Accord>() == nullptr) holder->AddComponent<Accord>();
  return holder;
}

}  // namespace grainfall
