// Baked looks kept between runs: read back instead of drawn, made again when the file is gone,
// damaged or made from another look, and always the pixels a fresh bake gives.
#include "engine/render/BakedLookFiles.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/TempDir.h"
#include "engine/core/DiskCache.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

/// A small look with soft edges (so the stored pixels carry alpha and bled colours) that counts
/// how often it is drawn.
VectorArt CountedBadge(std::shared_ptr<int> draws, Color color = Color{0.9f, 0.4f, 0.1f, 1}) {
  return VectorArt::FromDrawing("badge/ring", {40, 30}, [draws, color](Canvas2D& c) {
    ++*draws;
    c.Circle(20, 15, 12);
    c.SetColor(color);
    c.Fill();
  });
}

std::filesystem::path OnlyLookFile(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
    if (e.is_regular_file() && e.path().filename().string().starts_with("look-")) files.push_back(e.path());
  return files.size() == 1 ? files.front() : std::filesystem::path();
}

class BakedLookFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { DiskCache::Use(folder.Path()); }
  void TearDown() override { DiskCache::Use(std::nullopt); }

  enginetest::TempDir folder;
  std::shared_ptr<int> draws = std::make_shared<int>(0);
};

TEST_F(BakedLookFilesTest, ASecondBakeReadsTheFirstOnesPixelsWithoutDrawing) {
  const VectorArt art = CountedBadge(draws);
  const Image fresh = TextureBaker::Bake(art, 48, 36);
  *draws = 0;
  const Image first = BakedLookFiles::BakeOrLoad(art, {48, 36});
  EXPECT_EQ(*draws, 1) << "a miss draws";
  const Image second = BakedLookFiles::BakeOrLoad(art, {48, 36});
  EXPECT_EQ(*draws, 1) << "a hit does not";
  EXPECT_EQ(first.pixels, fresh.pixels);
  EXPECT_EQ(second.pixels, fresh.pixels) << "the stored pixels are the baked ones";
  EXPECT_EQ(second.width, 48);
  EXPECT_EQ(second.height, 36);
  EXPECT_EQ(second.channels, 4);
  BakedLookFiles::BakeOrLoad(art, {24, 18});
  EXPECT_EQ(*draws, 2) << "another size is another file";
}

TEST_F(BakedLookFilesTest, ADamagedFileIsBakedAgainWithALogLine) {
  const VectorArt art = CountedBadge(draws);
  const Image fresh = BakedLookFiles::BakeOrLoad(art, {48, 36});
  const std::filesystem::path file = OnlyLookFile(folder.Path());
  ASSERT_FALSE(file.empty());
  std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
  LogCapture log;
  EXPECT_EQ(BakedLookFiles::BakeOrLoad(art, {48, 36}).pixels, fresh.pixels);
  EXPECT_EQ(*draws, 2);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "making it again"));
  BakedLookFiles::BakeOrLoad(art, {48, 36});
  EXPECT_EQ(*draws, 2) << "and stored whole again";
}

TEST_F(BakedLookFilesTest, TheKeyFollowsWhatTheLookIsMadeFrom) {
  const VectorArt art = CountedBadge(draws);
  const uint64_t key = BakedLookFiles::KeyFor(art, {48, 36});
  EXPECT_EQ(BakedLookFiles::KeyFor(CountedBadge(draws, Color::White()), {48, 36}), key)
      << "the drawing's code is covered by the per-build folder, not the key";
  struct Change {
    const char* what;
    void (*apply)(VectorArt&);
  };
  const Change changes[] = {
      {"name", [](VectorArt& a) { a.name = "badge/ring2"; }},
      {"design width", [](VectorArt& a) { a.designSize.x = 41; }},
      {"design height", [](VectorArt& a) { a.designSize.y = 31; }},
      {"opaqueness", [](VectorArt& a) { a.opaque = true; }},
  };
  for (const Change& change : changes) {
    VectorArt changed = art;
    change.apply(changed);
    EXPECT_NE(BakedLookFiles::KeyFor(changed, {48, 36}), key) << change.what;
  }
  EXPECT_NE(BakedLookFiles::KeyFor(art, {36, 48}), key) << "pixel size";

  BakedLookFiles::BakeOrLoad(art, {48, 36});
  VectorArt taller = art;
  taller.designSize.y = 60;
  LogCapture log;
  BakedLookFiles::BakeOrLoad(taller, {48, 36});
  EXPECT_EQ(*draws, 2) << "a file made from another shape of the look is not used";
  EXPECT_TRUE(log.Contains(LogLevel::Info, "out of date"));
}

TEST_F(BakedLookFilesTest, TheCacheOffOnlyBakes) {
  DiskCache::Use(std::nullopt);
  const VectorArt art = CountedBadge(draws);
  BakedLookFiles::BakeOrLoad(art, {16, 12});
  BakedLookFiles::BakeOrLoad(art, {16, 12});
  EXPECT_EQ(*draws, 2);
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(BakedLookFilesTest, ALookRegisteredAgainWithAnotherDrawingIsNotReadFromTheFirstOnesFile) {
  auto device = testing::OpenTestDevice(64, 64);
  ASSERT_NE(device, nullptr);
  {
    TextureCache cache(*device);
    cache.Register(CountedBadge(draws, Color{1, 0, 0, 1}));
    ASSERT_NE(cache.Get("badge/ring", {40, 30}), nullptr);
  }
  TextureCache cache(*device);
  cache.Register(CountedBadge(draws, Color{1, 0, 0, 1}));
  ASSERT_NE(cache.Get("badge/ring", {40, 30}), nullptr);
  EXPECT_EQ(*draws, 1) << "a later start reads the first one's file";
  cache.Register(CountedBadge(draws, Color{0, 0, 1, 1}));
  ASSERT_NE(cache.Get("badge/ring", {40, 30}), nullptr);
  EXPECT_EQ(*draws, 2) << "the new drawing is drawn, not the red one read back";
}

}  // namespace
}  // namespace engine
