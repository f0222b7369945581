#pragma once
#include "modes/FeedingStages.h"

namespace grainfall {

/// Builds the feeding scene "Feeding": the field, its edges and backgrounds, the cannon, the
/// chick and shot templates, the score display, the end screen, the photo studio and the
/// controller, and registers it with the engine along with the bot that plays it.
class FeedingScene {
 public:
  static constexpr const char* kName = "Feeding";

  /// Reads data/feeding.json and registers the scene; false (logged) when the data is invalid,
  /// and the mode is then left out of the game.
  static bool Register();
  /// Same, with the scene data in hand (tests).
  static void Register(FeedingStages stages);
};

}  // namespace grainfall
