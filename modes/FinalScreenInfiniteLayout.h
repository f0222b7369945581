#pragma once

namespace engine {
class Node;
}

namespace grainfall {

class FinalScreenInfinite;

/// Builds the feeding end screen's interface into a screen node of the scene's canvas.
class FinalScreenInfiniteLayout {
 public:
  /// Most birds a flock on the end screen can show (a stage has at most this many chicks).
  static constexpr int kMaxFlock = 6;
  static FinalScreenInfinite* Build(engine::Node& screen);
};

}  // namespace grainfall
