#include "tools/levelcheck/LevelTrial.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/input/Input.h"
#include "fruits/Corn.h"
#include "play/flow/GameScenes.h"
#include "play/flow/Gameplay.h"

namespace levelcheck {

using grainfall::Seed;

namespace {

constexpr double kFrame = 1.0 / 60.0;

bool IsSpecial(Seed::SeedType type) {
  return type != Seed::SeedType::Good && type != Seed::SeedType::Bad && type != Seed::SeedType::Respawn;
}

/// Colour places that a random bad draw turned bad (the layout lets bad win over colour). Every
/// special place of a cob has the same width and good and bad widths are random, so a bad seed
/// as wide as a special one (or as another bad one) was a special place.
int ColoursTurnedBad(grainfall::Corn& corn) {
  // On a ring of equal slices every place has the same width: the width tells nothing.
  if (corn.GetSizeRandomizationRange() <= 0) return 0;
  const std::vector<Seed*>& seeds = corn.GetAllSeeds();
  const std::vector<float>& widths = corn.GetAngleSizes();
  if (widths.size() != seeds.size()) return 0;
  std::vector<float> special, bad;
  for (size_t i = 0; i < seeds.size(); ++i) {
    if (IsSpecial(seeds[i]->GetSeedType())) special.push_back(widths[i]);
    if (seeds[i]->GetSeedType() == Seed::SeedType::Bad) bad.push_back(widths[i]);
  }
  if (special.empty())
    for (size_t i = 0; i < bad.size() && special.empty(); ++i)
      if (std::count(bad.begin(), bad.end(), bad[i]) > 1) special.push_back(bad[i]);
  if (special.empty()) return 0;
  return static_cast<int>(std::count(bad.begin(), bad.end(), special.front()));
}

/// Compares the laid-out ring with what the level's settings ask for.
void InspectLayout(grainfall::Level& level, LevelTrial& trial) {
  int bombs = 0, lasers = 0, colors = 0, changing = 0;
  for (const Seed* seed : level.GetAllSeeds()) {
    switch (seed->GetSeedType()) {
      case Seed::SeedType::Good:
      case Seed::SeedType::Respawn: ++trial.goodSeeds; break;  // a drupelet that grows back is good too
      case Seed::SeedType::Bad: ++trial.badSeeds; break;
      case Seed::SeedType::Bomb: ++bombs; break;
      case Seed::SeedType::Laser: ++lasers; break;
      case Seed::SeedType::Color: ++colors; break;
      case Seed::SeedType::UFO:
      case Seed::SeedType::Freeze:
      case Seed::SeedType::Fire: ++changing; break;
    }
  }
  const grainfall::LevelSettings& s = level.Settings();
  auto expect = [&](const char* what, int placed, int wanted) {
    if (placed < wanted)
      trial.faults.push_back(std::string(what) + " " + std::to_string(placed) + " of " + std::to_string(wanted));
  };
  expect("bombs", bombs, s.bombsAmount);
  if (auto* corn = dynamic_cast<grainfall::Corn*>(&level)) {
    trial.coloursTurnedBad = ColoursTurnedBad(*corn);
    expect("lasers", lasers, corn->GetCornSettings().laserSeedsAmount);
    // A colour place that a bad draw took was placed: only the spacing test loses colours.
    expect("colours", colors + trial.coloursTurnedBad, corn->GetCornSettings().colorSeedsAmount);
  }
  expect("power-up", changing, s.gameplayChangingSeedType == grainfall::LevelSettings::GCST_None ? 0 : 1);
  // A colour place turned bad is one of the target's bad seeds.
  if (trial.badSeeds > s.badSeedsAmount)
    trial.faults.push_back("bad " + std::to_string(trial.badSeeds) + " over " + std::to_string(s.badSeedsAmount));
  if (trial.goodSeeds == 0) trial.faults.push_back("no good seed");
  trial.seeds = static_cast<int>(level.GetAllSeeds().size());
  trial.timeFor3Stars = level.GetTimeFor3Stars();
  trial.timeFor2Stars = level.GetTimeFor2Stars();
}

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
  // A freeze halves game time, so the star clock may need twice as many frames; the arrival and
  // the final screen add a few seconds more.
  const int64_t frameLimit = static_cast<int64_t>((2 * maxSeconds + 20) / kFrame);
  for (int64_t frame = 0; frame < frameLimit && !bot.Done(); ++frame) {
    if (!inspected)
      if (grainfall::Gameplay* g = grainfall::Gameplay::Instance(); g != nullptr && g->GetCurrentLevel() != nullptr) {
        InspectLayout(*g->GetCurrentLevel(), trial);
        inspected = true;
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
      << result.stars << '\t' << result.strikes << '\t' << result.danger << '\t' << coloursTurnedBad << '\t';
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
        t.result.danger >> t.coloursTurnedBad))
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
