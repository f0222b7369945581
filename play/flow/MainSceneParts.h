#pragma once
#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "play/bird/WeaponType.h"
#include "play/flow/Gameplay.h"

namespace grainfall {

/// The parts of the main scene that live above level play: the menus, the final screen, the
/// photo studio and the services they call. The game's start-up fills these in before the scene
/// is built; level play calls them and runs the same without them (tests of the bare rules).
struct MainSceneParts {
  /// Registers the managers and commands of the menus and services (once per registration).
  std::function<void()> registerResources;
  /// Builds every menu screen into the screen nodes already made under the canvas.
  std::function<void(engine::Node& canvas, Gameplay::SceneObjects& screens)> buildScreens;
  /// Lays the final screen out for a win or a failure.
  std::function<void(engine::Node& finalScreen, bool isFail, int starsBefore, int stars)> initFinalScreen;
  /// Renders and shares the photo of a level result.
  std::function<void(int levelNumber, int stars, const std::string& text)> sharePhoto;

  /// The skin the player wears and its weapon (the bird in a level wears and carries them).
  std::function<std::string()> currentSkinName;
  std::function<WeaponType()> currentWeapon;
  /// Online notifications of progress: the first win of a level, the new star total, and the
  /// cloud save after a level is unlocked.
  std::function<void(int levelNumber)> levelPassed;
  std::function<void(int totalStars)> reportStars;
  std::function<void()> saveToCloud;

  static MainSceneParts& Get();
};

}  // namespace grainfall
