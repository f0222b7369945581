// Peak resident memory of the game (the kernel's high-water mark of the child process): after the
// bot has played ten levels in one headless run, and in a window (SDL's offscreen driver) where
// baked looks take memory, over ten seconds of frames from the last corn level into the first
// watermelon one, so that two fruits' looks are baked.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BenchGame.h"

namespace {

/// The child's peak resident MiB, or a negative number when it failed.
double PeakMiBOf(std::vector<std::string> args) {
  const bench::ChildRun run = bench::RunQuietly(std::move(args));
  return run.succeeded ? run.peakMiB : -1;
}

void BM_PeakMemoryAfterTenLevels(benchmark::State& state) {
  const std::string dataDir = (std::filesystem::temp_directory_path() / "grainfall-bench-memory").string();
  double peakMiB = 0;
  for (auto _ : state) {
    peakMiB = PeakMiBOf({bench::GrainfallBinary().string(), "--headless", "--autoplay", "--autoplay-levels", "10", "--level",
                         "0", "--clock-second", "7", "--fresh-data", "--data-dir", dataDir});
    if (peakMiB < 0) {
      state.SkipWithError("the ten-level run failed");
      break;
    }
  }
  state.counters["peak_MiB"] = peakMiB;
  std::filesystem::remove_all(dataDir);
}

void BM_PeakMemoryInAWindow(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("ALSOFT_DRIVERS", "null", 1);
  const std::string dataDir = (std::filesystem::temp_directory_path() / "grainfall-bench-memory-window").string();
  double peakMiB = 0;
  for (auto _ : state) {
    peakMiB = PeakMiBOf({bench::GrainfallBinary().string(), "--autoplay", "--level", "19", "--frames", "600", "--fresh-data",
                         "--no-cache", "--data-dir", dataDir});
    if (peakMiB < 0) {
      state.SkipWithError("the windowed run failed");
      break;
    }
  }
  state.counters["peak_MiB"] = peakMiB;
  std::filesystem::remove_all(dataDir);
}

}  // namespace

BENCHMARK(BM_PeakMemoryAfterTenLevels)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemoryInAWindow)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
