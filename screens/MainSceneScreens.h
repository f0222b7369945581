#pragma once

namespace grainfall {

/// Plugs the menus, the final screen, the photo studio and the ads bridge into the main scene
/// that level play builds. Call once before the scenes are registered.
class MainSceneScreens {
 public:
  static void Install();
};

}  // namespace grainfall
