/*
 * Switches on one background node out of the pictures for fruits, feeding levels and fog. The
 * nodes are held through Refs and tested at each use, so a missing one is passed over.
 */
#include "play/camera/BackgroundSwitcher.h"

#include "engine/core/Screen.h"

namespace grainfall {

BackgroundSwitcher::BackgroundSwitcher(std::vector<engine::Node*> fruitBackgrounds, std::vector<engine::Node*> feeding,
                                       engine::Node* fogBackground)
    : fog(fogBackground) {
  for (engine::Node* n : fruitBackgrounds) backgrounds.emplace_back(n);
  for (engine::Node* n : feeding) feedingBackgrounds.emplace_back(n);
}

void BackgroundSwitcher::Awake() {
  const bool veryTall = engine::Screen::width > 0 &&
                        static_cast<float>(engine::Screen::height) / static_cast<float>(engine::Screen::width) > 2.0f;
  // 812 / 667 is about 1.217, the same ratio as CameraBehavior's 6.087 over 5, so the two must
  // change together.
  if (veryTall) GetNode().SetLocalScale(812.0f / 667.0f);  // the pictures still cover the screen
}

void BackgroundSwitcher::SetBackground(Level::FruitType fruit, bool isFog) {
  if (isFog) {
    if (engine::Node* f = fog.Get()) f->SetActive(true);
    return;
  }
  const size_t index = static_cast<size_t>(fruit);
  if (index < backgrounds.size())
    if (engine::Node* n = backgrounds[index].Get()) n->SetActive(true);
}

void BackgroundSwitcher::SetFeedingLevelBackground(int level) {
  if (feedingBackgrounds.empty()) return;
  for (auto& n : feedingBackgrounds)
    if (engine::Node* node = n.Get()) node->SetActive(false);
  const int count = static_cast<int>(feedingBackgrounds.size());
  // The remainder is wrapped twice for negative levels: with 3 pictures, 4 gives 1 and -1 gives 2.
  if (engine::Node* shown = feedingBackgrounds[static_cast<size_t>(((level % count) + count) % count)].Get())
    shown->SetActive(true);
}

}  // namespace grainfall
