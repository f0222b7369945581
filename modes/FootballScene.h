#pragma once
#include <functional>
#include <string>

#include "modes/FootballTasks.h"

namespace grainfall {

/// Builds the football scene: the pitch, the player's bird, the ball, the kick points and the
/// balance arcs of data/football.json, and the display; and registers the scene's bot.
class FootballScene {
 public:
  static constexpr const char* kName = "Football";
  /// The skin the player wears (its rig skin name; "" for the default look).
  using WornSkin = std::function<std::string()>;

  /// Reads and checks data/football.json and registers the scene "Football". False (the errors
  /// logged) when the task data is wrong: the scene is then left out and the game goes on.
  static bool Register(WornSkin wornSkin);
  /// Same, with the tasks already in hand (tests that bring their own).
  static void Register(FootballTasks tasks, WornSkin wornSkin);
};

}  // namespace grainfall
