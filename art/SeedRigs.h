#pragma once
#include <memory>

#include "engine/anim/SkeletonData.h"

namespace art {

/// Rigs of things that live on a fruit, in world units: the respawn seed's regrowth
/// ("seed_respawn": "respawn", 5.83333 s), the laser and colour seeds ("idle"), the UFO ("idle",
/// "start", "fly", "fire", "disappear"), the bomb's blast ("explode"), the laser's flash ("boom"),
/// the worm ("hole", "appear", "idle", "hide" and their "gold_" forms) and the insects ("idle").
class SeedRigs {
 public:
  static std::shared_ptr<const engine::SkeletonData> Respawn();
  static std::shared_ptr<const engine::SkeletonData> Laser();
  static std::shared_ptr<const engine::SkeletonData> ColorSeed();
  static std::shared_ptr<const engine::SkeletonData> Ufo();
  static std::shared_ptr<const engine::SkeletonData> BombExplosion();
  static std::shared_ptr<const engine::SkeletonData> LaserBoom();
  static std::shared_ptr<const engine::SkeletonData> Worm();
  static std::shared_ptr<const engine::SkeletonData> Insect(bool good);
};

}  // namespace art
