#pragma once
#include <memory>

#include "engine/anim/AnimatorController.h"

namespace grainfall {

/// The feeding display's animator states, built once and shared.
class FeedingHudAnimators {
 public:
  /// "Base Layer.FeedScoreAdded": the score pops as it grows.
  static std::shared_ptr<const engine::AnimatorController> Score();
  /// "Base Layer.Combo0" (the combo drops away) to "Base Layer.Combo8", each a bigger pop.
  static std::shared_ptr<const engine::AnimatorController> Combo();
};

}  // namespace grainfall
