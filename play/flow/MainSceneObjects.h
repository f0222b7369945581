#pragma once

namespace engine {
class Node;
}

namespace grainfall {

/// The scene objects the level controller shows, hides and moves (any may be absent in tests).
/// The scene builder fills them in; the controller keeps generation-checked handles to them.
struct MainSceneObjects {
  engine::Node* startScreen = nullptr;
  engine::Node* hud = nullptr;
  engine::Node* skins = nullptr;
  engine::Node* moneyBar = nullptr;
  engine::Node* settings = nullptr;
  engine::Node* modes = nullptr;
  engine::Node* dailyBonus = nullptr;
  engine::Node* updateScreen = nullptr;
  engine::Node* levelScreen = nullptr;
  engine::Node* finalScreen = nullptr;
  engine::Node* gamePassedScreen = nullptr;
  engine::Node* fade = nullptr;
  engine::Node* colorSwitch = nullptr;
  engine::Node* freeze = nullptr;
  engine::Node* space = nullptr;
  engine::Node* finalExplosion = nullptr;
  engine::Node* pauseButton = nullptr;  ///< position in pixels of the 1080×1920 reference canvas
};

}  // namespace grainfall
