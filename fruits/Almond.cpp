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

void Almond::BombExplode(Seed* bomb) {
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
      const SeedState state = seed->GetSeedState();
      // A hulled good almond counts as eaten too; one already eaten is only shown empty again.
      if (seed->GetSeedType() == SeedType::Good && (state == SeedState::Default || state == SeedState::Hull)) {
        GoodSeedEaten();
      } else if (seed->GetSeedType() == SeedType::Bad && state == SeedState::Worm) {
        WormEaten(seed->GetWormSize());
      }
      seed->Explode();
    }
  }
}

CornSettings Almond::ReadSettings(const engine::DataReader& entry, const LevelSettings& settings) {
  CornSettings c = Corn::ReadSettings(entry, settings);
  if (c.seedPrefab != "AlmondSeed")
    entry.Fail("`seedPrefab` of an almond level must be \"AlmondSeed\" (got \"" + c.seedPrefab + "\")");
  return c;
}

engine::Template Almond::MakeTemplate(const LevelSettings& settings, const CornSettings& cornSettings) {
  return engine::Template{"Almond", [settings, cornSettings](Node* parent) {
    Node* root = Node::Create("Almond", parent);
    root->AddComponent<Almond>(settings, cornSettings, MakeParts(root, cornSettings));
    return root;
  }};
}

namespace {

engine::Template MakeAlmondSeedTemplate() {
  return engine::Template{"AlmondSeed", [](Node* parent) {
    Node* root = Node::Create("Seed", parent);
    Node* body = Node::Create("body", root);
    Looks::AttachRig(*body, "almond_nut");
    const Seed::Parts p = MakeRigSeedParts(*root, 2.2f, 2.0f);
    auto* almond = root->AddComponent<AlmondSeed>();
    almond->SetParts(p);
    almond->SetBody(body, "shell_crack");
    almond->UpdateVisual();
    return root;
  }};
}

}  // namespace

void Almond::RegisterClass() {
  Resources::Register("AlmondSeed", MakeAlmondSeedTemplate());
  LevelClasses::Register(LevelClass{"Almond", Level::Almond, {0, 0.5f, 0},
                                    [](const engine::DataReader& entry, const LevelSettings& settings) {
                                      return MakeTemplate(settings, ReadSettings(entry, settings));
                                    }});
}

}  // namespace grainfall
