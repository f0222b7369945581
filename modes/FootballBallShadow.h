#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Node;
}

namespace grainfall {

/// The ball's shadow on the grass: under the ball, smaller and fainter the higher it flies, so
/// the player can judge where and when it comes down.
class FootballBallShadow : public engine::Component {
 public:
  FootballBallShadow(engine::Node* ball, float groundY, float ballRestY);

 protected:
  void LateUpdate() override;

 private:
  engine::Ref<engine::Node> ball;
  float groundY;
  float ballRestY;
};

}  // namespace grainfall
