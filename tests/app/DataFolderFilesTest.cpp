// Files the game writes for the player land in the data folder, wherever the game was started.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GrainfallProcess.h"

namespace {

TEST(DataFolderFiles, StoreScreenshotsGoToTheDataFolderNotTheWorkingDirectory) {
  enginetest::TempDir data;
  const std::filesystem::path workingDirectory = std::filesystem::current_path();
  // A screenshot left here earlier would look like one written by this run, so the check on the
  // working directory is made only when there was none before.
  const bool strayBefore = std::filesystem::exists(workingDirectory / "iPhonePlus_1.png");
  apptest::RunResult r = apptest::RunScript("frames 5\nkey C\nframes 10\n", data.Path(), {"--fresh-data"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(data / "iPhonePlus_1.png")) << r.err;
  EXPECT_TRUE(std::filesystem::exists(data / "iPadPro_1.png")) << r.err;
  if (!strayBefore) {
    EXPECT_FALSE(std::filesystem::exists(workingDirectory / "iPhonePlus_1.png"));
    // Clears up after a failed check. A file left behind would set strayBefore on the next run and
    // so switch the check off.
    std::filesystem::remove(workingDirectory / "iPhonePlus_1.png");
    std::filesystem::remove(workingDirectory / "iPadPro_1.png");
  }
}

}  // namespace
