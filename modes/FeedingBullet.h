#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace grainfall {

/// A shot of the feeding mode, a seed or a worm: its look grows brighter with the combo.
class FeedingBullet : public engine::Component {
 public:
  /// `combos`: the shot's looks for combo tiers 0 to 3; `isWorm` for the worm shot.
  FeedingBullet(std::vector<engine::Node*> combos, bool isWorm);

  /// Shows the look of the combo's tier: 0 for 0 or less, 1 for 1-3, 2 for 4-7, 3 for 8 and up.
  void SetComboLevel(int level);
  bool IsWorm() const { return isWorm; }
  int GetTier() const { return tier; }
  static int TierOf(int level);

 private:
  std::vector<engine::Ref<engine::Node>> combos;
  bool isWorm = false;
  int tier = 0;
};

}  // namespace grainfall
