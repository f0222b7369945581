#include <gtest/gtest.h>

#include <fstream>

#include "engine/TempDir.h"
#include "tests/faults/GameProcess.h"

namespace faulttest {
namespace {

namespace fs = std::filesystem;

/// A copy of the game's data folder whose football tasks are broken by `breakIt`.
fs::path DataWithBrokenFootball(const enginetest::TempDir& folder, const std::string& from, const std::string& to) {
  const fs::path dataRoot = folder.Path() / "data";
  fs::copy(fs::path(GRAINFALL_SOURCE_DIR) / "data", dataRoot, fs::copy_options::recursive);
  std::ifstream in(dataRoot / "football.json");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  in.close();
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  std::ofstream(dataRoot / "football.json") << text;
  return dataRoot;
}

// Wrong football tasks leave the football mode out, say why, and the rest of the game plays on.
TEST(FootballDataFaultTest, WrongTasksLeaveTheModeOutAndTheGamePlaysOn) {
  enginetest::TempDir folder;
  Launch launch;
  launch.env = {{"GRAINFALL_DATA_ROOT", DataWithBrokenFootball(folder, "\"stake\": 5", "\"stake\": \"five\"").string()}};
  launch.args = {"--headless", "--autoplay", "--level", "0", "--clock-second", "7", "--data-dir",
                 (folder.Path() / "prefs").string()};
  const Outcome run = RunGame(launch);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.signal, 0);
  EXPECT_NE(run.err.find("/balances/0/stake must be an integer"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("the football mode is left out"), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("(second 7): won"), std::string::npos) << run.out;
}

// Asked to start in a football scene that was left out, the game says so and starts as usual.
TEST(FootballDataFaultTest, StartingInALeftOutFootballSceneStartsTheMainScene) {
  enginetest::TempDir folder;
  Launch launch;
  launch.env = {{"GRAINFALL_DATA_ROOT", DataWithBrokenFootball(folder, "\"kicks\": [", "\"kicks\": {").string()}};
  launch.args = {"--headless", "--scene", "Football", "--frames", "30", "--data-dir", (folder.Path() / "prefs").string()};
  const Outcome run = RunGame(launch);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.signal, 0);
  EXPECT_NE(run.err.find("football.json"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("starting in scene \"Scene1\""), std::string::npos) << run.err;
}

}  // namespace
}  // namespace faulttest
