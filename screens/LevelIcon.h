#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "play/level/Level.h"

namespace engine {
class Node;
}

namespace grainfall {

/// One level on the level-select map: the current-level look, an unlocked level tinted with its
/// fruit's colour (with its stars and a fog mark), the padlock, or, for the first locked level, an
/// open look with a video badge.
class LevelIcon : public engine::Component {
 public:
  struct Parts {
    engine::Node* activePicture = nullptr;
    engine::Node* passedPicture = nullptr;
    engine::Node* lockedPicture = nullptr;
    engine::Node* pictureForVideo = nullptr;
    engine::Node* number = nullptr;
    engine::Node* activeNumber = nullptr;
    engine::Node* yellowStars[3] = {};
    engine::Node* blackStars[3] = {};
    engine::Node* cloud = nullptr;
  };
  explicit LevelIcon(const Parts& parts);

  void Init(bool isActive, bool isVideo, bool isLocked, Level::FruitType fruitType, bool hasFog, int n, int stars);
  /// A tap on a level that cannot be played yet: the padlock shakes its head.
  void Refuse();
  bool IsShaking() const { return shakeTimer >= 0; }

  /// "active", "video", "locked" or "passed".
  const std::string& Look() const { return look; }
  int Stars() const { return stars; }
  bool IsNext() const { return isNext; }
  void WriteIcon(nlohmann::json& out) const;

 protected:
  void Update() override;

 private:
  void TintForFruit(Level::FruitType fruitType);
  void Shake(float dt);

  engine::Ref<engine::Node> activePicture, passedPicture, lockedPicture, pictureForVideo, number, activeNumber, cloud;
  engine::Ref<engine::Node> yellowStars[3], blackStars[3];
  bool isNext = false;
  std::string look = "locked";
  int stars = 0;
  float shakeTimer = -1;
};

}  // namespace grainfall
