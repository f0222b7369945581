// Headless speed of a whole level: the bot plays a shipped level from the bird's arrival to
// the final screen; the figure is frames run per second of wall time.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/BenchGame.h"
#include "engine/render/NullRenderDevice.h"
#include "play/bot/Autoplay.h"

namespace {

void BM_WholeLevelHeadless(benchmark::State& state) {
  const int level = state.range(0) < 0 ? bench::BusiestLevel() : static_cast<int>(state.range(0));
  int64_t frames = 0;
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    bench::StartGame(std::make_unique<engine::NullRenderDevice>(1080, 1920), level);
    grainfall::Autoplay::Options options;
    options.levelsToPlay = 1;
    grainfall::Autoplay bot(options);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    while (!bot.Done() && frames < (int64_t{1} << 40)) {
      bot.BeforeFrame();
      engine::Engine::Get().RunFrame(bench::kFrame);
      ++frames;
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    if (bot.Results().empty() || !bot.Results().front().won) state.SkipWithError("the bot did not win the level");
    bench::StopGame();
    state.ResumeTiming();
  }
  state.counters["level"] = level + 1;
  state.counters["frames_per_level"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["fps"] = seconds > 0 ? static_cast<double>(frames) / seconds : 0;
}

}  // namespace

// -1: the busiest level; then the first level and one from the middle of the game.
BENCHMARK(BM_WholeLevelHeadless)->Arg(-1)->Arg(0)->Arg(129)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
