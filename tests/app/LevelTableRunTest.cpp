/*
 * Runs the real binary on level tables written to a temporary folder. A valid table must show up
 * in the running level's snapshot, and an invalid one must end the run with a message that points
 * at the bad entry and field.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/GrainfallProcess.h"
#include "engine/TempDir.h"

namespace {

// A designer's table in the format of data/levels.json, as the level data reader takes it.
nlohmann::json CornEntry(int seeds, int bad) {
  return {{"class", "Corn"},        {"seedsAmount", seeds},          {"badSeedsAmount", bad},
          {"bombsAmount", 0},       {"laserSeedsAmount", 0},         {"colorSeedsAmount", 0},
          {"radius", 1.2},          {"speed", 40},                   {"henSpeed", -40},
          {"insectPresent", false}, {"tutorialType", "TT_None"},     {"hasFog", false},
          {"gameplayChangingSeedType", "GCST_None"}, {"seedPrefab", "CornSeed"},  {"insectPrefab", "GoodInsect"},
          {"laserPrefab", "LaserBeam"},  {"laserPrefabBoom", "LaserBoom"}, {"middle", "corn/middle"},
          {"back", "corn/back"}};
}

TEST(LevelTableRun, ATableTakesThePlacesOfTheFirstLevels) {
  enginetest::TempDir folder;
  const auto table = folder / "trial.json";
  // The nested braces build an object whose "levels" key holds an array of both entries, in play
  // order.
  enginetest::WriteFile(table, nlohmann::json{{"levels", {CornEntry(9, 2), CornEntry(14, 5)}}}.dump());
  // The seed count tells the entries apart: 9 belongs to the first and 14 to the second, so
  // --level 1 must have picked the first.
  const std::string script =
      "until level.class == Corn 5\n"
      "expect level.fruitType == Corn\n"
      "expect level.goodSeedsOnStart == 9\n";
  const auto run = apptest::RunScript(script, folder / "data", {"--fresh-data", "--levels", table.string(), "--level", "1",
                                                                 "--clock-second", "3"});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

TEST(LevelTableRun, AnInvalidTableNamesTheLevelAndTheFieldAndTheGameDoesNotStart) {
  enginetest::TempDir folder;
  const auto table = folder / "trial.json";
  nlohmann::json broken = CornEntry(9, 2);
  // Only the second entry is broken, so the zero-based path /levels/1 in the message must come
  // from finding the right one.
  broken["bombsAmount"] = -3;
  enginetest::WriteFile(table, nlohmann::json{{"levels", {CornEntry(9, 2), broken}}}.dump());
  const auto run = apptest::RunScript("frames 1\n", folder / "data", {"--levels", table.string()});
  EXPECT_NE(run.exitCode, 0);
  const std::string all = run.out + run.err;
  EXPECT_NE(all.find("/levels/1"), std::string::npos) << all;
  EXPECT_NE(all.find("bombsAmount"), std::string::npos) << all;
}

}  // namespace
