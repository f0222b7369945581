// Start-up: from launching the game binary to its first rendered frame of the start screen
// (SDL's offscreen video driver stands in for a display). Each run is a fresh process; the time
// includes the quit that follows that frame. Three starts: with an empty cache folder (the
// first start after an install: looks baked, music composed in the background), with the cache
// that start left (every later start), and with no cache at all.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/BenchGame.h"

namespace {

bool RunGameForOneFrame(const std::string& dataDir, const std::string& cacheDir) {
  const std::string binary = bench::GrainfallBinary().string();
  std::vector<std::string> args = {binary, "--frames", "1", "--data-dir", dataDir};
  if (cacheDir.empty()) {
    args.emplace_back("--no-cache");
  } else {
    args.insert(args.end(), {"--cache-dir", cacheDir});
  }
  return bench::RunQuietly(std::move(args)).succeeded;
}

enum class CacheState { Empty, Filled, Off };

void StartupToFirstFrame(benchmark::State& state, CacheState cache) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("ALSOFT_DRIVERS", "null", 1);
  const std::filesystem::path temp = std::filesystem::temp_directory_path();
  const std::string dataDir = (temp / "grainfall-bench-startup").string();
  const std::string cacheDir = cache == CacheState::Off ? std::string() : (temp / "grainfall-bench-startup-cache").string();
  std::filesystem::remove_all(temp / "grainfall-bench-startup-cache");
  if (cache == CacheState::Filled) RunGameForOneFrame(dataDir, cacheDir);
  for (auto _ : state) {
    if (cache == CacheState::Empty) {
      state.PauseTiming();
      std::filesystem::remove_all(cacheDir);
      state.ResumeTiming();
    }
    const auto start = std::chrono::steady_clock::now();
    if (!RunGameForOneFrame(dataDir, cacheDir)) {
      state.SkipWithError("the game did not start");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::filesystem::remove_all(dataDir);
  std::filesystem::remove_all(temp / "grainfall-bench-startup-cache");
}

void BM_StartupEmptyCache(benchmark::State& state) { StartupToFirstFrame(state, CacheState::Empty); }
void BM_StartupFilledCache(benchmark::State& state) { StartupToFirstFrame(state, CacheState::Filled); }
void BM_StartupNoCache(benchmark::State& state) { StartupToFirstFrame(state, CacheState::Off); }

}  // namespace

BENCHMARK(BM_StartupEmptyCache)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupFilledCache)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupNoCache)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
