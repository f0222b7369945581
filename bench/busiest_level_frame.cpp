// One headless frame of the busiest shipped level while everything runs: its power-up in play,
// the insect circling, worms coming out. Ten seconds of such frames.
#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/platform/SdlPlatform.h"
#include "play/bot/AutoplayStriker.h"
#include "play/bird/Hen.h"
#include "engine/render/RenderSystem.h"

namespace {

bool PowerupRunning() {
  const nlohmann::json c = engine::Engine::Get().BuildSnapshot()["controller"];
  return c["isUFOInTheSky"].get<bool>() || c["freezeTimer"].get<double>() > 0 || c["fireCounter"].get<int>() > 0;
}

/// Plays only the power-up seed (every good seed stays for the power-up and the frames to come).
bool BringPowerupIn() {
  grainfall::AutoplayStriker eye;
  for (int frame = 0; frame < 60 * 30; ++frame) {
    grainfall::Gameplay* g = grainfall::Gameplay::Instance();
    grainfall::Level* level = g != nullptr ? g->GetCurrentLevel() : nullptr;
    if (level != nullptr && !g->IsPaused()) {
      if (PowerupRunning()) return true;
      eye.Observe(*level, *grainfall::Hen::Instance());
      const auto aim = eye.Aim(*level, *grainfall::Hen::Instance());
      using T = grainfall::Seed::SeedType;
      if (aim.seed != nullptr && (aim.seed->GetSeedType() == T::UFO || aim.seed->GetSeedType() == T::Freeze ||
                                  aim.seed->GetSeedType() == T::Fire)) {
        engine::Input::QueueKeyDown(engine::Key::Space);
        engine::Input::QueueKeyUp(engine::Key::Space);
      }
    }
    engine::Engine::Get().RunFrame(bench::kFrame);
  }
  return false;
}

void Run(benchmark::State& state, std::unique_ptr<engine::RenderDevice> device, bool wholeFrames = false) {
  const int level = bench::BusiestLevel();
  device->SetRedrawWholeFrames(wholeFrames);
  if (!bench::StartGame(std::move(device), level) || !BringPowerupIn()) {
    state.SkipWithError("the busiest level did not get its power-up going");
    return;
  }
  engine::RenderDevice& drawn = engine::Engine::Get().GetSystem<engine::RenderSystem>()->Device();
  drawn.ResetStats();
  for (auto _ : state) engine::Engine::Get().RunFrame(bench::kFrame);
  // Pixels written per frame (clears, triangles and copies), and that over the screen's area. A
  // device that keeps pixels counts what reaches the target once covered draws and transparent
  // parts are left out; the headless device has no texture pixels, so it counts every draw whole.
  state.SetLabel(drawn.KeepsPixels() ? "pixels drawn" : "pixels asked for (headless: nothing left out)");
  const double frames = static_cast<double>(state.iterations());
  const double pixels = static_cast<double>(drawn.Stats().pixels) / frames;
  state.counters["pixels"] = pixels;
  state.counters["screens"] = pixels / (static_cast<double>(drawn.ScreenWidth()) * drawn.ScreenHeight());
  state.counters["copies"] = drawn.Stats().opaqueCopies / frames;
  // Frames that drew only where the screen changed, and the share of the screen drawn again.
  state.counters["partial"] = drawn.Stats().partialFrames / frames;
  state.counters["redrawn"] =
      static_cast<double>(drawn.Stats().screenRedrawn) / frames / (static_cast<double>(drawn.ScreenWidth()) * drawn.ScreenHeight());
  state.counters["draws"] = drawn.Stats().drawCalls / frames;
  state.counters["level"] = level + 1;
  state.counters["seeds"] = static_cast<double>(grainfall::Gameplay::Instance()->GetCurrentLevel()->GetAllSeeds().size());
  bench::StopGame();
}

void BM_BusiestLevelHeadlessFrame(benchmark::State& state) {
  Run(state, std::make_unique<engine::NullRenderDevice>(1080, 1920));
}

std::unique_ptr<engine::SdlRenderDevice> OpenOffscreen() {
  engine::SdlPlatform::UseOffscreenVideo();
  engine::SdlDeviceOptions offscreen;
  offscreen.width = 1080;
  offscreen.height = 1920;
  offscreen.resizable = false;
  offscreen.hidden = true;
  offscreen.vsync = false;
  offscreen.software = true;
  return engine::SdlRenderDevice::Create(offscreen);
}

// The same frame drawn at 1080x1920 by SDL's software renderer on the offscreen video driver,
// where the screen keeps its pixels: each frame draws again only where something changed.
void BM_BusiestLevelRenderedFrame(benchmark::State& state) {
  auto device = OpenOffscreen();
  if (!device) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  Run(state, std::move(device));
}

// The same again, each frame drawing the whole screen.
void BM_BusiestLevelRenderedWholeFrame(benchmark::State& state) {
  auto device = OpenOffscreen();
  if (!device) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  Run(state, std::move(device), true);
}

}  // namespace

BENCHMARK(BM_BusiestLevelHeadlessFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusiestLevelRenderedFrame)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusiestLevelRenderedWholeFrame)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
