#pragma once
#include <vector>

#include "play/level/LevelEntry.h"

namespace grainfall {

/// Registers the game's resources and its main scene "Scene1" with the engine. Reads and checks
/// data/levels.json (and the level table chosen with LevelCatalog::UseTable) first: false (errors logged) when the level data is invalid, and the game
/// must not start. Call once after Engine::Reset and before loading "Scene1".
bool RegisterGameScenes();

/// Same, with level templates already in hand (tests that bring their own levels).
void RegisterGameScenes(std::vector<LevelEntry> levels);

}  // namespace grainfall
