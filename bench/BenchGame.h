#pragma once
// The game set up in-process as the headless binary sets it up, for the benchmarks.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "engine/core/Clock.h"
#include "engine/core/DataReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"
#include "play/flow/Gameplay.h"

extern char** environ;

namespace bench {

constexpr double kFrame = 1.0 / 60.0;

/// The shipped level with the most going on: the largest ring with an insect and a power-up
/// (worms come on every level without a card), ties going to more specials.
/// A count a level gives as one number, as one number per row or ring (layered fruits), or not
/// at all (fruits without that kind of seed).
inline int CountOf(const nlohmann::json& level, const char* key) {
  const auto field = level.find(key);
  if (field == level.end()) return 0;
  if (field->is_number()) return field->get<int>();
  int sum = 0;
  if (field->is_array())
    for (const nlohmann::json& part : *field) sum += part.is_number() ? part.get<int>() : 0;
  return sum;
}

inline int BusiestLevel() {
  const nlohmann::json levels = engine::DataFile::Load("levels.json").Json()["levels"];
  int best = 0;
  double bestScore = -1;
  for (size_t n = 0; n < levels.size(); ++n) {
    const nlohmann::json& l = levels[n];
    // The benchmark runs with the power-up going, so only levels that carry one take part.
    if (l.value("gameplayChangingSeedType", "GCST_None") == "GCST_None") continue;
    const double score = CountOf(l, "seedsAmount") + 10.0 * l.value("insectPresent", false) +
                         3.0 * (CountOf(l, "bombsAmount") + CountOf(l, "laserSeedsAmount") +
                                CountOf(l, "colorSeedsAmount"));
    if (score > bestScore) {
      bestScore = score;
      best = static_cast<int>(n);
    }
  }
  return best;
}

/// A fresh engine with the game's systems on `device`, in-memory preferences, clock second 7,
/// and the main scene loaded straight into `level` (or at the start screen for -1).
inline bool StartGame(std::unique_ptr<engine::RenderDevice> device, int level, int width = 1080, int height = 1920) {
  engine::Log::SetQuiet(true);
  engine::Engine::Get().Reset();
  app::GameSetup::Uninstall();
  engine::Input::Reset();
  engine::Prefs::OpenInMemory();
  engine::Clock::FixSecond(7);
  engine::Screen::width = width;
  engine::Screen::height = height;
  engine::Screen::focused = true;
  engine::Engine::Get().SetInputSampler([] { engine::Input::BeginFrame(); });
  if (app::GameSetup::Install(std::move(device), true).empty()) return false;
  if (level >= 0) grainfall::Gameplay::StartStraightIntoLevel(level);
  return engine::Engine::Get().LoadSceneNow(app::GameSetup::kMainScene);
}

inline void StopGame() {
  engine::Engine::Get().Reset();
  app::GameSetup::Uninstall();
  engine::Prefs::Close();
}

/// The game binary next to the benchmarks' folder (build/<preset>/grainfall).
inline std::filesystem::path GrainfallBinary() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "grainfall";
}

/// How a child process run by RunQuietly ended.
struct ChildRun {
  bool succeeded = false;  ///< started, and exited with status 0
  double peakMiB = 0;      ///< the kernel's high-water mark of its resident memory
};

/// Runs args[0] with the arguments that follow, its output thrown away, and waits for it.
inline ChildRun RunQuietly(std::vector<std::string> args) {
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
  ChildRun run;
  if (rc != 0 || wait4(pid, &status, 0, &usage) != pid) return run;
  run.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
  return run;
}

}  // namespace bench
