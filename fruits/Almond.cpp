/*
 * Fits the corn fruit to almonds: it supplies the seed template, the level reader and the bomb's
 * effect, and leaves the ring's layout and the laser to Corn. RegisterClass has to run before an
 * almond level is loaded, since it makes both the seed template and the level class known by name.
 */
#include "fruits/Almond.h"

#include <algorithm>

#include "core/Resources.h"
#include "fruits/AlmondSeed.h"
#include "play/level/LevelClasses.h"
#include "play/looks/Looks.h"
#include "play/seeds/SeedTemplate.h"

namespace grainfall {

using engine::Node;
using SeedType = Seed::SeedType;
using SeedState = Seed::SeedState;

void Almond::BombExplode(Seed* bomb) { BurstInPlace(bomb, true); }  // a hulled good almond counts too

CornSettings Almond::ReadSettings(const engine::DataReader& entry, const LevelSettings& settings) {
  return ReadSettingsWithSeeds(entry, settings, "AlmondSeed", "an almond");
}

engine::Template Almond::MakeTemplate(const LevelSettings& settings, const CornSettings& cornSettings) {
  return MakeFruitTemplate<Almond>("Almond", settings, cornSettings);
}

void Almond::RegisterClass() {
  // ReadSettings asks for seeds by this same name, so the two must change together.
  Resources::Register("AlmondSeed",
                      MakeNutSeedTemplate<AlmondSeed>("AlmondSeed", "almond_nut", "shell_crack", 2.2f, 2.0f));
  LevelClasses::Register(LevelClass{"Almond", Level::Almond, {0, 0.5f, 0},
                                    [](const engine::DataReader& entry, const LevelSettings& settings) {
                                      return MakeTemplate(settings, ReadSettings(entry, settings));
                                    }});
}

}  // namespace grainfall
