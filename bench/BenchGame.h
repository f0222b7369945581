#pragma once
// The game set up in-process as the headless binary sets it up, for the benchmarks.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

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

namespace bench {

constexpr double kFrame = 1.0 / 60.0;

/// The shipped level with the most going on: the largest ring with an insect and a power-up
/// (worms come on every level without a card), ties going to more specials.
inline int BusiestLevel() {
  const nlohmann::json levels = engine::DataFile::Load("levels.json").Json()["levels"];
  int best = 0;
  double bestScore = -1;
  for (size_t n = 0; n < levels.size(); ++n) {
    const nlohmann::json& l = levels[n];
    const double score = l["seedsAmount"].get<int>() + 10.0 * l["insectPresent"].get<bool>() +
                         10.0 * (l["gameplayChangingSeedType"] != "GCST_None") +
                         3.0 * (l["bombsAmount"].get<int>() + l["laserSeedsAmount"].get<int>() +
                                l["colorSeedsAmount"].get<int>());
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

}  // namespace bench
