/*
 * Stores bytes under a name and a number and expects them back only when both match and the file
 * on disk is intact. The folder in use is state shared by the whole process, so the fixture points
 * the cache at a fresh folder before a test and turns it off afterwards; tests without the fixture
 * do both themselves. Damage is done straight to the single file found in that folder, and the
 * captured log then shows which reason the cache gave for refusing it.
 */
#include "engine/core/DiskCache.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/TempDir.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The bytes run 3, 10, 17 and so on, modulo 256. As 7 is odd, the pattern repeats only after 256
// bytes, so shifted or swapped content does not pass for the original.
std::vector<uint8_t> CachePayload(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
  return bytes;
}

/// The cache on a fresh folder for one test, off again afterwards.
class DiskCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { DiskCache::Use(folder.Path()); }
  void TearDown() override { DiskCache::Use(std::nullopt); }

  // Answers an empty path for no file as well as for several, so a non-empty answer proves that
  // exactly one regular file lies at any depth of the folder.
  std::filesystem::path OnlyFile() const {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder.Path()))
      if (e.is_regular_file()) files.push_back(e.path());
    return files.size() == 1 ? files.front() : std::filesystem::path();
  }

  enginetest::TempDir folder;
};

TEST_F(DiskCacheTest, GivesBackWhatWasStoredUnderTheSameNameAndKey) {
  const std::vector<uint8_t> bytes = CachePayload(10001);
  ASSERT_TRUE(DiskCache::Store("look-corn/back@938x938", 42, bytes));
  EXPECT_EQ(DiskCache::Load("look-corn/back@938x938", 42), bytes);
  // The two names differ only in slash and underscore, so they would collide if the slash were
  // simply replaced to make a file name.
  EXPECT_FALSE(DiskCache::Load("look-corn_back@938x938", 42).has_value()) << "names that look alike stay apart";
  EXPECT_FALSE(DiskCache::Load("nothing", 42).has_value());
  // An empty payload is still a hit: Load answers a value holding zero bytes, which differs from
  // the missing value of a name never stored.
  ASSERT_TRUE(DiskCache::Store("empty", 1, {}));
  EXPECT_EQ(DiskCache::Load("empty", 1), std::vector<uint8_t>{});
}

TEST_F(DiskCacheTest, ADamagedOrOutdatedFileIsReportedRemovedAndMadeAgain) {
  struct Damage {
    const char* what;
    void (*harm)(const std::filesystem::path&);
    const char* logged;
  };
  const Damage cases[] = {
      {"cut short (a killed write)", [](const std::filesystem::path& f) { std::filesystem::resize_file(f, std::filesystem::file_size(f) - 100); },
       "cut short"},
      {"a flipped byte", [](const std::filesystem::path& f) {
         // Opening for both reading and writing keeps the content; output alone would truncate the
         // file and test a different kind of damage.
         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
         io.seekp(500);
         io.put('\xff');
       }, "checksum"},
      {"not a cache file", [](const std::filesystem::path& f) { enginetest::WriteFile(f, "hello"); }, "damaged"},
  };
  // Each round ends with the file removed, so the next Store begins in a folder without files and
  // OnlyFile finds a single one again.
  for (const Damage& d : cases) {
    ASSERT_TRUE(DiskCache::Store("music", 7, CachePayload(4000))) << d.what;
    const std::filesystem::path file = OnlyFile();
    ASSERT_FALSE(file.empty());
    d.harm(file);
    LogCapture log;
    EXPECT_FALSE(DiskCache::Load("music", 7).has_value()) << d.what;
    EXPECT_TRUE(log.Contains(LogLevel::Info, d.logged)) << d.what;
    EXPECT_FALSE(std::filesystem::exists(file)) << d.what << ": removed, to be made again";
  }
  ASSERT_TRUE(DiskCache::Store("music", 7, CachePayload(4000)));
  LogCapture log;
  // The file written with 7 is found by its name and then refused, which is why the log says it is
  // out of date instead of Load missing silently.
  EXPECT_FALSE(DiskCache::Load("music", 8).has_value()) << "another key: what made it has changed";
  EXPECT_TRUE(log.Contains(LogLevel::Info, "out of date"));
}

TEST_F(DiskCacheTest, WritesLeaveNoTemporaryFilesAndOtherBuildsFoldersGo) {
  ASSERT_TRUE(DiskCache::Store("a", 1, CachePayload(64)));
  ASSERT_TRUE(DiskCache::Store("a", 1, CachePayload(65)));  // replaced in place
  EXPECT_EQ(DiskCache::Load("a", 1), CachePayload(65));
  EXPECT_FALSE(OnlyFile().empty()) << "one file, no temporary beside it";
  const std::filesystem::path older = folder / "build-0123456789abcdef";
  // Both folders are empty and differ only in name, so it is the name that decides which of them
  // goes.
  const std::filesystem::path foreign = folder / "notes";
  std::filesystem::create_directories(older);
  std::filesystem::create_directories(foreign);
  DiskCache::RemoveOtherBuilds();
  EXPECT_FALSE(std::filesystem::exists(older));
  EXPECT_TRUE(std::filesystem::exists(foreign)) << "only folders the cache made are removed";
  EXPECT_TRUE(DiskCache::Load("a", 1).has_value());
}

TEST(DiskCacheOffTest, StoresAndLoadsNothingWhenOff) {
  DiskCache::Use(std::nullopt);
  EXPECT_FALSE(DiskCache::Enabled());
  EXPECT_FALSE(DiskCache::Store("a", 1, CachePayload(8)));
  EXPECT_FALSE(DiskCache::Load("a", 1).has_value());
}

TEST(DiskCacheOffTest, AFolderThatCannotBeMadeIsReportedOnce) {
  enginetest::TempDir temp;
  enginetest::WriteFile(temp / "file", "x");
  DiskCache::Use(temp / "file");  // a file where the folder should be
  LogCapture log;
  EXPECT_FALSE(DiskCache::Store("a", 1, CachePayload(8)));
  EXPECT_FALSE(DiskCache::Store("b", 1, CachePayload(8)));
  EXPECT_LE(log.Count(LogLevel::Warning), 1);
  DiskCache::Use(std::nullopt);
}

}  // namespace
}  // namespace engine
