#include <gtest/gtest.h>

#include <fstream>

#include "engine/TempDir.h"
#include "engine/core/Prefs.h"
#include "tests/faults/GameProcess.h"

namespace faulttest {
namespace {

namespace fs = std::filesystem;

/// Every headless case lets the bot play level 1 once: the game must carry on and win it.
std::vector<std::string> PlayOneLevel(const fs::path& dataDir, int level = 0) {
  return {"--headless", "--autoplay", "--level", std::to_string(level), "--clock-second", "7", "--data-dir",
          dataDir.string()};
}

/// Plays one level in a fresh folder, so the folder holds a store with a win.
void MakeStoreWithAWin(const fs::path& dataDir) {
  const Outcome first = RunGame(Launch::Of(PlayOneLevel(dataDir)));
  ASSERT_EQ(first.exitCode, 0) << first.err;
}

struct HostileCase {
  const char* name;
  /// Prepares the folder (and the launch) for the fault.
  std::function<void(const fs::path& folder, Launch& launch)> prepare;
  const char* expectedLine;  ///< the one clear log line
  const char* level;         ///< its level: "[error]" or "[warning]"
  bool playsALevel = true;   ///< headless with the bot (false: a short windowed run)
};

class HostileEnvironmentTest : public ::testing::TestWithParam<HostileCase> {};

// Each fault is told in one clear log line, and the game carries on: the bot still wins.
TEST_P(HostileEnvironmentTest, OneClearLineAndTheGameCarriesOn) {
  enginetest::TempDir folder;
  Launch launch;
  GetParam().prepare(folder.Path(), launch);
  const Outcome run = RunGame(launch);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.signal, 0) << run.err;
  EXPECT_NE(run.err.find(std::string(GetParam().level) + " " + GetParam().expectedLine), std::string::npos) << run.err;
  EXPECT_EQ(CountLines(run.err, "[error]"), std::string(GetParam().level) == "[error]" ? 1 : 0) << run.err;
  if (GetParam().playsALevel) {
    EXPECT_NE(run.out.find("(second 7): won"), std::string::npos) << run.out;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, HostileEnvironmentTest,
    ::testing::Values(
        // As root no permission stops a write: a file where the folder should be does.
        HostileCase{"DataFolderIsAFile",
                    [](const fs::path& folder, Launch& launch) {
                      const fs::path file = folder / "not-a-folder";
                      std::ofstream(file) << "x";
                      launch.args = PlayOneLevel(file);
                    },
                    "cannot create the data folder", "[error]"},
        HostileCase{"FullDisk",
                    [](const fs::path& folder, Launch& launch) {
                      MakeStoreWithAWin(folder);
                      launch.args = PlayOneLevel(folder, 1);
                      launch.fileSizeLimit = 8 * 1024;  // no file may grow past 8 KiB
                    },
                    "prefs: cannot write the preference store", "[error]"},
        HostileCase{"CorruptStore",
                    [](const fs::path& folder, Launch& launch) {
                      std::ofstream(folder / "prefs.sqlite") << std::string(5000, '\x5a');
                      launch.args = PlayOneLevel(folder);
                    },
                    "prefs: preference store", "[error]"},
        HostileCase{"MissingFont",
                    [](const fs::path& folder, Launch& launch) {
                      std::ofstream(folder / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
                      launch.env = {{"FONTCONFIG_FILE", (folder / "fonts.conf").string()}};
                      launch.args = PlayOneLevel(folder / "data");
                    },
                    "no CJK font found", "[error]"},
        // Headless runs are silent by design: the device is looked for in a (hidden) window.
        HostileCase{"MissingAudioDevice",
                    [](const fs::path& folder, Launch& launch) {
                      launch.env = {{"ALSOFT_DRIVERS", "no-such-driver"}, {"SDL_VIDEODRIVER", "offscreen"}};
                      launch.args = {"--frames", "30", "--data-dir", (folder / "data").string()};
                    },
                    "no audio device", "[warning]", false}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

// A full disk changes nothing that was saved: the store still holds the earlier win.
TEST(FullDiskTest, TheSavedProgressStaysAsItWas) {
  enginetest::TempDir folder;
  MakeStoreWithAWin(folder.Path());
  Launch launch;
  launch.args = PlayOneLevel(folder.Path(), 1);
  launch.fileSizeLimit = 8 * 1024;
  const Outcome run = RunGame(launch);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  ASSERT_TRUE(engine::Prefs::Open(folder.Path()));
  EXPECT_EQ(engine::Prefs::GetInt("lastLevelUnlocked", 0), 1) << "the win of level 2 could not be saved";
  EXPECT_GE(engine::Prefs::GetString("stars", "0").front(), '1') << "the win of level 1 is gone";
  engine::Prefs::Close();
}

// The damaged store is set aside, never overwritten.
TEST(CorruptStoreTest, TheDamagedStoreIsKeptBesideTheFreshOne) {
  enginetest::TempDir folder;
  const std::string garbage(5000, '\x5a');
  std::ofstream(folder.Path() / "prefs.sqlite") << garbage;
  const Outcome run = RunGame(Launch::Of(PlayOneLevel(folder.Path())));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  int kept = 0;
  for (const auto& entry : fs::directory_iterator(folder.Path()))
    if (entry.path().filename().string().rfind("prefs.sqlite.damaged", 0) == 0) {
      std::ifstream in(entry.path(), std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
      ++kept;
    }
  EXPECT_EQ(kept, 1);
}

// Level data of the wrong type is refused as a whole: the game does not start, and says which
// level and field are wrong.
TEST(BadLevelDataTest, TheGameRefusesToStartAndNamesTheField) {
  enginetest::TempDir folder;
  const fs::path dataRoot = folder.Path() / "data";
  fs::copy(fs::path(GRAINFALL_SOURCE_DIR) / "data", dataRoot, fs::copy_options::recursive);
  std::ifstream in(dataRoot / "levels.json");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  in.close();
  // The sixth level's ring size becomes a word.
  size_t at = 0;
  for (int level = 0; level <= 5; ++level) at = text.find("\"seedsAmount\": ", at + 1);
  ASSERT_NE(at, std::string::npos);
  const size_t value = at + std::string("\"seedsAmount\": ").size();
  text.replace(value, text.find(',', value) - value, "\"ten\"");
  std::ofstream(dataRoot / "levels.json") << text;

  Launch launch;
  launch.env = {{"GRAINFALL_DATA_ROOT", dataRoot.string()}};
  launch.args = PlayOneLevel(folder.Path() / "prefs");
  const Outcome run = RunGame(launch);
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_EQ(run.signal, 0);
  EXPECT_NE(run.err.find("/levels/5/seedsAmount must be an integer"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("refusing to start"), std::string::npos) << run.err;
  EXPECT_EQ(run.out.find("autoplay: level"), std::string::npos) << "a level was played on bad data";
}

}  // namespace
}  // namespace faulttest
