#include "app/GameSetup.h"

#include <algorithm>

#include "app/BootScreen.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiEventSystem.h"

namespace app {
namespace {

void BuildBoot(engine::Scene&) { engine::Node::Create("Boot")->AddComponent<BootScreen>(); }

}  // namespace

std::vector<std::string> GameSetup::Install(std::unique_ptr<engine::RenderDevice> device) {
  engine::Engine::Get().AddSystem(std::make_unique<engine::RenderSystem>(std::move(device)));
  engine::UiEventSystem::Install();
  std::vector<std::string> names;
  auto add = [&](const std::string& name, engine::SceneManager::Builder builder) {
    engine::Engine::Get().Scenes().Register(name, std::move(builder));
    names.push_back(name);
  };
  add("Boot", BuildBoot);
  return names;
}

std::string GameSetup::StartScene(const std::vector<std::string>& registered) {
  if (std::find(registered.begin(), registered.end(), kMainScene) != registered.end()) return kMainScene;
  return registered.empty() ? std::string() : registered.front();
}

}  // namespace app
