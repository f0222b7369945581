/*
 * Fills a ringed fruit with nuts that open and close, and replaces how its rings and blasts end.
 * Registration stores the nut template and a level class whose reader checks the entry and returns
 * a template; running that template builds the nodes and adds the component. From then on the
 * inherited ring logic drives this code through three hooks: one per placed seed, one per cleared
 * ring and one per blast. The two endings are coroutines, so a cleared ring spreads its motion
 * over frames.
 */
#include "fruits/Hazelnut.h"

#include <algorithm>
#include <cmath>

#include "core/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "fruits/HazelnutSeed.h"
#include "play/level/LevelClasses.h"
#include "play/looks/Looks.h"
#include "play/seeds/SeedTemplate.h"

namespace grainfall {

using engine::Node;
using engine::Vec3;

void Hazelnut::SpecialSeedSetup(Seed* seed) {
  auto* nut = dynamic_cast<PistachioSeed*>(seed);
  if (nut == nullptr) {
    engine::Log::Error("a hazelnut level's seeds must be nuts (HazelnutSeed); this one never opens");
    return;
  }
  const bool openedOnStart = engine::Random::Range(0, 2) == 0;
  // The time of one turn at the base speed; a fruit turning the other way rests just as long.
  const float turn = std::fabs(360.0f / settings.speed);
  // With a speed of 90 or -90 a turn lasts 4 s, so the bounds passed here are 0.8 s and 2 s.
  StartRoutine(nut->OpenCloseCoroutine(openedOnStart, turn * 0.2f, turn * 0.5f));
}

engine::Routine Hazelnut::DestroyLayerCoroutine(int layer) {
  struct Piece {
    // A weak handle, because the coroutine is suspended between frames and a body may be gone when
    // it resumes; the loop tests it each time.
    engine::Ref<Node> node;
    float speed;
    float spin;
  };
  std::vector<Piece> oldLayer;
  // Every nut of the ring, eaten or not: whole nuts and empty shells burst outward together.
  for (Seed* seed : RingSeeds(layer)) {
    Node* body = seed->TakeSeed();
    if (body == nullptr) continue;
    const float speed = engine::Random::Range(5.0f, 7.0f);
    // The second draw only picks the sign, so a piece spins either way but never slower than 30
    // degrees per second.
    const float spin = engine::Random::Range(30.0f, 50.0f) * (engine::Random::Range(-10.0f, 10.0f) >= 0 ? 1.0f : -1.0f);
    oldLayer.push_back({body, speed, spin});
  }
  const float duration = 0.5f;
  float timer = 0;
  while (timer < duration) {
    const float dt = engine::Time::deltaTime;
    timer = std::min(duration, timer + dt);
    // Read again every frame, so the pieces keep flying away from the centre even if it moves. At
    // 5 to 7 units per second for half a second, each travels about 2.5 to 3.5 units.
    const Vec3 centre = GetCenterOfTheWorld()->GetPosition();
    for (Piece& piece : oldLayer)
      if (Node* n = piece.node.Get()) {
        const engine::Vec2 away = (n->GetPosition() - centre).xy().Normalized();
        n->SetPosition(n->GetPosition() + Vec3(away * (piece.speed * dt)));
        n->Rotate(piece.spin * dt);
      }
    co_await engine::NextFrame();
  }
  // TakeSeed hands over the nuts' own bodies, not copies, so this coroutine has to remove them.
  for (Piece& piece : oldLayer) engine::Destroy(piece.node.Get());
}

engine::Routine Hazelnut::ExplodeCoroutine(std::vector<Seed*> neighbours) {
  // Each nut vanishes in place with its own animation; nothing flies.
  for (Seed* seed : neighbours) seed->Explode();
  // The suspension also makes this function a coroutine, which its return type needs.
  co_await engine::NextFrame();
}

engine::Template Hazelnut::MakeTemplate(const LevelSettings& settings, const GarnetSettings& garnet) {
  return engine::Template{"Hazelnut", [settings, garnet](Node* parent) {
    Parts parts;
    Node* root = BuildNodes("Hazelnut", garnet.middle, parts, parent);
    root->AddComponent<Hazelnut>(settings, garnet, parts);
    return root;
  }};
}

void Hazelnut::RegisterClass() {
  Resources::Register(
      "HazelnutSeed", MakeNutSeedTemplate<HazelnutSeed>("HazelnutSeed", "hazelnut_nut", "shell_click", 0.8f, 0.8f));
  LevelClasses::Register(LevelClass{"Hazelnut", Level::Hazelnut, {0, 0.5f, 0},
                                    [](const engine::DataReader& entry, const LevelSettings& settings) {
                                      GarnetSettings garnet = ReadSettings(entry, settings, "HazelnutSeed", "hazelnut/cluster");
                                      // SpecialSeedSetup relies on the seed's class to start its
                                      // opening and closing, so another template is reported while
                                      // the entry is read.
                                      if (garnet.seedPrefab != "HazelnutSeed")
                                        entry.Fail("`seedPrefab` of a hazelnut level must be \"HazelnutSeed\" (got \"" +
                                                   garnet.seedPrefab + "\")");
                                      // Its nuts rest a share of one turn of the fruit.
                                      if (settings.speed == 0) entry.Fail("`speed` of a hazelnut level must not be 0");
                                      return MakeTemplate(settings, garnet);
                                    }});
}

}  // namespace grainfall
