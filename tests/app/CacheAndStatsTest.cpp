// The cache of music and baked looks between runs, and the --stats figures, through the real
// binary on the offscreen video driver.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/AppOptions.h"
#include "app/GrainfallProcess.h"

namespace {

using apptest::RunGrainfall;

// Searches at every depth, since the callers know only how a file's name begins and not which
// subfolder holds it. The error code keeps a folder that cannot be opened from throwing: the list
// comes back empty and the caller's check on it fails instead.
std::vector<std::filesystem::path> CacheFilesNamed(const std::filesystem::path& cache, const std::string& prefix) {
  std::vector<std::filesystem::path> found;
  std::error_code ec;
  for (const auto& e : std::filesystem::recursive_directory_iterator(cache, ec))
    if (e.is_regular_file() && e.path().filename().string().starts_with(prefix)) found.push_back(e.path());
  return found;
}

TEST(DiskCacheRun, AWindowKeepsMusicAndLooksAndADamagedFileIsMadeAgain) {
  enginetest::TempDir data, cache;
  const std::vector<std::string> args = {"--frames", "2", "--data-dir", data.Path().string(), "--cache-dir",
                                         cache.Path().string()};
  // Fills the empty cache. The second run below gets the same arguments, so it meets the files
  // this one stored.
  apptest::RunResult first = RunGrainfall(args);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const std::vector<std::filesystem::path> music = CacheFilesNamed(cache.Path(), "sound-music");
  // An ASSERT, because music.front() is used below and must not be called on an empty vector.
  ASSERT_EQ(music.size(), 1u) << "the bright music is kept";
  EXPECT_FALSE(CacheFilesNamed(cache.Path(), "look-screens.background").empty()) << "and the looks of the first screen";
  EXPECT_EQ(CacheFilesNamed(cache.Path(), "levels-index").size(), 1u) << "and the index of the checked level table";

  // The size has to be read before the cut: it gives the length to cut to and the figure that the
  // remade file must reach again.
  const uintmax_t whole = std::filesystem::file_size(music.front());
  std::filesystem::resize_file(music.front(), whole / 2);  // as a start killed mid-write would leave it, were it renamed
  apptest::RunResult second = RunGrainfall(args);
  EXPECT_EQ(second.exitCode, 0) << second.err;
  // The log line shows that the second run noticed the damage, while the size check below shows
  // that it also repaired it. The exit code alone would show neither.
  EXPECT_NE(second.err.find("making it again"), std::string::npos) << second.err;
  EXPECT_EQ(std::filesystem::file_size(music.front()), whole) << "made again, whole";
}

TEST(DiskCacheRun, HeadlessRunsAndNoCacheKeepNothing) {
  enginetest::TempDir data, cache;
  // The child process inherits this variable through fork, so a cache kept by default would land
  // in this temporary folder, where the last check can see it.
  setenv("XDG_CACHE_HOME", cache.Path().string().c_str(), 1);
  // GRAINFALL_CACHE is removed for the child, because a value of "off" from the surroundings would
  // also leave the folder empty and hide what --headless and --no-cache do themselves.
  apptest::RunResult headless = RunGrainfall({"--headless", "--frames", "2", "--data-dir", data.Path().string()},
                                             {"GRAINFALL_CACHE"});
  EXPECT_EQ(headless.exitCode, 0) << headless.err;
  apptest::RunResult windowed = RunGrainfall({"--frames", "2", "--no-cache", "--data-dir", data.Path().string()},
                                             {"GRAINFALL_CACHE"});
  EXPECT_EQ(windowed.exitCode, 0) << windowed.err;
  unsetenv("XDG_CACHE_HOME");
  // Even an empty subfolder would fail this, so neither run may so much as create its cache
  // directory.
  EXPECT_TRUE(std::filesystem::is_empty(cache.Path()));
}

TEST(DiskCacheRun, TheCacheFolderFollowsXdgAndTheTestSwitch) {
  setenv("XDG_CACHE_HOME", "/somewhere/cache", 1);
  unsetenv("GRAINFALL_CACHE");
  const char* windowArgs[] = {"grainfall"};
  EXPECT_EQ(app::AppOptionsParser::Parse(1, windowArgs).options.cacheDir, std::filesystem::path("/somewhere/cache/grainfall"));
  // The same XDG folder is still set, so it is --headless that leaves the option empty here. The
  // next case shows that an explicit --cache-dir wins over that.
  const char* headlessArgs[] = {"grainfall", "--headless", "--frames", "1"};
  EXPECT_FALSE(app::AppOptionsParser::Parse(4, headlessArgs).options.cacheDir.has_value());
  const char* chosenArgs[] = {"grainfall", "--headless", "--frames", "1", "--cache-dir", "/tmp/c"};
  EXPECT_EQ(app::AppOptionsParser::Parse(6, chosenArgs).options.cacheDir, std::filesystem::path("/tmp/c"));
  // The same arguments gave a folder above, so only this variable can account for the missing one.
  setenv("GRAINFALL_CACHE", "off", 1);
  EXPECT_FALSE(app::AppOptionsParser::Parse(1, windowArgs).options.cacheDir.has_value());
  unsetenv("XDG_CACHE_HOME");
}

TEST(StatsOption, PrintsFramesAndFrameTimesAtExit) {
  enginetest::TempDir data;
  apptest::RunResult r = RunGrainfall({"--headless", "--frames", "30", "--stats", "--data-dir", data.Path().string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The text is checked in pieces because the figures between them change from run to run.
  for (const char* part : {"stats: 30 frames, frame time median ", " ms, 99th percentile ", " ms, slowest ", " ms (frame "})
    EXPECT_NE(r.out.find(part), std::string::npos) << part << " in " << r.out;
  EXPECT_NE(r.err.find("stats: 30 frames"), std::string::npos) << "and in the log";
  apptest::RunResult quiet = RunGrainfall({"--headless", "--frames", "3", "--data-dir", data.Path().string()});
  EXPECT_EQ(quiet.out.find("stats:"), std::string::npos);
}

}  // namespace
