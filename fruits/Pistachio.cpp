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
    StartRoutine(nut->OpenCloseCoroutine(openedOnStart, turn * 0.2f, turn * 0.5f));
  } else {
    engine::Log::Error("a pistachio level's seeds must be nuts (PistachioSeed); this one never opens");
  }
  PlaceOnRing(seed, n, 5.5f);
}

void Pistachio::BombExplode(Seed* bomb) {
  const auto it = std::find(seeds.begin(), seeds.end(), bomb);
  if (it == seeds.end()) return;
  bomb->Explode();
  const int n = static_cast<int>(seeds.size());
  const int bombIndex = static_cast<int>(it - seeds.begin());
  for (int direction : {+1, -1}) {
    int k = bombIndex;
    for (int step = 0; step < 2; ++step) {
      k = (k + direction + n) % n;
      Seed* seed = seeds[static_cast<size_t>(k)];
      // Counted only while in place, so a nut two blasts reach is never counted twice.
      if (seed->GetSeedType() == SeedType::Good && seed->GetSeedState() == SeedState::Default) {
        GoodSeedEaten();
      } else if (seed->GetSeedType() == SeedType::Bad && seed->GetSeedState() == SeedState::Worm) {
        WormEaten(seed->GetWormSize());
      }
      seed->Explode();
    }
  }
}

engine::Routine Pistachio::CleanCoroutine() { return ShellBurstCoroutine(); }

CornSettings Pistachio::ReadSettings(const engine::DataReader& entry, const LevelSettings& settings) {
  CornSettings c = Corn::ReadSettings(entry, settings);
  if (c.seedPrefab != "PistachioSeed")
    entry.Fail("`seedPrefab` of a pistachio level must be \"PistachioSeed\" (got \"" + c.seedPrefab + "\")");
  if (settings.speed == 0) entry.Fail("`speed` of a pistachio level must not be 0 (its nuts rest a share of one turn)");
  return c;
}

engine::Template Pistachio::MakeTemplate(const LevelSettings& settings, const CornSettings& cornSettings,
                                        bool openOnStart) {
  return engine::Template{"Pistachio", [settings, cornSettings, openOnStart](Node* parent) {
    Node* root = Node::Create("Pistachio", parent);
    auto* level = root->AddComponent<Pistachio>(settings, cornSettings, MakeParts(root, cornSettings));
    level->openOnStart = openOnStart;
    return root;
  }};
}

namespace {

engine::Template MakePistachioSeedTemplate() {
  return engine::Template{"PistachioSeed", [](Node* parent) {
    Node* root = Node::Create("Seed", parent);
    Node* body = Node::Create("body", root);
    Looks::AttachRig(*body, "pistachio_nut");
    const Seed::Parts p = MakeRigSeedParts(*root, 2.2f, 2.0f);
    auto* nut = root->AddComponent<PistachioSeed>();
    nut->SetParts(p);
    nut->SetBody(body, "shell_click");
    nut->UpdateVisual();
    return root;
  }};
}

}  // namespace

void Pistachio::RegisterClass() {
  Resources::Register("PistachioSeed", MakePistachioSeedTemplate());
  LevelClasses::Register(LevelClass{"Pistachio", Level::Pistachio, {0, 0.5f, 0},
                                    [](const engine::DataReader& entry, const LevelSettings& settings) {
                                      return MakeTemplate(settings, ReadSettings(entry, settings),
                                                          entry.BoolOr("openOnStart", false));
                                    }});
}

}  // namespace grainfall
