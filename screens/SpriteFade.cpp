/*
 * Lowers a sprite's alpha in a straight line from the colour kept by Start, which Restart puts
 * back.
 */
#include "screens/SpriteFade.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace grainfall {

void SpriteFade::Start() {
  if (const auto* sprite = GetNode().GetComponent<engine::SpriteRenderer>()) startColor = sprite->color;
  started = true;
}

void SpriteFade::Restart() {
  passed = 0;
  if (auto* sprite = GetNode().GetComponent<engine::SpriteRenderer>(); sprite != nullptr && started)
    sprite->color = startColor;
}

void SpriteFade::Update() {
  auto* sprite = GetNode().GetComponent<engine::SpriteRenderer>();
  if (sprite == nullptr) return;
  passed += engine::Time::deltaTime;
  // With seconds at 2 and 0.5 passed, 0.75 of the starting alpha is left. A duration of zero
  // clears the sprite at once instead of dividing by zero.
  const float left = seconds > 0 ? std::clamp(1 - passed / seconds, 0.0f, 1.0f) : 0.0f;
  sprite->color = startColor.WithAlpha(startColor.a * left);
}

}  // namespace grainfall
