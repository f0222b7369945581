// Peak resident memory of the game (the kernel's high-water mark of the child process): after the
// bot has played ten levels in one headless run, and in a window (SDL's offscreen driver) where
// baked looks take memory, over ten seconds of frames from the last corn level into the first
// watermelon one, so that two fruits' looks are baked.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BenchGame.h"

extern char** environ;

namespace {

/// The child's peak resident MiB, or a negative number when it failed.
double PeakMiBOf(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, args.front().c_str(), &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  int status = 0;
  rusage usage{};
  if (rc != 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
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
