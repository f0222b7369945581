#pragma once

namespace engine {
class Node;
}

namespace grainfall {

class FinalScreen;

/// The final screen's scene data: both layouts, the stars with their glows, the bird, the buttons
/// bound to "FinalScreen.<handler>", the share control and the skip button.
class FinalScreenLayout {
 public:
  /// Fills `screen` (a hidden node of the main canvas) and adds its FinalScreen.
  static FinalScreen* Build(engine::Node& screen);
};

}  // namespace grainfall
