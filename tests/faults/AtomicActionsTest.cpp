#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "engine/TempDir.h"
#include "engine/core/Prefs.h"
#include "tests/faults/GameProcess.h"

namespace faulttest {
namespace {

namespace fs = std::filesystem;
using engine::Prefs;

/// One action made of several saved changes, played by a script, and the rule that the store
/// must keep whenever the game is killed: the state before the action or the state after it.
struct ActionCase {
  const char* name;
  std::vector<std::string> options;
  const char* script;
  /// Checks the store of a killed run (Prefs is open on it); `sync` names the kill.
  std::function<void(int sync)> holdsBeforeOrAfter;
};
void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

/// The sanitizer's runtime may not come first when the sync killer is preloaded: let it be.
std::string SanitizerOptions() {
  const char* given = std::getenv("ASAN_OPTIONS");
  const std::string options = given != nullptr ? given : "";
  return options + (options.empty() ? "" : ":") + "verify_asan_link_order=0";
}

int SyncsOfAWholeRun(const fs::path& folder, const ActionCase& action, const fs::path& script) {
  const fs::path countFile = folder / "syncs.txt";
  Launch launch;
  launch.args = action.options;
  for (const char* a : {"--headless", "--clock-second", "7", "--script"}) launch.args.emplace_back(a);
  launch.args.push_back(script.string());
  launch.args.push_back("--data-dir");
  launch.args.push_back((folder / "whole").string());
  launch.env = {{"LD_PRELOAD", GRAINFALL_SYNC_KILL},
                {"GRAINFALL_SYNC_COUNT_FILE", countFile.string()},
                {"ASAN_OPTIONS", SanitizerOptions()}};
  const Outcome run = RunGame(launch);
  EXPECT_EQ(run.exitCode, 0) << "the action's script fails without a kill: " << run.err;
  std::ifstream in(countFile);
  int syncs = 0;
  in >> syncs;
  return syncs;
}

class AtomicActionTest : public ::testing::TestWithParam<ActionCase> {};

// The game is killed at each disk sync of a run in turn, so at each of the action's saves; every
// time, the next start finds the action either not begun or done, never half saved.
TEST_P(AtomicActionTest, AKillAtAnySaveLeavesTheActionWholeOrUndone) {
  const ActionCase& action = GetParam();
  enginetest::TempDir folder;
  const fs::path script = folder / "action.txt";
  std::ofstream(script) << action.script;
  const int syncs = SyncsOfAWholeRun(folder.Path(), action, script);
  ASSERT_GT(syncs, 3) << "the run saved nothing";
  for (int sync = 1; sync <= syncs; ++sync) {
    const fs::path data = folder / ("kill-" + std::to_string(sync));
    Launch launch;
    launch.args = action.options;
    for (const char* a : {"--headless", "--clock-second", "7", "--script"}) launch.args.emplace_back(a);
    launch.args.push_back(script.string());
    launch.args.push_back("--data-dir");
    launch.args.push_back(data.string());
    launch.env = {{"LD_PRELOAD", GRAINFALL_SYNC_KILL},
                  {"GRAINFALL_KILL_AT_SYNC", std::to_string(sync)},
                  {"ASAN_OPTIONS", SanitizerOptions()}};
    const Outcome run = RunGame(launch);
    ASSERT_EQ(run.signal, SIGKILL) << "sync " << sync << " of " << syncs << " was not reached: " << run.err;
    ASSERT_TRUE(Prefs::Open(data)) << "sync " << sync << ": the store cannot be opened after the kill";
    action.holdsBeforeOrAfter(sync);
    Prefs::Close();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Actions, AtomicActionTest,
    ::testing::Values(
        ActionCase{"Win",
                   {"--level", "0"},
                   "autoplay 8\nexpect prefs.lastLevelUnlocked == 1\n",
                   [](int sync) {
                     const bool starred = Prefs::GetString("stars", "0").front() > '0';
                     const bool unlocked = Prefs::GetInt("lastLevelUnlocked", 0) >= 1;
                     EXPECT_EQ(starred, unlocked) << "sync " << sync << ": the stars and the unlock are saved apart";
                   }},
        ActionCase{"SkinPurchase",
                   {},
                   "set-pref coins int 1000\nuntil screens.startScreen == true 5\nwait 0.5\n"
                   "press StartScreen.OpenSkins\nwait 1\npress Skins.Skin5\nwait 1\n"
                   "expect prefs.skinUnlocked5 == 1\n",
                   [](int sync) {
                     const int coins = Prefs::GetInt("coins", 1000);
                     const bool owned = Prefs::GetInt("skinUnlocked5", 0) == 1;
                     EXPECT_EQ(owned, coins < 1000) << "sync " << sync << ": coins " << coins << ", skin owned " << owned;
                     if (owned) {
                       EXPECT_EQ(Prefs::GetInt("currentSkin", 0), 5) << "sync " << sync;
                     }
                   }},
        ActionCase{"DailyBonusClaim",
                   {},
                   "server-time 1700000000\nuntil screens.startScreen == true 5\nwait 0.5\n"
                   "press StartScreen.OpenDailyBonus\nuntil dailyBonus.phase == eating 10\n"
                   "repeat 10\n  tap 540 1100\n  frames 3\nend\nuntil dailyBonus.phase == collect 10\n"
                   "press DailyBonus.GetClicked\nwait 1\nexpect prefs.coins == 10\n",
                   [](int sync) {
                     const bool paid = Prefs::GetInt("coins", 0) == 10;
                     const bool claimed = Prefs::GetInt("lastTimeRewardedDB", 0) >= 1700000000;
                     EXPECT_EQ(paid, claimed) << "sync " << sync << ": the claim and its coins are saved apart";
                   }}),
    [](const ::testing::TestParamInfo<ActionCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace faulttest
