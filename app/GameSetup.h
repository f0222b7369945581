#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {
class RenderDevice;
}

namespace app {

/// Builds the engine systems and registers the game's scenes. The one place the app learns
/// which scenes exist; the game's own set-up is called from here once it is part of the build.
class GameSetup {
 public:
  static constexpr const char* kMainScene = "Scene1";

  /// Adds the render, UI, audio and physics systems (`device` draws; `headless` runs silent; a
  /// window's audio device is opened by the caller once the first frame is shown),
  /// then registers every scene; answers the scene names in registration order, or nothing when
  /// the game's data is invalid (the errors are logged and the game must not start).
  static std::vector<std::string> Install(std::unique_ptr<engine::RenderDevice> device, bool headless);
  /// Closes the audio device (after the engine has been reset).
  static void Uninstall();
  /// `wanted` when it is registered; else "Scene1" when it is registered, else the first scene
  /// registered (empty when none). A wanted scene that is not registered is logged.
  static std::string StartScene(const std::vector<std::string>& registered, const std::string& wanted = "");
};

}  // namespace app
