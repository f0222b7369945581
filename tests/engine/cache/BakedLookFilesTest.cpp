// Baked looks kept between runs: read back instead of drawn, made again when the file is gone,
// damaged or made from another look, and always the texels, opaqueness and coverage a fresh bake
// gives, in the byte order the device keeps.
#include "engine/render/BakedLookFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include "engine/TempDir.h"
#include "engine/core/DiskCache.h"
#include "engine/core/Log.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

/// A small look with soft edges (so the stored pixels carry alpha and bled colours) that counts
/// how often it is drawn.
VectorArt CountedBadge(std::shared_ptr<int> draws, Color color = Color{0.9f, 0.4f, 0.1f, 1}) {
  // The lambda holds its own share of the counter, so every copy of the art goes on counting into
  // the same int.
  return VectorArt::FromDrawing("badge/ring", {40, 30}, [draws, color](Canvas2D& c) {
    ++*draws;
    c.Circle(20, 15, 12);
    c.SetColor(color);
    c.Fill();
  });
}

// Gives an empty path when the folder holds no look file or more than one, so a caller that checks
// for empty also proves that exactly one was stored.
std::filesystem::path OnlyLookFile(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
    if (e.is_regular_file() && e.path().filename().string().starts_with("look-")) files.push_back(e.path());
  return files.size() == 1 ? files.front() : std::filesystem::path();
}

/// A full square of one colour: every texel opaque.
VectorArt CountedTile(std::shared_ptr<int> draws) {
  VectorArt art = VectorArt::FromDrawing("badge/tile", {20, 20}, [draws](Canvas2D& c) {
    ++*draws;
    c.SetColor(Color{0.2f, 0.5f, 0.8f, 1});
    c.Paint();
  });
  art.opaque = true;
  return art;
}

std::vector<uint8_t> CellsOf(const PreparedTexture& texels) {
  if (!texels.coverage) return {};
  const std::span<const uint8_t> cells = texels.coverage->CellBytes();
  return {cells.begin(), cells.end()};
}

/// Whether two sets of texels are the same texture for the device.
void ExpectSameTexels(const PreparedTexture& got, const PreparedTexture& want, const char* what) {
  EXPECT_EQ(got.width, want.width) << what;
  EXPECT_EQ(got.height, want.height) << what;
  EXPECT_EQ(got.order, want.order) << what;
  EXPECT_EQ(got.opaque, want.opaque) << what;
  EXPECT_TRUE(got.bytes == want.bytes) << what;
  // Guards the dereference of got.coverage below. ASSERT leaves only this helper; the calling test
  // runs on.
  ASSERT_TRUE(got.coverage.has_value()) << what;
  EXPECT_EQ(CellsOf(got), CellsOf(want)) << what;
  EXPECT_EQ(got.coverage->AnyEmpty(), want.coverage->AnyEmpty()) << what;
}

// Gives each test its own cache folder, its own device and a draw counter starting at zero. The
// folder is set through a static call and so outlasts a test unless TearDown switches it off,
// which happens before the folder member is destroyed.
class BakedLookFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DiskCache::Use(folder.Path());
    device = testkit::OpenTestDevice(64, 64);
    ASSERT_NE(device, nullptr);
  }
  void TearDown() override { DiskCache::Use(std::nullopt); }

  // Bakes and prepares directly, past BakedLookFiles, to give a reference that no stored file can
  // influence. It runs the drawing, so it also raises the draw counter.
  PreparedTexture FreshBake(const VectorArt& art, PixelSize size) const {
    const Image image = TextureBaker::Bake(art, size.width, size.height);
    return device->Prepare(image.width, image.height, image.pixels);
  }

  enginetest::TempDir folder;
  std::shared_ptr<int> draws = std::make_shared<int>(0);
  std::unique_ptr<SdlRenderDevice> device;
};

TEST_F(BakedLookFilesTest, ASecondBakeReadsTheFirstOnesTexelsWithoutDrawing) {
  struct Case {
    const char* what;
    VectorArt art;
    TexelOrder order;
  };
  // Both looks share one counter, which is why each round sets it back to zero after the fresh
  // bake.
  const Case cases[] = {{"a see-through look", CountedBadge(draws), TexelOrder::Rgba},
                        {"an opaque look", CountedTile(draws), TexelOrder::Argb32}};
  for (const Case& c : cases) {
    const PreparedTexture fresh = FreshBake(c.art, {48, 36});
    EXPECT_EQ(fresh.order, c.order) << c.what << ": the order the SDL device keeps";
    *draws = 0;
    const PreparedTexture first = BakedLookFiles::BakeOrLoad(c.art, {48, 36}, *device);
    EXPECT_EQ(*draws, 1) << c.what << ": a miss draws";
    // Same art, size and device as the call before, so the count stays at 1; the 24x18 call
    // further down raises it to 2.
    const PreparedTexture second = BakedLookFiles::BakeOrLoad(c.art, {48, 36}, *device);
    EXPECT_EQ(*draws, 1) << c.what << ": a hit does not";
    ExpectSameTexels(first, fresh, c.what);
    ExpectSameTexels(second, fresh, c.what);
    BakedLookFiles::BakeOrLoad(c.art, {24, 18}, *device);
    EXPECT_EQ(*draws, 2) << c.what << ": another size is another file";
  }
}

TEST_F(BakedLookFilesTest, ATextureFromTheFileShowsAndCoversAsOneFromTheBake) {
  const VectorArt art = CountedBadge(draws);
  BakedLookFiles::BakeOrLoad(art, {40, 30}, *device);
  const TexturePtr loaded = device->CreateTexture(BakedLookFiles::BakeOrLoad(art, {40, 30}, *device));
  const TexturePtr baked = device->CreateTexture(TextureBaker::Bake(art, 40, 30));
  ASSERT_NE(loaded, nullptr);
  ASSERT_NE(baked, nullptr);
  // One draw for the call that fills the file, none for the read, one for the direct bake; a
  // failed read would make it 3.
  EXPECT_EQ(*draws, 2) << "the first texture came from the file";
  ASSERT_NE(loaded->Coverage(), nullptr);
  const std::span<const uint8_t> loadedCells = loaded->Coverage()->CellBytes(), bakedCells = baked->Coverage()->CellBytes();
  EXPECT_TRUE(std::equal(loadedCells.begin(), loadedCells.end(), bakedCells.begin(), bakedCells.end()))
      << "the coverage read back is the one worked out from the pixels";
  EXPECT_EQ(loaded->IsOpaque(), baked->IsOpaque());
  auto drawn = [&](const TexturePtr& texture) {
    device->SetTarget(nullptr);
    device->Clear(Color{0, 0, 0, 1});
    // The quad is 40 by 30 pixels, the size of the textures, so it shows them unscaled, and the
    // black clear gives the soft edges the same background both times.
    const Vec2 corners[4] = {{4, 4}, {44, 4}, {44, 34}, {4, 34}};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    device->DrawTexturedQuad(texture.get(), corners, uvs, Color::White(), BlendMode::Normal);
    return device->ReadPixels(PixelFormat::Rgba).pixels;
  };
  EXPECT_EQ(drawn(loaded), drawn(baked)) << "drawn alike, pixel for pixel";
}

TEST_F(BakedLookFilesTest, ADamagedFileIsBakedAgainWithALogLine) {
  const VectorArt art = CountedBadge(draws);
  const PreparedTexture fresh = BakedLookFiles::BakeOrLoad(art, {48, 36}, *device);
  const std::filesystem::path file = OnlyLookFile(folder.Path());
  ASSERT_FALSE(file.empty());
  // Halving keeps the file in place but leaves its content short, so the load meets damage and not
  // a plain miss.
  std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
  LogCapture log;
  ExpectSameTexels(BakedLookFiles::BakeOrLoad(art, {48, 36}, *device), fresh, "after a cut");
  EXPECT_EQ(*draws, 2);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "making it again"));
  BakedLookFiles::BakeOrLoad(art, {48, 36}, *device);
  EXPECT_EQ(*draws, 2) << "and stored whole again";

  // One flipped byte among the texels, then one in the coverage map behind them.
  for (const double where : {0.3, 0.995}) {
    std::fstream bytes(file, std::ios::binary | std::ios::in | std::ios::out);
    // In a file of 10000 bytes the two places would be 3000 and 9950. The path still holds in the
    // second round because each new bake is stored under the same name.
    const auto at = static_cast<std::streamoff>(static_cast<double>(std::filesystem::file_size(file)) * where);
    bytes.seekg(at);
    const char was = static_cast<char>(bytes.get());
    // Reading moved the file position on by one, and a file stream needs a seek between a read and
    // a write.
    bytes.seekp(at);
    // The xor flips one bit, so the byte changes whatever it was: 0x07 becomes 0x17.
    bytes.put(static_cast<char>(was ^ 0x10));
    // Closing writes the buffered byte out; without it the load could still see the undamaged
    // file.
    bytes.close();
    const int before = *draws;
    ExpectSameTexels(BakedLookFiles::BakeOrLoad(art, {48, 36}, *device), fresh, "after a flipped byte");
    EXPECT_EQ(*draws, before + 1) << "a flipped byte at " << where << " is caught";
  }

  // Whole and under the right key, but not texels of that size with a map: baked again.
  const std::vector<uint8_t> nonsense(100, 7);
  // The name must match the one BakeOrLoad uses for this art and size. With the right key the
  // entry passes as current, so only the check of its content can turn it down: 100 bytes are far
  // too few for 48 * 36 = 1728 texels.
  ASSERT_TRUE(DiskCache::Store("look-badge/ring@48x36", BakedLookFiles::KeyFor(art, {48, 36}, *device), nonsense));
  const int before = *draws;
  LogCapture nonsenseLog;
  ExpectSameTexels(BakedLookFiles::BakeOrLoad(art, {48, 36}, *device), fresh, "after nonsense");
  EXPECT_EQ(*draws, before + 1);
  EXPECT_TRUE(nonsenseLog.Contains(LogLevel::Info, "does not add up"));
}

TEST_F(BakedLookFilesTest, TheKeyFollowsWhatTheLookIsMadeFrom) {
  const VectorArt art = CountedBadge(draws);
  const uint64_t key = BakedLookFiles::KeyFor(art, {48, 36}, *device);
  EXPECT_EQ(BakedLookFiles::KeyFor(CountedBadge(draws, Color::White()), {48, 36}, *device), key)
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
    EXPECT_NE(BakedLookFiles::KeyFor(changed, {48, 36}, *device), key) << change.what;
  }
  // Swapped sides give the same pixel count, 1728, so the key has to tell width from height.
  EXPECT_NE(BakedLookFiles::KeyFor(art, {36, 48}, *device), key) << "pixel size";
  NullRenderDevice headless(64, 64);
  EXPECT_NE(BakedLookFiles::KeyFor(art, {48, 36}, headless), key) << "a device that keeps texels otherwise";

  BakedLookFiles::BakeOrLoad(art, {48, 36}, *device);
  VectorArt taller = art;
  // The design height goes from 30 to 60 while name and pixel size stay, so both bakes go to the
  // same file and only the key tells them apart.
  taller.designSize.y = 60;
  LogCapture log;
  BakedLookFiles::BakeOrLoad(taller, {48, 36}, *device);
  EXPECT_EQ(*draws, 2) << "a file made from another shape of the look is not used";
  EXPECT_TRUE(log.Contains(LogLevel::Info, "out of date"));
}

TEST_F(BakedLookFilesTest, TheCacheOffOnlyBakes) {
  DiskCache::Use(std::nullopt);
  const VectorArt art = CountedBadge(draws);
  BakedLookFiles::BakeOrLoad(art, {16, 12}, *device);
  BakedLookFiles::BakeOrLoad(art, {16, 12}, *device);
  EXPECT_EQ(*draws, 2);
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(BakedLookFilesTest, ALookRegisteredAgainWithAnotherDrawingIsNotReadFromTheFirstOnesFile) {
  {
    // The inner scope destroys this cache with its textures, so the second cache can only avoid
    // drawing by reading the file.
    TextureCache cache(*device);
    cache.Register(CountedBadge(draws, Color{1, 0, 0, 1}));
    ASSERT_NE(cache.Get("badge/ring", {40, 30}), nullptr);
  }
  TextureCache cache(*device);
  cache.Register(CountedBadge(draws, Color{1, 0, 0, 1}));
  ASSERT_NE(cache.Get("badge/ring", {40, 30}), nullptr);
  EXPECT_EQ(*draws, 1) << "a later start reads the first one's file";
  // Name, sizes and opaqueness stay the same and the colour is not in the key, so the stored red
  // file would still match; registering the name a second time in one cache has to keep that file
  // from being used.
  cache.Register(CountedBadge(draws, Color{0, 0, 1, 1}));
  ASSERT_NE(cache.Get("badge/ring", {40, 30}), nullptr);
  EXPECT_EQ(*draws, 2) << "the new drawing is drawn, not the red one read back";
}

}  // namespace
}  // namespace engine
