#pragma once
#include <string>
#include <vector>

namespace app {

/// Builds the engine systems and registers the game's scenes. The one place the app learns
/// which scenes exist; the game's own set-up is called from here once it is part of the build.
class GameSetup {
 public:
  static constexpr const char* kMainScene = "Scene1";

  /// Registers every scene; answers their names in registration order.
  static std::vector<std::string> Install();
  /// "Scene1" when it is registered, else the first scene registered (empty when none).
  static std::string StartScene(const std::vector<std::string>& registered);
};

}  // namespace app
