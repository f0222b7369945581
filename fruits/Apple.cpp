/*
 * Turns the corn into a ring of slices that swings back and forth. Setup starts one endless
 * routine, which drives speedMultiplicator, the ring's speed factor, and phase, which is kept for
 * the snapshot. MakeTemplate carries the period read from the level data into the apples it
 * builds, and the seed template registered here makes the DurianSeed slices that SpecialSeedSetup
 * expects.
 */
#include "fruits/Apple.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "fruits/DurianSeed.h"
#include "fruits/SeedRing.h"
#include "play/level/LevelClasses.h"

namespace grainfall {

using engine::Node;

Apple::Apple(const LevelSettings& s, const CornSettings& c, float p, const Parts& parts) : Corn(s, c, parts), period(p) {}

void Apple::SpecialFruitSetup() { StartRoutine(ChangeSpeedCoroutine()); }

void Apple::SpecialSeedSetup(Seed* seed, int n) {
  auto* slice = dynamic_cast<DurianSeed*>(seed);
  // Another kind of seed is still placed, by the corn's rules, so a wrong template is logged but
  // does not leave the ring unlaid.
  if (slice == nullptr) {
    engine::Log::Error("an apple's seed template must make slice seeds; this one is laid out like a corn's");
    Corn::SpecialSeedSetup(seed, n);
    return;
  }
  const float r = settings.radius;
  SeedRing::Stand(seed->GetNode(), angles[static_cast<size_t>(n)], r);
  slice->InitForm(settings.seedsAmount, r, n % 3);  // the three looks in turn around the ring
}

engine::Routine Apple::ChangeSpeedCoroutine() {
  // Each reversal takes a sixth of the period and passes through a standstill halfway.
  const float d = period / 6;
  float t = 0;
  while (true) {
    phase = Phase::Forward;
    co_await engine::Seconds(period);
    phase = Phase::TurningBack;
    t = 0;
    while (t < d) {
      t = std::min(d, t + engine::Time::deltaTime);
      // Falls evenly from 1 to -1. With a period of 6 s, d is 1 s: t = 0.25 gives 0.5, t = 0.5 a
      // standstill and t = 1 full speed backward. Clamping t to d makes the turn end at exactly -1
      // whatever the frame times.
      speedMultiplicator = 1 - 2 * t / d;
      co_await engine::NextFrame();
    }
    phase = Phase::Backward;
    co_await engine::Seconds(period);
    phase = Phase::TurningForward;
    // t still holds d from the turn back, so counting it down to 0 retraces the same line from -1
    // up to 1.
    while (t > 0) {
      t = std::max(0.0f, t - engine::Time::deltaTime);
      speedMultiplicator = 1 - 2 * t / d;
      co_await engine::NextFrame();
    }
  }
}

const char* Apple::PhaseName(Phase p) {
  switch (p) {
    case Phase::Forward: return "Forward";
    case Phase::TurningBack: return "TurningBack";
    case Phase::Backward: return "Backward";
    case Phase::TurningForward: return "TurningForward";
  }
  return "Forward";
}

void Apple::WriteClassSnapshot(nlohmann::json& level) const {
  level["period"] = period;
  level["speedMultiplicator"] = speedMultiplicator;
  level["phase"] = PhaseName(phase);
}

float Apple::ReadPeriod(const engine::DataReader& e) {
  // A ring needs some time each way; a tiny period would flick it back and forth every frame.
  return e.Float("period", 0.5f, 1000.0f);
}

engine::Template Apple::MakeTemplate(const LevelSettings& settings, const CornSettings& cornSettings, float period) {
  // The settings are captured by value because the template can build an apple after the caller's
  // own copies are gone.
  return engine::Template{"Apple", [settings, cornSettings, period](Node* parent) {
    Node* root = Node::Create("Apple", parent);
    root->AddComponent<Apple>(settings, cornSettings, period, MakeParts(root, cornSettings));
    return root;
  }};
}

void Apple::RegisterClass() {
  Resources::Register("AppleSeed", DurianSeed::MakeTemplate("apple"));
  LevelClasses::Register(LevelClass{"Apple", Level::Apple, {0, 0.5f, 0},
                                    [](const engine::DataReader& entry, const LevelSettings& settings) {
                                      return MakeTemplate(settings, ReadSettings(entry, settings), ReadPeriod(entry));
                                    }});
}

}  // namespace grainfall
