#include "play/seeds/HintArrow.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "play/flow/Gameplay.h"
#include "play/level/Level.h"

namespace grainfall {

namespace {
/// Half the arrow's look (0.38 tall at scale 1): from its middle to its tip.
constexpr float kHalfArrow = 0.19f;
constexpr float kBob = 0.05f;
constexpr float kBobSeconds = 0.8f;

engine::Vec2 OutwardFrom(engine::Vec2 point) {
  Gameplay* gameplay = Gameplay::Instance();
  Level* level = gameplay != nullptr ? gameplay->GetCurrentLevel() : nullptr;
  if (level == nullptr) return {0, 1};
  const engine::Vec2 away = point - level->GetCenterOfTheWorld()->GetPosition().xy();
  return away.Length() > 1e-4f ? away.Normalized() : engine::Vec2{0, 1};
}
}  // namespace

void HintArrow::LateUpdate() {
  const engine::Node* pointed = target.Get();
  if (pointed == nullptr) return;
  engine::Node& arrow = GetNode();
  const engine::Vec2 at = pointed->GetPosition().xy();
  const engine::Vec2 direction = side == Side::Above ? engine::Vec2{0, 1} : OutwardFrom(at);
  const float scale = std::fabs(pointed->GetLossyScale().y);
  // Real time: the bob keeps its pace under a freeze.
  const float bob = kBob * (0.5f + 0.5f * std::sin(static_cast<float>(engine::Time::realtime) * 2 * engine::kPi / kBobSeconds));
  const float distance = (kTipGap + kHalfArrow + bob) * scale;
  arrow.SetPosition(engine::Vec3(at + direction * distance, arrow.GetPosition().z));
  // The look points down its own -y: turn that towards the target.
  arrow.SetRotation(std::atan2(-direction.x, direction.y) * engine::kRad2Deg);
}

}  // namespace grainfall
