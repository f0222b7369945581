#pragma once
#include <memory>
#include <string>

#include "engine/anim/SkeletonData.h"

namespace art {

/// Rigs of the durian, in world units for a fruit of radius 1 (the level scales them):
/// "<fruit>_seed" (a slice: skins "normal", "normal1".."3", "bad", "tnt", "color", "space", "ice",
/// "aim", "empty"; looping shapes "15", "18", "20", "24", named after the slice's width in
/// degrees; the apple wears it in apple art), "durian_bomb" ("bomb_idle1".."4", ever more
/// restless), "durian_counter" ("timer_ide": one second in which the hand sweeps the dial; the
/// durian holds it at its progress) and "durian_explosion" ("explode", hidden at rest).
class DurianRigs {
 public:
  static std::shared_ptr<const engine::SkeletonData> SliceSeed(const std::string& fruit);
  static std::shared_ptr<const engine::SkeletonData> Bomb();
  static std::shared_ptr<const engine::SkeletonData> Counter();
  static std::shared_ptr<const engine::SkeletonData> Explosion();
};

}  // namespace art
