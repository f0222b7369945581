/*
 * Plays ten levels in one run of the real game, then opens the store that run left behind and
 * compares its unlocks and stars with ten wins.
 */
#include <gtest/gtest.h>

#include "engine/TempDir.h"
#include "engine/core/Prefs.h"
#include "tests/faults/GameProcess.h"

namespace faulttest {
namespace {

// Ten shipped levels in one headless run: all won, all saved (the long form plays all 260).
TEST(SoakTest, TheBotPlaysTenLevelsInOneRunAndEverythingIsSaved) {
  enginetest::TempDir data;
  const Outcome run = RunGame(Launch::Of({"--headless", "--autoplay", "--autoplay-levels", "10", "--level", "0",
                                "--clock-second", "7", "--fresh-data", "--data-dir", data.Path().string()}));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // CountLines matches only at the start of a line, so the closing "autoplay: 10 level ends" line
  // is not counted here.
  EXPECT_EQ(CountLines(run.out, "autoplay: level"), 10) << run.out;
  EXPECT_NE(run.out.find("autoplay: 10 level ends, 10 won"), std::string::npos) << run.out;
  EXPECT_EQ(CountLines(run.err, "[error]"), 0) << run.err;
  ASSERT_TRUE(engine::Prefs::Open(data.Path()));
  // Levels count from zero: winning 0 to 9 unlocks 10.
  EXPECT_EQ(engine::Prefs::GetInt("lastLevelUnlocked", 0), 10);
  const std::string stars = engine::Prefs::GetString("stars", "");
  engine::Prefs::Close();
  ASSERT_GE(stars.size(), 10u);
  for (size_t level = 0; level < 10; ++level) EXPECT_GE(stars[level], '1') << "level " << level + 1;
}

}  // namespace
}  // namespace faulttest
