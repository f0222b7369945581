// Texts kept between runs: a later start shows the very texels and metrics the first one drew,
// without drawing again; another style or a damaged file is drawn afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/TempDir.h"
#include "engine/core/DiskCache.h"
#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/SdlTexture.h"
#include "engine/render/TextRasterizer.h"

namespace engine {
namespace {

// Plays several runs of a program in one process: each new TextRasterizer stands for a start, and
// what passes between them goes through the DiskCache folder the fixture sets up. The tests
// rasterize texts, then look at, damage or count the files starting with "text-", and rasterize
// again with another instance. Texels are checked against a separate RenderImage drawing put into
// the device's order by Prepare. File write times tell a text that was read back from one that was
// drawn and stored again.
std::unique_ptr<SdlRenderDevice> OpenKeptTextDevice() {
  SdlDeviceOptions options;
  options.width = 64;
  options.height = 64;
  options.hidden = true;
  options.vsync = false;
  return SdlRenderDevice::Create(options);
}

// The directory iterator gives no fixed order, so a caller that picks files by position has to
// sort them first.
std::vector<std::filesystem::path> KeptTextFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
    if (e.is_regular_file() && e.path().filename().string().starts_with("text-")) files.push_back(e.path());
  return files;
}

class KeptTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DiskCache::Use(folder.Path());
    device = OpenKeptTextDevice();
    ASSERT_NE(device, nullptr);
    // Without a usable font the test stops here, before its comparisons could fail for that
    // reason.
    ASSERT_TRUE(fonts.Ready());
  }
  void TearDown() override { DiskCache::Use(std::nullopt); }

  /// The texels a fresh drawing of the text gives, in the device's order.
  Bytes DrawnTexels(std::string_view text, const TextStyle& style) {
    // A rasterizer of its own, so that no text held in memory by the one under test is used.
    TextRasterizer drawer(*device, fonts);
    const Image image = drawer.RenderImage(text, style);
    return device->Prepare(image.width, image.height, image.pixels).bytes;
  }

  // The cast is unchecked and holds because the fixture's textures come from an SdlRenderDevice.
  // The reference points into the texture, so the text must outlive it.
  static const Bytes& TexelsOf(const RasterizedText& text) { return static_cast<const SdlTexture&>(*text.texture).Texels(); }

  enginetest::TempDir folder;
  std::unique_ptr<SdlRenderDevice> device;
  FontLibrary fonts;
  const TextStyle outlined{.pixelSize = 30, .color = Color{1, 0.8f, 0, 1}, .outlinePixels = 3};
};

TEST_F(KeptTextTest, ALaterStartReadsTheTextsTheFirstOneDrew) {
  const std::string words = "新纪录\nLevel 12";
  RasterizedText first;
  {
    // The scope ends the first run before the later one begins, while the result is kept outside
    // for the comparisons below.
    TextRasterizer firstStart(*device, fonts);
    first = firstStart.Rasterize(words, outlined);
  }
  ASSERT_NE(first.texture, nullptr);
  const std::vector<std::filesystem::path> files = KeptTextFiles(folder.Path());
  ASSERT_EQ(files.size(), 1u);
  // Taken before the later run, since storing the text again would move the time on even if the
  // texels came out equal.
  const auto written = std::filesystem::last_write_time(files.front());

  TextRasterizer laterStart(*device, fonts);
  const RasterizedText later = laterStart.Rasterize(words, outlined);
  ASSERT_NE(later.texture, nullptr);
  EXPECT_EQ(std::filesystem::last_write_time(files.front()), written) << "read, not drawn and written again";
  EXPECT_TRUE(TexelsOf(later) == DrawnTexels(words, outlined));
  EXPECT_EQ(later.metrics.width, first.metrics.width);
  EXPECT_EQ(later.metrics.height, first.metrics.height);
  EXPECT_EQ(later.metrics.lineHeight, first.metrics.lineHeight);
  EXPECT_EQ(later.metrics.lineCount, 2);
  EXPECT_EQ(later.metrics.ascent, first.metrics.ascent);
  EXPECT_EQ(later.texture->IsOpaque(), first.texture->IsOpaque());
  ASSERT_NE(later.texture->Coverage(), nullptr);
  const std::span<const uint8_t> laterCells = later.texture->Coverage()->CellBytes(),
                                 firstCells = first.texture->Coverage()->CellBytes();
  EXPECT_TRUE(std::equal(laterCells.begin(), laterCells.end(), firstCells.begin(), firstCells.end()));

  TextStyle plain = outlined;
  plain.outlinePixels = 0;
  const RasterizedText other = laterStart.Rasterize(words, plain);
  EXPECT_EQ(KeptTextFiles(folder.Path()).size(), 2u) << "another style is another file";
  EXPECT_TRUE(TexelsOf(other) == DrawnTexels(words, plain));
}

TEST_F(KeptTextTest, ADamagedKeptTextIsDrawnAgainWithALogLine) {
  {
    TextRasterizer firstStart(*device, fonts);
    firstStart.Rasterize("暂无视频广告", outlined);
  }
  const std::vector<std::filesystem::path> files = KeptTextFiles(folder.Path());
  ASSERT_EQ(files.size(), 1u);
  {
    std::fstream bytes(files.front(), std::ios::binary | std::ios::in | std::ios::out);
    // Overwrites one byte in place, so the file keeps its length and a check of the size alone
    // would not notice. The stream closes with its scope, which writes the byte out before the
    // next run reads.
    bytes.seekp(40);
    bytes.put('\x5a');
  }
  LogCapture log;
  TextRasterizer laterStart(*device, fonts);
  const RasterizedText later = laterStart.Rasterize("暂无视频广告", outlined);
  ASSERT_NE(later.texture, nullptr);
  EXPECT_TRUE(TexelsOf(later) == DrawnTexels("暂无视频广告", outlined));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "making it again"));
}

TEST_F(KeptTextTest, AChangedTextTakesItsPlaceOverAndTheFilesNeverGrowInNumber) {
  const TextStyle style{.pixelSize = 24};
  // One call is one run: a new rasterizer makes the texts in the given order. The results are
  // returned, so their textures outlive the rasterizer.
  auto start = [&](std::initializer_list<const char*> texts) {
    TextRasterizer run(*device, fonts);
    std::vector<RasterizedText> made;
    for (const char* text : texts) made.push_back(run.Rasterize(text, style));
    return made;
  };
  start({"Level: 1", "PLAY"});
  std::vector<std::filesystem::path> files = KeptTextFiles(folder.Path());
  ASSERT_EQ(files.size(), 2u);
  // Sorted by path, the file of "PLAY" comes second, which the write time check after the next run
  // relies on.
  std::sort(files.begin(), files.end());
  const auto playWritten = std::filesystem::last_write_time(files[1]);

  // Only the first text differs from the run before, so one file is rewritten, one is read and the
  // count stays at 2.
  const std::vector<RasterizedText> progressed = start({"Level: 2", "PLAY"});
  EXPECT_EQ(KeptTextFiles(folder.Path()).size(), 2u) << "the changed text took the first one's file over";
  EXPECT_EQ(std::filesystem::last_write_time(files[1]), playWritten) << "the unchanged one was read";
  EXPECT_TRUE(TexelsOf(progressed[0]) == DrawnTexels("Level: 2", style));
  const std::vector<RasterizedText> again = start({"Level: 2", "PLAY"});
  EXPECT_TRUE(TexelsOf(again[0]) == DrawnTexels("Level: 2", style)) << "and is read back the next time";
  EXPECT_TRUE(TexelsOf(again[1]) == DrawnTexels("PLAY", style));

  // A run that makes many texts (a counter going up) keeps only its first ones.
  TextRasterizer counting(*device, fonts);
  // Makes 100 different texts, "0" to "99". The bounds below only ask that the number of files
  // stops short of that; they do not fix the exact limit.
  for (int i = 0; i < 100; ++i) ASSERT_NE(counting.Rasterize(std::to_string(i), style).texture, nullptr);
  const size_t kept = KeptTextFiles(folder.Path()).size();
  EXPECT_GE(kept, 2u);
  EXPECT_LT(kept, 100u);
}

TEST_F(KeptTextTest, TheLineHeightAloneIsTheMeasuredOne) {
  TextRasterizer text(*device, fonts);
  for (int size : {12, 30, 64}) EXPECT_EQ(text.LineHeight(size), text.Measure("Hg", {.pixelSize = size}).lineHeight) << size;
}

}  // namespace
}  // namespace engine
