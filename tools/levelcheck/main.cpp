// levelcheck: lays out every level in every wall-clock second, reports layout faults, lets the
// bot play each one headless and prints how it went. See README.md ("Level checker").
#include <CLI/CLI.hpp>

#include <charconv>
#include <fstream>
#include <iostream>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "play/flow/GameScenes.h"
#include "play/level/LevelCatalog.h"
#include "tools/levelcheck/LevelTable.h"
#include "tools/levelcheck/TrialPool.h"

namespace {

/// "1-20,40,60-62" within [low, high] → the numbers in order; false on anything else.
bool ParseList(const std::string& text, int low, int high, std::vector<int>& out) {
  // The number must fill the whole part: "12" passes, while "12x", an empty part or an overflowing
  // value fails.
  auto whole = [](std::string_view part, int& value) {
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    return !part.empty() && ec == std::errc() && end == part.data() + part.size();
  };
  std::string_view rest(text);
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    // Without a comma, `comma` is npos and substr takes all that is left.
    const std::string_view item = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    const size_t dash = item.find('-');
    int a = 0, b = 0;
    if (!whole(item.substr(0, dash), a)) return false;
    // A single number is a range of one: "40" gives a = b = 40, "60-62" gives 60, 61 and 62.
    b = a;
    if (dash != std::string_view::npos && !whole(item.substr(dash + 1), b)) return false;
    // Checking a >= low, b <= high and a <= b is enough to keep every number between them in
    // range. A reversed range such as "9-3" is refused, not swapped.
    if (a < low || b > high || a > b) return false;
    for (int v = a; v <= b; ++v) out.push_back(v);
  }
  return !out.empty();
}

}  // namespace

// Exits with 2 when a list or a level table is unusable, 1 when the check fails and 0 when it
// passes; CLI11 picks the code when it ends the run during parsing.
int main(int argc, char** argv) {
  // The game keeps objects across scene loads; they must go before the process's statics do.
  struct EngineReset {
    // Declared before the other locals, so it runs after they are destroyed, on every return from
    // main. Forked workers leave through _exit and never get here.
    ~EngineReset() { engine::Engine::Get().Reset(); }
  } engineReset;
  CLI::App cli{"levelcheck: every level laid out in every clock second and played by the bot"};
  std::string levelsText, secondsText = "0-59", levelsFile;
  // hardware_concurrency may answer 0 when the count is unknown, hence the floor of 1.
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  double maxSeconds = 300;
  bool requireStars = false;
  std::string rawPath;
  cli.add_option("--levels", levelsText, "Levels as shown in the game, e.g. 1-20,40 (default: all)");
  cli.add_option("--levels-file", levelsFile,
                 "Level table in the format of data/levels.json whose levels take the places 1 to N (default levels 1-N)")
      ->type_name("FILE")
      ->check(CLI::ExistingFile);
  cli.add_option("--seconds", secondsText, "Wall-clock seconds to lay out in, e.g. 0,7,30 (default 0-59)");
  cli.add_option("--jobs", jobs, "Worker processes (default: one per CPU)")->check(CLI::Range(1, 256));
  cli.add_option("--max-seconds", maxSeconds, "Star-clock seconds after which the bot gives a level up")
      ->check(CLI::Range(1.0, 100000.0));
  cli.add_flag("--require-stars", requireStars, "Fail also when 2 stars are missed or 3 stars are rare");
  cli.add_option("--raw", rawPath, "Also write every trial as one tab-separated line to this file")->type_name("FILE");
  // Returns from main on --help or a bad option, before any level is touched.
  CLI11_PARSE(cli, argc, argv);

  grainfall::RegisterGameScenes(std::vector<grainfall::LevelEntry>{});  // the classes the level data names
  // Has to come before Load() below, which takes no path of its own.
  grainfall::LevelCatalog::UseTable(levelsFile);
  int tableLevels = grainfall::LevelCatalog::kLevelCount;
  if (!levelsFile.empty()) {
    const auto table = grainfall::LevelCatalog::LoadTable(levelsFile);
    if (!table) return 2;
    tableLevels = static_cast<int>(table->size());
  }
  // A table of 12 levels gives "1-12". An empty one gives "1-0", which ParseList refuses as a
  // reversed range.
  if (levelsText.empty()) levelsText = "1-" + std::to_string(tableLevels);
  std::vector<int> levels, seconds;
  if (!ParseList(levelsText, 1, grainfall::LevelCatalog::kLevelCount, levels)) {
    std::cerr << "levelcheck: --levels \"" << levelsText << "\" is not a list of levels 1-260 such as 1-20,40\n";
    return 2;
  }
  if (!ParseList(secondsText, 0, 59, seconds)) {
    std::cerr << "levelcheck: --seconds \"" << secondsText << "\" is not a list of seconds 0-59 such as 0,7,30\n";
    return 2;
  }
  const auto catalog = grainfall::LevelCatalog::Load();
  if (!catalog) return 2;
  engine::Log::SetQuiet(true);  // errors during a trial are reported as its faults

  // Levels count from 1 on the command line and from 0 in the jobs: level 20 travels as 19. Two
  // levels over the default 60 seconds make 120 jobs.
  std::vector<levelcheck::TrialPool::Job> work;
  for (int level : levels)
    for (int second : seconds) work.emplace_back(level - 1, second);
  // The runner may execute in a forked child, which sees the catalog as it was at the fork; only
  // the returned trial reaches the parent, so other changes the runner makes are lost there.
  const auto trials = levelcheck::TrialPool::Run(work, jobs, [&](const levelcheck::TrialPool::Job& job) {
    return levelcheck::LevelTrial::Run(*catalog, job.first, job.second, maxSeconds);
  });
  if (!rawPath.empty()) {
    std::ofstream raw(rawPath);
    raw << "# level\tsecond\tseeds\tgood\tbad\tt3\tt2\twon\ttimedOut\tseconds\tstars\ttaps\tdanger\tfaults\n";
    for (const auto& t : trials) raw << t.Serialize() << '\n';
    // A failed open or write leaves the stream in a failed state, so one test at the end covers
    // them all. It only warns and leaves the exit code alone.
    if (!raw) std::cerr << "levelcheck: cannot write " << rawPath << '\n';
  }
  levelcheck::LevelTable table;
  for (const auto& t : trials) table.Add(t);
  // Goes over the requested levels rather than the trials, so a level whose trials were all lost
  // is still named to the table.
  for (int level : levels) table.SetFruit(level - 1, (*catalog)[static_cast<size_t>(level - 1)].className);
  table.Print(std::cout);
  const auto verdict = table.Judge();
  // One trial is expected per job, so a shortfall means results were lost, and that alone fails
  // the run.
  const bool missing = trials.size() != work.size();
  if (missing) std::cout << "levelcheck: " << work.size() - trials.size() << " trials did not report\n";
  // Star misses count only with --require-stars; faulty, lost or missing levels fail the run
  // either way.
  const bool starsFail = requireStars && (verdict.twoStarMisses > 0 || verdict.threeStarMisses > 0);
  return verdict.faultyLevels > 0 || verdict.lostLevels > 0 || missing || starsFail ? 1 : 0;
}
