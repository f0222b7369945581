#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class QuadMesh;
class SpriteRenderer;
}  // namespace engine

namespace grainfall {

/// A pecked seed's look popping off the fruit: it squashes as the beak hits, stretches as it
/// flies out, spins a little and shrinks away, then its copy is destroyed. It lives on a free
/// copy of the look (Looks::CopyFree), never on the seed, so the rules never see it.
class SeedPop : public engine::Component {
 public:
  static constexpr float kSeconds = 0.36f;
  /// Flies `distance` world units along `outward` (a unit vector), turning `spin` degrees.
  SeedPop(engine::Vec2 outward, float distance, float spin) : outward(outward), distance(distance), spin(spin) {}

  /// 0 when it starts, 1 when it is gone.
  float Progress() const { return age / kSeconds; }
  /// Width and height factors of the look at `progress` (squash, then stretch, then shrink).
  static engine::Vec2 Squash(float progress);

 protected:
  void Start() override;
  void Update() override;

 private:
  /// The pieces of the look whose colours fade, with their alpha at the start.
  struct Tinted {
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Ref<engine::QuadMesh> quad;
    float alpha = 1;
  };

  engine::Vec2 outward;
  float distance;
  float spin;
  float age = 0;
  engine::Vec3 startPosition{};
  engine::Vec3 startScale{1, 1, 1};
  float startRotation = 0;
  std::vector<Tinted> tints;
};

}  // namespace grainfall
