#pragma once

namespace engine {
class Node;
}

namespace grainfall {

/// The bird's footprints in the main scene: each step of its run leaves a print on the fruit
/// under its feet that fades within a second (none while the level is paused); a faded print is
/// kept to be pressed again.
class Footprints {
 public:
  static constexpr const char* kPrintName = "footprint";
  static constexpr float kPrintSeconds = 0.8f;
  /// Sorting order of a print: over the fruit it is pressed into, under the bird and its trail.
  static constexpr int kPrintOrder = 1;

  /// Gives the bird node `hen` (its rig already attached) the step spawner.
  static void Attach(engine::Node& hen);
};

}  // namespace grainfall
