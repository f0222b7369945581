/*
 * Animates a popped look through its short life, then destroys its node. Start stores the pose and
 * the alpha of the sprites and quads; Update works out place, turn, scale and alpha afresh from
 * those stored values and the age, so no error builds up from frame to frame.
 */
#include "play/looks/SeedPop.h"

#include <algorithm>
#include <array>

#include "engine/core/Template.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/QuadMesh.h"
#include "engine/render/SpriteRenderer.h"

namespace grainfall {

using engine::Vec2;

namespace {

struct SquashKey {
  float at;
  Vec2 factor;
};
/// Hit (wide and flat), fly (long and thin), settle, then shrink out of sight.
constexpr std::array<SquashKey, 5> kKeys{{{0, {1, 1}},
                                          {0.14f, {1.34f, 0.7f}},
                                          {0.38f, {0.8f, 1.26f}},
                                          {0.62f, {1.02f, 0.98f}},
                                          {1, {0.3f, 0.3f}}}};
/// The look stays solid while it flies and fades over the rest of its life.
constexpr float kFadeFrom = 0.55f;

float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }

}  // namespace

Vec2 SeedPop::Squash(float progress) {
  const float t = std::clamp(progress, 0.0f, 1.0f);
  for (size_t i = 1; i < kKeys.size(); ++i) {
    if (t > kKeys[i].at) continue;
    const float span = kKeys[i].at - kKeys[i - 1].at;
    const float f = span > 0 ? (t - kKeys[i - 1].at) / span : 1;
    return kKeys[i - 1].factor + (kKeys[i].factor - kKeys[i - 1].factor) * f;
  }
  return kKeys.back().factor;
}

void SeedPop::Start() {
  engine::Node& node = GetNode();
  startPosition = node.GetPosition();
  startScale = node.localScale();
  startRotation = node.GetRotation();
  std::vector<engine::SpriteRenderer*> sprites;
  node.GetComponentsInChildren(sprites, true);
  // Each entry fills one of the two refs and leaves the other null, which Update skips.
  for (engine::SpriteRenderer* sprite : sprites) tints.push_back({sprite, nullptr, sprite->color.a});
  std::vector<engine::QuadMesh*> quads;
  node.GetComponentsInChildren(quads, true);
  for (engine::QuadMesh* quad : quads) tints.push_back({nullptr, quad, quad->color.a});
}

void SeedPop::Update() {
  age += engine::Time::deltaTime;
  const float t = std::min(1.0f, Progress());
  engine::Node& node = GetNode();
  const Vec2 flight = outward * (distance * EaseOut(t));
  node.SetPosition(startPosition + engine::Vec3(flight));
  node.SetRotation(startRotation + spin * EaseOut(t));
  const Vec2 squash = Squash(t);
  node.SetLocalScale({startScale.x * squash.x, startScale.y * squash.y, startScale.z});
  // Full until 0.55, then straight down to 0 at 1: at 0.775 half of the starting alpha is left.
  const float fade = t < kFadeFrom ? 1 : 1 - (t - kFadeFrom) / (1 - kFadeFrom);
  for (const Tinted& tint : tints) {
    if (engine::SpriteRenderer* sprite = tint.sprite.Get()) sprite->color.a = tint.alpha * fade;
    if (engine::QuadMesh* quad = tint.quad.Get()) quad->color.a = tint.alpha * fade;
  }
  if (t >= 1) engine::Destroy(&node);
}

}  // namespace grainfall
