// Start-up: from launching the game binary to its first rendered frame of the start screen,
// art baking included (SDL's offscreen video driver stands in for a display). Each run is a
// fresh process; the time includes the quit that follows that frame.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>

#include "bench/BenchGame.h"

extern char** environ;

namespace {

bool RunGameForOneFrame(const std::string& dataDir) {
  const std::string binary = bench::GrainfallBinary().string();
  std::vector<std::string> args = {binary, "--frames", "1", "--data-dir", dataDir};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, binary.c_str(), &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  int status = 0;
  return rc == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_StartupToFirstFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("ALSOFT_DRIVERS", "null", 1);
  const std::string dataDir = (std::filesystem::temp_directory_path() / "grainfall-bench-startup").string();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!RunGameForOneFrame(dataDir)) {
      state.SkipWithError("the game did not start");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::filesystem::remove_all(dataDir);
}

}  // namespace

BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
