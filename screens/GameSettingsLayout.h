#pragma once

namespace engine {
class Node;
}

namespace grainfall {

class GameSettings;

/// The settings screen's scene data: the two switches with their captions, the progress reset
/// and the way back, bound to "GameSettings.<handler>".
class GameSettingsLayout {
 public:
  /// Fills `screen` (a hidden node of the main canvas) and adds its GameSettings.
  static GameSettings* Build(engine::Node& screen);
};

}  // namespace grainfall
