/*
 * Shows one look per combo tier: SetComboLevel turns the level into a tier from 0 to 3 and
 * activates only the look at that index, so level 5 shows look 2.
 */
#include "modes/FeedingBullet.h"

#include "engine/core/Node.h"

namespace grainfall {

FeedingBullet::FeedingBullet(std::vector<engine::Node*> looks, bool worm) : isWorm(worm) {
  for (engine::Node* n : looks) combos.emplace_back(n);
}

int FeedingBullet::TierOf(int level) {
  if (level <= 0) return 0;
  if (level <= 3) return 1;
  if (level <= 7) return 2;
  return 3;
}

void FeedingBullet::SetComboLevel(int level) {
  tier = TierOf(level);
  for (size_t i = 0; i < combos.size(); ++i)
    if (engine::Node* look = combos[i].Get()) look->SetActive(static_cast<int>(i) == tier);
}

}  // namespace grainfall
