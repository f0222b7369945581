#pragma once

namespace app {

/// Script commands that speak the game's language: `strike` taps the fruit, far from the pause
/// button, as a player's thumb would.
class GameScriptCommands {
 public:
  static void Register();
};

}  // namespace app
