#include "modes/FootballBallShadow.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace grainfall {

namespace {
/// Height above its resting place at which the shadow has shrunk to its smallest.
constexpr float kFadeHeight = 5;
constexpr float kSmallest = 0.35f;
}  // namespace

FootballBallShadow::FootballBallShadow(engine::Node* b, float ground, float rest)
    : ball(b), groundY(ground), ballRestY(rest) {}

void FootballBallShadow::LateUpdate() {
  const engine::Node* b = ball.Get();
  if (b == nullptr) return;
  const engine::Vec3 at = b->GetPosition();
  const float height = std::clamp((at.y - ballRestY) / kFadeHeight, 0.0f, 1.0f);
  GetNode().SetPosition({at.x, groundY, 0});
  GetNode().SetLocalScale(1 - (1 - kSmallest) * height);
}

}  // namespace grainfall
