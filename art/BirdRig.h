#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace art {

/// The player's bird (and, small, the chicks of the feeding mode): one rig, shared read-only.
/// Rig units, y up: the feet stand at the origin, the bone "IK" (which carries the head) rests at
/// (0, 2) and the bird is about 3 units tall. "IK_rotate" turns and carries the whole bird.
/// Every skin of BirdSkinNames() exists; the armed skins show their weapon in the slot "weapon".
std::shared_ptr<const engine::SkeletonData> BirdRig();

/// The 22 skins in catalogue order (the default look is the rig's "default" skin as well).
const std::vector<std::string>& BirdSkinNames();

}  // namespace art
