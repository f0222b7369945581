/*
 * Maps scene names to builders and keeps at most one pending load; nothing is built here, as
 * LoadScene only stores the name.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// Registering a name again replaces its builder.
void SceneManager::Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

bool SceneManager::IsRegistered(const std::string& name) const { return builders_.count(name) != 0; }

std::vector<std::string> SceneManager::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, builder] : builders_) names.push_back(name);
  return names;
}

bool SceneManager::LoadScene(const std::string& name) {
  SceneManager& self = Engine::Get().Scenes();
  if (!self.IsRegistered(name)) {
    Log::Error("scene \"" + name + "\" is not part of the game: staying in \"" + self.ActiveSceneName() + "\"");
    return false;
  }
  // A second request before the first is taken up overwrites it, so the last name wins.
  self.pending_ = name;
  return true;
}

const std::string& SceneManager::ActiveSceneName() const { return Engine::Get().GetScene().GetName(); }

}  // namespace engine
