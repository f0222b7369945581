#include "play/looks/RenderSquash.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace grainfall {

engine::Vec2 RenderSquash::Factors(float progress) {
  if (progress <= 0 || progress >= 1) return {1, 1};
  // One and a half waves dying away: squashed, then a little taller than at rest, then still.
  const float wave = std::sin(progress * 1.5f * engine::kPi) * (1 - progress);
  return {1 + kAmount * wave, 1 - kAmount * wave};
}

void RenderSquash::Restore() {
  if (!applied) return;
  applied = false;
  // Only the squash is taken back: a scale the rules have set since then stays.
  if (engine::Node* n = target.Get(); n != nullptr && n->localScale() == appliedScale) n->SetLocalScale(restScale);
}

void RenderSquash::LateUpdate() {
  Restore();  // should the end of the last frame have been missed, the rest scale comes back first
  if (timer < 0) return;
  timer += engine::Time::deltaTime;
  const float progress = timer / kSeconds;
  if (progress >= 1) {
    timer = -1;
    return;
  }
  engine::Node* n = target.Get();
  if (n == nullptr) return;
  restScale = n->localScale();
  const engine::Vec2 f = Factors(progress);
  appliedScale = {restScale.x * f.x, restScale.y * f.y, restScale.z};
  n->SetLocalScale(appliedScale);
  applied = true;
  StartRoutine(RestoreAtEndOfFrame());
}

engine::Routine RenderSquash::RestoreAtEndOfFrame() {
  co_await engine::EndOfFrame();
  Restore();
}

}  // namespace grainfall
