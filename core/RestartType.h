#pragma once
#include <cstdint>

namespace grainfall {

/// What the next start of a scene is to open (scene loaded by MainManager::Restart).
enum RestartType : int32_t {
  RT_None = 0,      ///< "Scene1": the start screen
  RT_Skins = 1,     ///< "Scene1": the skins screen
  RT_Gameplay = 2,  ///< "Scene1": the current level at once
  RT_Levels = 3,    ///< "Scene1": level select
  RT_Feeding = 4,   ///< "Feeding"
  RT_Football = 5,  ///< "Football"
  RT_Modes = 6,     ///< "Scene1": the mode menu (leaving a mode by the back key)
};

}  // namespace grainfall
