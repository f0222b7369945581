#pragma once
#include <cstdint>

namespace grainfall {

/// The tutorial card a level shows before it starts (declared with the level controller).
enum TutorialType : int32_t { TT_None = 0, TT_GoodAndBad = 1, TT_Bomb = 2, TT_Worm = 3 };

}  // namespace grainfall
