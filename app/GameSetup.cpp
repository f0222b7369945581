#include "app/GameSetup.h"

#include <algorithm>

#include "app/GameScriptCommands.h"
#include "art/LookLibrary.h"
#include "app/OnlineManagerPort.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiEventSystem.h"
#include "modes/FeedingScene.h"
#include "modes/FootballScene.h"
#include "play/flow/GameScenes.h"
#include "screens/MainSceneScreens.h"
#include "screens/SkinManager.h"
#include "services/OnlineManager.h"
#include "services/OnlineScriptCommands.h"

namespace app {

std::vector<std::string> GameSetup::Install(std::unique_ptr<engine::RenderDevice> device, bool headless) {
  engine::Engine& engine = engine::Engine::Get();
  // A window's audio device is opened once its first frame is shown (AudioDeviceOpener): until
  // then the mixer plays on the silent null backend, which a headless run keeps.
  if (headless) engine::AudioMixer::Get().SetBackend(engine::AudioBackend::OpenDefault(true));
  auto render = std::make_unique<engine::RenderSystem>(std::move(device));
  art::RegisterLooks(render->Looks());  // baked lazily, at the size each look is shown
  engine.AddSystem(std::move(render));
  engine::UiEventSystem::Install();
  engine.AddSystem(std::make_unique<engine::AudioSystem>());
  engine::PhysicsSystem::Install();
  GameScriptCommands::Register();
  grainfall::OnlineScriptCommands::Register();
  grainfall::MainSceneScreens::Install();
  const bool scenesRegistered = grainfall::RegisterGameScenes();
  if (!scenesRegistered) {
    engine::Log::Error("the game's level data is invalid (see the errors above): refusing to start");
    return {};
  }
  // A mode whose data is broken is left out (logged); the rest of the game plays on.
  grainfall::FeedingScene::Register();
  // Game-wide managers of the menus and services, built on first use from these resources.
  grainfall::OnlineManager::RegisterResource();
  OnlineManagerPort::Install();
  // The football mode wears the player's skin; wrong task data leaves the mode out, logged.
  grainfall::FootballScene::Register([]() -> std::string {
    grainfall::SkinManager* skins = grainfall::SkinManager::GetInstance();
    return skins != nullptr ? skins->GetCurrentSkinName() : std::string();
  });
  return engine.Scenes().Names();
}

void GameSetup::Uninstall() { engine::AudioMixer::Get().SetBackend(nullptr); }

std::string GameSetup::StartScene(const std::vector<std::string>& registered, const std::string& wanted) {
  const auto has = [&registered](const std::string& name) {
    return std::find(registered.begin(), registered.end(), name) != registered.end();
  };
  if (!wanted.empty()) {
    if (has(wanted)) return wanted;
    std::string known;
    for (const std::string& name : registered) known += (known.empty() ? "" : ", ") + name;
    engine::Log::Error("--scene: no scene is called \"" + wanted + "\" (the game has: " + known + ")");
  }
  if (has(kMainScene)) return kMainScene;
  return registered.empty() ? std::string() : registered.front();
}

}  // namespace app
