#pragma once
#include <vector>

#include "core/BaseSceneManager.h"
#include "engine/core/Ref.h"
#include "play/level/Level.h"

namespace grainfall {

/// Shows the background of the current fruit, or the fog background on fog levels. All
/// backgrounds start hidden; a main scene hosts one level, so nothing is ever hidden again.
class BackgroundSwitcher : public BaseSceneManager<BackgroundSwitcher> {
 public:
  BackgroundSwitcher(std::vector<engine::Node*> fruitBackgrounds, std::vector<engine::Node*> feeding, engine::Node* fogBackground);

  void SetBackground(Level::FruitType fruit, bool isFog);
  void SetFeedingLevelBackground(int level);

 protected:
  void Awake() override;

 private:
  std::vector<engine::Ref<engine::Node>> backgrounds;
  std::vector<engine::Ref<engine::Node>> feedingBackgrounds;
  engine::Ref<engine::Node> fog;
};

}  // namespace grainfall
