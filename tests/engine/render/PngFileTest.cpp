/*
 * Writes pictures to PNG files and reads them back, comparing every pixel, and checks that failed
 * loads and saves report through their result and the log instead of stopping the program.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/PngFile.h"

namespace engine {
namespace {

Image Pattern(int width, int height, int channels) {
  Image image = Image::Blank(width, height, channels);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = image.At(x, y);
      // Each channel follows its own rule, so a swapped channel or shifted row shows. At the
      // tested width of 37, x * 7 ends at 252 and does not wrap.
      p[0] = static_cast<uint8_t>(x * 7);
      p[1] = static_cast<uint8_t>(y * 5);
      p[2] = static_cast<uint8_t>(x + y);
      if (channels == 4) p[3] = static_cast<uint8_t>(255 - x);
    }
  return image;
}

TEST(PngFileTest, WrittenPicturesReadBackPixelForPixel) {
  const auto dir = std::filesystem::temp_directory_path() / ("grainfall_png_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (int channels : {3, 4}) {
    Image image = Pattern(37, 21, channels);
    const std::string path = (dir / ("pattern" + std::to_string(channels) + ".png")).string();
    ASSERT_TRUE(PngFile::Save(image, path));
    std::optional<Image> loaded = PngFile::Load(path);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->width, 37);
    EXPECT_EQ(loaded->height, 21);
    for (int y = 0; y < 21; ++y)
      for (int x = 0; x < 37; ++x) {
        const uint8_t* want = image.At(x, y);
        const uint8_t* got = loaded->At(x, y);
        ASSERT_EQ(got[0], want[0]);
        ASSERT_EQ(got[1], want[1]);
        ASSERT_EQ(got[2], want[2]);
        // A loaded picture has four channels even if three were saved, with alpha filled in as
        // 255. want[3] is read only for four channels, as a three-channel pixel has no such byte.
        ASSERT_EQ(got[3], channels == 4 ? want[3] : 255);
      }
  }
  std::filesystem::remove_all(dir);
}

TEST(PngFileTest, FailuresAreReportedNotFatal) {
  LogCapture log;
  EXPECT_FALSE(PngFile::Load("/nonexistent/dir/missing.png").has_value());
  EXPECT_FALSE(PngFile::Save(Pattern(4, 4, 3), "/nonexistent/dir/out.png"));
  EXPECT_FALSE(PngFile::Save(Image{}, "/tmp/empty.png"));
  // One error for each of the three calls, the empty image included.
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

}  // namespace
}  // namespace engine
