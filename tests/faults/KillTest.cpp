#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

#include "engine/TempDir.h"
#include "engine/core/Prefs.h"
#include "tests/faults/GameProcess.h"

namespace faulttest {
namespace {

/// What the game had saved, read from its data folder as the next start would read it.
struct Saved {
  int lastLevelUnlocked = 0;
  int coins = 0;
  std::string stars;
};
Saved ReadSaved(const std::filesystem::path& dir) {
  Saved s;
  EXPECT_TRUE(engine::Prefs::Open(dir)) << "the store in " << dir << " cannot be opened after the kill";
  s.lastLevelUnlocked = engine::Prefs::GetInt("lastLevelUnlocked", 0);
  s.coins = engine::Prefs::GetInt("coins", 0);
  s.stars = engine::Prefs::GetString("stars", "");
  engine::Prefs::Close();
  return s;
}
int StarsOf(const Saved& s, int level) {
  return static_cast<size_t>(level) < s.stars.size() ? s.stars[static_cast<size_t>(level)] - '0' : 0;
}

/// A level end the bot reported: it prints only after the game has saved the win.
struct Reported {
  int level = 0;  ///< zero-based
  int stars = 0;
  int coins = 0;
};
/// "autoplay: level 12 (second 7): won in 8.40 s, 3 stars, 15 coins, 9 taps".
std::optional<Reported> ParseWin(const std::string& line) {
  Reported r;
  if (std::sscanf(line.c_str(), "autoplay: level %d (second %*d): won in %*f s, %d star", &r.level, &r.stars) != 2)
    return std::nullopt;
  const size_t coins = line.find(", ", line.find(" star"));
  if (coins == std::string::npos || std::sscanf(line.c_str() + coins, ", %d coins", &r.coins) != 1) return std::nullopt;
  --r.level;
  return r;
}

void ExpectNothingLost(const Saved& saved, const std::vector<Reported>& wins, const char* when) {
  for (const Reported& w : wins) {
    EXPECT_GE(saved.lastLevelUnlocked, w.level + 1) << when << ": the unlock after level " << w.level + 1 << " was lost";
    EXPECT_GE(StarsOf(saved, w.level), w.stars) << when << ": the stars of level " << w.level + 1 << " were lost";
  }
  if (!wins.empty()) {
    EXPECT_GE(saved.coins, wins.back().coins) << when << ": coins were lost";
  }
}

struct KillCase {
  int levelEnds;  ///< level ends seen before the kill
  int delayMs;    ///< then this long before SIGKILL
};

class KillTest : public ::testing::TestWithParam<KillCase> {};

// The bot plays on and on; the game is killed without warning in the middle of play. Every win,
// coin and unlock it had reported is on disk, and the next start reads them all.
TEST_P(KillTest, AKillNeverLosesASavedWinCoinOrUnlock) {
  enginetest::TempDir data;
  std::vector<Reported> wins;
  int ends = 0;
  const Outcome run = RunGame(
      Launch::Of({"--headless", "--autoplay", "--autoplay-levels", "0", "--level", "0", "--clock-second", "7",
                  "--fresh-data", "--data-dir", data.Path().string()}),
      [&](const std::string& line) {
        if (line.rfind("autoplay: level", 0) != 0) return false;
        if (auto w = ParseWin(line)) wins.push_back(*w);
        if (++ends < GetParam().levelEnds) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(GetParam().delayMs));
        return true;
      });
  ASSERT_TRUE(run.killed) << "the game ended before the kill: " << run.err;
  ASSERT_EQ(run.signal, SIGKILL);
  ASSERT_EQ(static_cast<int>(wins.size()), GetParam().levelEnds) << run.out;
  ExpectNothingLost(ReadSaved(data.Path()), wins, "after the kill");

  const Outcome restart = RunGame(Launch::Of({"--headless", "--frames", "30", "--data-dir", data.Path().string()}));
  EXPECT_EQ(restart.exitCode, 0) << restart.err;
  EXPECT_EQ(restart.err.find("damaged"), std::string::npos) << restart.err;
  ExpectNothingLost(ReadSaved(data.Path()), wins, "after the restart");
}

// Kill moments spread over the first levels, from right after a win to well into the next one.
INSTANTIATE_TEST_SUITE_P(Moments, KillTest,
                         ::testing::Values(KillCase{1, 0}, KillCase{1, 7}, KillCase{2, 3}, KillCase{3, 16},
                                           KillCase{4, 1}, KillCase{5, 29}, KillCase{7, 11}, KillCase{9, 5}),
                         [](const ::testing::TestParamInfo<KillCase>& info) {
                           return "After" + std::to_string(info.param.levelEnds) + "Levels" +
                                  std::to_string(info.param.delayMs) + "ms";
                         });

}  // namespace
}  // namespace faulttest
