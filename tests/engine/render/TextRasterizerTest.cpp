/*
 * Turns strings into pixels with the real font but without a graphics device, and checks the ink,
 * the measurements and the cache. RenderImage gives an image whose pixels can be inspected,
 * Measure gives sizes for the same style, and Rasterize gives a cached texture made through the
 * headless device. Tests that compare two calls keep the style the same except for the property
 * under test.
 */
#include <gtest/gtest.h>

#include <string>

#include "RenderTestSupport.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/TextRasterizer.h"

namespace engine {
namespace {

// Leftmost column holding a visible pixel within the rows [top, bottom).
int LeftmostInk(const Image& image, int top, int bottom) {
  // Columns are the outer loop, so the first hit is the leftmost one. An empty band gives
  // image.width, one past the last column.
  for (int x = 0; x < image.width; ++x)
    for (int y = top; y < bottom; ++y)
      if (image.At(x, y)[3] > 0) return x;
  return image.width;
}

class TextRasterizerTest : public ::testing::Test {
 protected:
  // Order matters: text is built from the two members above it, so they must be constructed first
  // and destroyed last.
  FontLibrary fonts;
  NullRenderDevice headless{64, 64};
  TextRasterizer text{headless, fonts};
};

TEST_F(TextRasterizerTest, FindsTheCjkFont) {
  ASSERT_TRUE(fonts.Ready());
  EXPECT_EQ(fonts.Face().family, "WenQuanYi Micro Hei");
  EXPECT_NE(fonts.At(24), nullptr);
}

TEST_F(TextRasterizerTest, GameStringsRasteriseWithInk) {
  for (const char* s : {"等级: ", "新纪录", "最高: ", "暂无视频广告", "Level 12 - Score 3400"}) {
    Image image = text.RenderImage(s, {.pixelSize = 28, .color = Color{1, 0.8f, 0, 1}});
    EXPECT_GT(image.width, 0) << s;
    EXPECT_GT(image.CountVisible(), 30) << s;
    EXPECT_GT(image.CountPartialAlpha(), 0) << s << " is antialiased";
  }
}

TEST_F(TextRasterizerTest, MissingGlyphsNamesEachUncoveredCharacterOnce) {
  ASSERT_TRUE(fonts.Ready());
  // The line break, the dash and the curly quotes must not be reported either.
  EXPECT_EQ(fonts.MissingGlyphs("等级: 12\nLevel – “1”"), U"");
  // The face has no emoji and no Linear B: each shows once, in order.
  EXPECT_EQ(fonts.MissingGlyphs("好\U0001F600a\U00010000\U0001F600"), U"\U0001F600\U00010000");
}

TEST_F(TextRasterizerTest, CjkGlyphsAreNotMissingBoxes) {
  // A font without these glyphs draws one identical box for each; real glyphs differ.
  Image first = text.RenderImage("新", {.pixelSize = 32});
  Image second = text.RenderImage("录", {.pixelSize = 32});
  // Equal widths leave the glyph shapes as the reason for the pixels to differ.
  ASSERT_EQ(first.width, second.width);
  EXPECT_NE(first.pixels, second.pixels);
}

TEST_F(TextRasterizerTest, OutlineGrowsTheTextOnEverySide) {
  TextMetrics plain = text.Measure("新纪录", {.pixelSize = 30});
  TextMetrics outlined = text.Measure("新纪录", {.pixelSize = 30, .outlinePixels = 3});
  // An outline of 3 px adds 3 on the left and 3 on the right, hence 6; the line height grows in
  // the same way.
  EXPECT_EQ(outlined.width, plain.width + 6);
  EXPECT_EQ(outlined.lineHeight, plain.lineHeight + 6);
  Image image = text.RenderImage("新纪录", {.pixelSize = 30, .color = Color::White(), .outlinePixels = 3,
                                            .outlineColor = Color::Black()});
  int dark = 0, light = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = image.At(x, y);
      // Skips soft edge pixels, so that only solid fill and solid outline are counted.
      if (p[3] < 250) continue;
      dark += p[0] < 40;
      light += p[0] > 215;
    }
  EXPECT_GT(dark, 20);
  EXPECT_GT(light, 20);
}

TEST_F(TextRasterizerTest, LinesAlignWithinTheWidestLine) {
  const std::string twoLines = "最高: 123456\n新纪录";
  // Starts at -1 so that left-aligned ink in column 0 still counts as further right.
  int previous = -1;
  for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
    Image image = text.RenderImage(twoLines, {.pixelSize = 24, .align = align});
    TextMetrics m = text.Measure(twoLines, {.pixelSize = 24, .align = align});
    ASSERT_EQ(m.lineCount, 2);
    ASSERT_EQ(image.height, 2 * m.lineHeight);
    // Searches from m.lineHeight down, which is the second, shorter line; the widest line has no
    // room to move.
    int start = LeftmostInk(image, m.lineHeight, image.height);
    EXPECT_GT(start, previous) << "second line moves right from left to centre to right";
    previous = start;
  }
}

TEST_F(TextRasterizerTest, CachesByTextAndStyle) {
  const RasterizedText& first = text.Rasterize("暂无视频广告", {.pixelSize = 20});
  TexturePtr texture = first.texture;
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->Width(), first.metrics.width);
  EXPECT_EQ(text.Rasterize("暂无视频广告", {.pixelSize = 20}).texture, texture);
  EXPECT_NE(text.Rasterize("暂无视频广告", {.pixelSize = 20, .color = Color::Black()}).texture, texture);
  EXPECT_NE(text.Rasterize("暂无视频广告", {.pixelSize = 21}).texture, texture);
  // The repeated request added no entry, while the new colour and the new size added one each: 1 +
  // 2 = 3.
  EXPECT_EQ(text.CacheSize(), 3u);
  EXPECT_EQ(text.Rasterize("", {.pixelSize = 20}).texture, nullptr);
}

TEST_F(TextRasterizerTest, ManyChangingTextsKeepTheCacheBounded) {
  // All 2000 strings differ, so each is a cache miss. The lower bound below shows that the limit
  // is not kept by storing next to nothing.
  for (int i = 0; i < 2000; ++i) text.Rasterize(std::to_string(i), {.pixelSize = 12});
  EXPECT_LE(text.CacheSize(), 512u);
  EXPECT_GT(text.CacheSize(), 100u);
}

}  // namespace
}  // namespace engine
