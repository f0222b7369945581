#include <gtest/gtest.h>

#include <fstream>

#include "engine/TempDir.h"
#include "tests/faults/GameProcess.h"

namespace faulttest {
namespace {

namespace fs = std::filesystem;

// A Chinese table cut off mid-file: the game says which file and what it does instead, shows the
// English texts, and plays on.
TEST(StringTableFaultTest, ADamagedTableIsReportedAndTheGameSpeaksTheOtherLanguage) {
  enginetest::TempDir folder;
  const fs::path dataRoot = folder.Path() / "data";
  fs::copy(fs::path(GRAINFALL_SOURCE_DIR) / "data", dataRoot, fs::copy_options::recursive);
  std::ofstream(dataRoot / "strings" / "zh.json", std::ios::trunc) << "{\n  \"hud.level\": \"等级: {lev";
  const fs::path script = folder.Path() / "script.txt";
  std::ofstream(script) << "frames 30\nexpect startScreen.level == \"Level: 1\"\n";
  Launch launch;
  launch.env = {{"GRAINFALL_DATA_ROOT", dataRoot.string()}};
  launch.args = {"--headless", "--script", script.string(), "--data-dir", (folder.Path() / "prefs").string()};
  const Outcome run = RunGame(launch);
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(run.signal, 0);
  const std::string log = run.out + run.err;
  EXPECT_NE(log.find("data/strings/zh.json: invalid JSON"), std::string::npos) << log;
  EXPECT_NE(log.find("the game shows its English texts instead"), std::string::npos) << log;
}

}  // namespace
}  // namespace faulttest
