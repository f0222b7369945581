#pragma once
#include <cstdint>

namespace grainfall {

/// The weapon the current skin carries (chosen with the skins).
enum WeaponType : int32_t { WT_Beak = 0, WT_Rifle = 1, WT_Pistol = 2, WT_ShotGun = 3, WT_Knife = 4 };

}  // namespace grainfall
