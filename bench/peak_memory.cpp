// Peak resident memory of the game after the bot has played ten levels in one headless run
// (the kernel's high-water mark of the child process).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include "bench/BenchGame.h"

extern char** environ;

namespace {

void BM_PeakMemoryAfterTenLevels(benchmark::State& state) {
  const std::string dataDir = (std::filesystem::temp_directory_path() / "grainfall-bench-memory").string();
  const std::string binary = bench::GrainfallBinary().string();
  double peakMiB = 0;
  for (auto _ : state) {
    std::vector<std::string> args = {binary, "--headless", "--autoplay", "--autoplay-levels", "10", "--level", "0",
                                     "--clock-second", "7", "--fresh-data", "--data-dir", dataDir};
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
    rusage usage{};
    if (rc != 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the ten-level run failed");
      break;
    }
    peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
  }
  state.counters["peak_MiB"] = peakMiB;
  std::filesystem::remove_all(dataDir);
}

}  // namespace

BENCHMARK(BM_PeakMemoryAfterTenLevels)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
