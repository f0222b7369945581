#pragma once
#include "play/flow/Gameplay.h"

namespace grainfall {

/// Builds the menu screens of the main scene into the screen nodes the level controller shows and
/// hides: the start screen, the mode menu, the update notice, the game-passed screen, the level
/// select and the skins (their UI, looks and components), plus the hidden photo studio.
class MenuScreens {
 public:
  /// Call from the main scene's builder once the screen nodes exist; `canvas` is their parent.
  static void Attach(engine::Node& canvas, const Gameplay::SceneObjects& screens);

 private:
  static void BuildStart(engine::Node& screen);
  static void BuildModes(engine::Node& screen);
  static void BuildUpdate(engine::Node& screen, engine::Node& startScreen);
  static void BuildGamePassed(engine::Node& screen);
};

}  // namespace grainfall
