/*
 * Builds a ring level of nuts whose shells open and close on timers, on top of the corn level's
 * settings, parts and ring placement. Registration ties the class name to a reader and a template;
 * the template creates the node and level, and the per-seed setup then starts each nut's shell
 * routine and places it. Bomb and victory effects are handed to inherited helpers.
 */
#include "fruits/Pistachio.h"

#include <cmath>

#include "core/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "fruits/PistachioSeed.h"
#include "play/level/LevelClasses.h"
#include "play/looks/Looks.h"
#include "play/seeds/SeedTemplate.h"

namespace grainfall {

using engine::Node;
using engine::Vec3;
using SeedType = Seed::SeedType;
using SeedState = Seed::SeedState;

void Pistachio::SpecialSeedSetup(Seed* seed, int n) {
  if (auto* nut = dynamic_cast<PistachioSeed*>(seed)) {
    const bool drawnOpen = engine::Random::Range(0, 2) == 0;  // drawn either way: the layout stays the same
    const bool openedOnStart = openOnStart || drawnOpen;
    // A nut rests between a fifth and a half of one turn of the ring (either way round).
    const float turn = 360.0f / std::fabs(settings.speed);
    // The sign of `speed` drops out: at -90, `turn` is 360 / 90 = 4, so the limits passed are 0.8
    // and 2. A speed of 0 would divide by zero, which is why ReadSettings reports it.
    StartRoutine(nut->OpenCloseCoroutine(openedOnStart, turn * 0.2f, turn * 0.5f));
  } else {
    engine::Log::Error("a pistachio level's seeds must be nuts (PistachioSeed); this one never opens");
  }
  // Runs for a seed of the wrong type too, so it still gets its place on the ring.
  PlaceOnRing(seed, n, 5.5f);
}

void Pistachio::BombExplode(Seed* bomb) { BurstInPlace(bomb, false); }

engine::Routine Pistachio::CleanCoroutine() { return ShellBurstCoroutine(); }

CornSettings Pistachio::ReadSettings(const engine::DataReader& entry, const LevelSettings& settings) {
  CornSettings c = ReadSettingsWithSeeds(entry, settings, "PistachioSeed", "a pistachio");
  if (settings.speed == 0) entry.Fail("`speed` of a pistachio level must not be 0 (its nuts rest a share of one turn)");
  return c;
}

engine::Template Pistachio::MakeTemplate(const LevelSettings& settings, const CornSettings& cornSettings,
                                        bool openOnStart) {
  return engine::Template{"Pistachio", [settings, cornSettings, openOnStart](Node* parent) {
    Node* root = Node::Create("Pistachio", parent);
    auto* level = root->AddComponent<Pistachio>(settings, cornSettings, MakeParts(root, cornSettings));
    // Set after construction because the inherited constructors don't take it; SpecialSeedSetup
    // reads it, so it must be in place before seeds are set up.
    level->openOnStart = openOnStart;
    return root;
  }};
}

void Pistachio::RegisterClass() {
  Resources::Register("PistachioSeed",
                      MakeNutSeedTemplate<PistachioSeed>("PistachioSeed", "pistachio_nut", "shell_click", 2.2f, 2.0f));
  LevelClasses::Register(LevelClass{"Pistachio", Level::Pistachio, {0, 0.5f, 0},
                                    [](const engine::DataReader& entry, const LevelSettings& settings) {
                                      return MakeTemplate(settings, ReadSettings(entry, settings),
                                                          entry.BoolOr("openOnStart", false));
                                    }});
}

}  // namespace grainfall
