// One headless frame of a busy scene: 2,000 nodes, 1,000 active components, 500 running routines.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace {

/// Does a little work each frame so Update is not optimised away.
class Spinner : public engine::Component {
 public:
  // Must be set before the first frame, since Start reads it once.
  bool withRoutine = false;

 protected:
  void Start() override {
    if (withRoutine) StartRoutine(Pulse());
  }
  void Update() override { GetNode().Rotate(1.0f); }
  void LateUpdate() override { GetNode().Translate({0.0f, 0.001f, 0.0f}); }

 private:
  engine::Routine Pulse() {
    for (;;) {
      co_await engine::NextFrame();
      // Halves the distance to 1 (3, 2, 1.5, ...), so the scale stays bounded however many frames
      // run.
      GetNode().SetLocalScale(GetNode().localScale().x * 0.5f + 0.5f);
    }
  }
};

void BuildBusyScene(engine::Scene&) {
  constexpr int kRoots = 100, kChildrenPerRoot = 19;  // 100 + 1,900 = 2,000 nodes
  int components = 0;
  for (int r = 0; r < kRoots; ++r) {
    engine::Node* root = engine::Node::Create("Root" + std::to_string(r));
    for (int c = 0; c < kChildrenPerRoot; ++c) {
      engine::Node* child = engine::Node::Create("Child", root);
      // Picks 11 of 19 children per root: the ten even ones and number 1. Ninety roots give 990
      // components, the next gives the last 10, and the remaining nine roots have none.
      if (components < 1000 && (c % 2 == 0 || c == 1)) {
        auto* spinner = child->AddComponent<Spinner>();
        spinner->withRoutine = components % 2 == 0;  // 500 routines
        ++components;
      }
    }
  }
}

void BM_CoreFrame(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  engine::Engine& engine = engine::Engine::Get();
  // The engine is shared and the library may call this function several times, so each call starts
  // from an empty one.
  engine.Reset();
  engine.Scenes().Register("Busy", BuildBusyScene);
  engine.LoadSceneNow("Busy");
  engine.RunFrame(1.0 / 60);  // Start and the routines' first suspension
  // Guards the figure: if the scene builder changes, the run reports an error instead of a time
  // for a different load.
  if (engine.LiveComponentCount() != 1000 || engine.Routines().RunningCount() != 500) {
    state.SkipWithError("the scene is not the one measured");
    return;
  }
  // Only this loop is timed; building the scene and the first frame stay outside.
  for (auto _ : state) engine.RunFrame(1.0 / 60);
  state.counters["components"] = static_cast<double>(engine.LiveComponentCount());
  state.counters["routines"] = static_cast<double>(engine.Routines().RunningCount());
  engine.Reset();
}
BENCHMARK(BM_CoreFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
