#include "tools/levelcheck/LevelTrial.h"

#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/input/Input.h"
#include "play/flow/GameScenes.h"
#include "play/flow/Gameplay.h"

namespace levelcheck {

using grainfall::Seed;

namespace {

constexpr double kFrame = 1.0 / 60.0;

/// The level's part of the state snapshot, as the game writes it.
nlohmann::json LevelSnapshot(const grainfall::Level& level) {
  nlohmann::json root;
  level.WriteSnapshot(root);
  return root["level"];
}

/// Compares the laid-out level, as its snapshot shows it, with what its template promises:
/// exactly the bombs, lasers and colour seeds asked for, the power-up seed when one is set, and
/// at least the bad seeds asked for, but no more than the level's bad-seed target.
void InspectLayout(const grainfall::Level& level, LevelTrial& trial) {
  const nlohmann::json snapshot = LevelSnapshot(level);
  std::map<std::string, int> count;
  for (const nlohmann::json& seed : snapshot["seeds"]) ++count[seed["type"].get<std::string>()];
  // A drupelet that grows back is good too.
  trial.goodSeeds = count[Seed::TypeName(Seed::SeedType::Good)] + count[Seed::TypeName(Seed::SeedType::Respawn)];
  trial.badSeeds = count[Seed::TypeName(Seed::SeedType::Bad)];
  const grainfall::Level::Promise promise = level.Promised();
  auto expect = [&](const char* what, int placed, int wanted) {
    if (placed != wanted)
      trial.faults.push_back(std::string(what) + " " + std::to_string(placed) + " of " + std::to_string(wanted));
  };
  expect("bombs", count[Seed::TypeName(Seed::SeedType::Bomb)], promise.bombs);
  expect("lasers", count[Seed::TypeName(Seed::SeedType::Laser)], promise.lasers);
  expect("colours", count[Seed::TypeName(Seed::SeedType::Color)], promise.colours);
  if (promise.powerUp) {
    const char* type = Seed::TypeName(level.PowerUpSeedType());
    expect((std::string("power-up ") + type).c_str(), count[type], 1);
  }
  // The bad neighbours of bombs and lasers may pass a row's count; fewer bad seeds than asked
  // means some were lost.
  if (trial.badSeeds < promise.bad)
    trial.faults.push_back("bad " + std::to_string(trial.badSeeds) + " of " + std::to_string(promise.bad));
  const grainfall::LevelSettings& s = level.Settings();
  if (trial.badSeeds > s.badSeedsAmount)
    trial.faults.push_back("bad " + std::to_string(trial.badSeeds) + " over " + std::to_string(s.badSeedsAmount));
  if (trial.goodSeeds == 0) trial.faults.push_back("no good seed");
  trial.seeds = static_cast<int>(snapshot["seeds"].size());
  trial.timeFor3Stars = level.GetTimeFor3Stars();
  trial.timeFor2Stars = level.GetTimeFor2Stars();
}

/// Watches for the level's insect: it flies in as the level starts, or once the fruit's shell
/// has gone, and must be on the fruit within `kInsectWait` of that.
class InsectWatch {
 public:
  static constexpr double kInsectWait = 1.0;

  explicit InsectWatch(bool promised) : waiting_(promised) {}
  void Frame(const grainfall::Gameplay& gameplay, const grainfall::Level& level, LevelTrial& trial) {
    if (!waiting_ || gameplay.IsPaused() || level.HullPresent()) return;
    if (LevelSnapshot(level)["insect"]["present"].get<bool>()) {
      waiting_ = false;
    } else if ((waited_ += kFrame) > kInsectWait) {
      trial.faults.push_back("insect missing");
      waiting_ = false;
    }
  }

 private:
  bool waiting_;
  double waited_ = 0;
};

}  // namespace

LevelTrial LevelTrial::Run(const std::vector<grainfall::LevelEntry>& levels, int level, int second, double maxSeconds) {
  LevelTrial trial;
  engine::LogCapture log;
  trial.level = level;
  trial.second = second;
  engine::Engine& engine = engine::Engine::Get();
  engine.Reset();
  engine::Input::Reset();
  engine::Prefs::OpenInMemory();
  engine::Clock::FixSecond(second);
  engine.SetInputSampler([] { engine::Input::BeginFrame(); });
  grainfall::RegisterGameScenes(levels);
  grainfall::Gameplay::StartStraightIntoLevel(level);
  trial.result.level = level;
  trial.result.second = second;
  trial.result.timedOut = true;
  if (!engine.LoadSceneNow("Scene1")) return trial;

  grainfall::Autoplay::Options options;
  options.levelsToPlay = 1;
  options.maxLevelSeconds = maxSeconds;
  options.retryLostLevels = false;
  grainfall::Autoplay bot(options);
  bool inspected = false;
  InsectWatch insect(false);
  // A freeze halves game time, so the star clock may need twice as many frames; the arrival and
  // the final screen add a few seconds more.
  const int64_t frameLimit = static_cast<int64_t>((2 * maxSeconds + 20) / kFrame);
  for (int64_t frame = 0; frame < frameLimit && !bot.Done(); ++frame) {
    if (grainfall::Gameplay* g = grainfall::Gameplay::Instance(); g != nullptr && g->GetCurrentLevel() != nullptr) {
      if (!inspected) {
        InspectLayout(*g->GetCurrentLevel(), trial);
        insect = InsectWatch(g->GetCurrentLevel()->Promised().insect);
        inspected = true;
      }
      insect.Frame(*g, *g->GetCurrentLevel(), trial);
    }
    bot.BeforeFrame();
    if (!bot.Done()) engine.RunFrame(kFrame);
  }
  if (!bot.Results().empty()) trial.result = bot.Results().front();
  for (const auto& line : log.Lines())
    if (line.level == engine::LogLevel::Error) trial.faults.push_back("error: " + line.text);
  engine.Reset();
  engine::Input::Reset();
  engine::Clock::FixSecond(std::nullopt);
  engine::Prefs::Close();
  return trial;
}

std::string LevelTrial::Serialize() const {
  std::ostringstream out;
  out << level << '\t' << second << '\t' << seeds << '\t' << goodSeeds << '\t' << badSeeds << '\t' << timeFor3Stars << '\t'
      << timeFor2Stars << '\t' << result.won << '\t' << result.timedOut << '\t' << result.seconds << '\t'
      << result.stars << '\t' << result.strikes << '\t' << result.danger << '\t';
  for (size_t i = 0; i < faults.size(); ++i) {
    std::string text = faults[i];
    for (char& c : text)
      if (c == '\t' || c == '\n' || c == '|') c = ' ';
    out << (i ? "|" : "") << text;
  }
  return out.str();
}

std::optional<LevelTrial> LevelTrial::Parse(const std::string& line) {
  std::istringstream in(line);
  LevelTrial t;
  std::string faults;
  char tab = 0;
  if (!(in >> t.level >> t.second >> t.seeds >> t.goodSeeds >> t.badSeeds >> t.timeFor3Stars >> t.timeFor2Stars >>
        t.result.won >> t.result.timedOut >> t.result.seconds >> t.result.stars >> t.result.strikes >>
        t.result.danger))
    return std::nullopt;
  in.get(tab);
  std::getline(in, faults);
  for (size_t start = 0; start < faults.size();) {
    size_t end = faults.find('|', start);
    if (end == std::string::npos) end = faults.size();
    t.faults.push_back(faults.substr(start, end - start));
    start = end + 1;
  }
  t.result.level = t.level;
  t.result.second = t.second;
  return t;
}

}  // namespace levelcheck
