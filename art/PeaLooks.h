#pragma once
#include <vector>

#include "art/LookSet.h"
#include "engine/render/Canvas2D.h"
#include "engine/core/Math.h"

namespace engine {
class Node;
}

namespace art {

/// The pea pods: an open pod drawn along each pod's curve (dark rim, green shell, pale inside
/// and a lit edge), with a leafy calyx "pea/calyx" (0.5 × 0.5 world units, stalk end up) at the
/// pod's start and a little curled tip "pea/tip" at its end.
class PeaLooks {
 public:
  static void AddTo(LookSet& set);
  /// Dresses `pod` (a node in the space of the points) as an open pod along `line`, wide enough
  /// for peas `peaSize` across.
  static void DressPod(engine::Node& pod, const std::vector<engine::Vec2>& line, float peaSize);
  /// The pea's mark on the level select: an open pod of three peas in a 200 × 200 box.
  static void DrawMark(engine::Canvas2D& c);
};

}  // namespace art
