/*
 * Checks that a render device which keeps no pixels still keeps account of sizes, the current
 * target, the clip and drawing counters. Tests issue draws and then read Stats, with ResetStats
 * between measurements because the counts add up. Setting a target redirects later reads, and a
 * null target means the screen. The pixel counts allow for clipping to the screen, fully
 * transparent draws and opaque copies that make an earlier clear needless.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/NullRenderDevice.h"

namespace engine {
namespace {

TEST(NullRenderDeviceTest, RecordsWhatItWasAskedToDo) {
  NullRenderDevice device(540, 960);
  EXPECT_FALSE(device.KeepsPixels());
  TexturePtr target = device.CreateRenderTarget(64, 32);
  TexturePtr texture = device.CreateTexture(16, 8, {});
  ASSERT_NE(target, nullptr);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->Width(), 16);
  EXPECT_EQ(texture->Height(), 8);
  EXPECT_TRUE(target->IsRenderTarget());
  EXPECT_FALSE(texture->IsRenderTarget());

  device.SetTarget(target);
  device.Clear(Color::Black());
  const std::vector<Vec2> triangle{{0, 0}, {10, 0}, {0, 10}};
  device.DrawPolygon(triangle, Color::White(), BlendMode::Normal);
  device.DrawTexture(*texture, Affine2{}, {0, 0, 16, 8}, {0, 0, 1, 1}, Color::White(), BlendMode::Additive);
  device.Present();

  const DrawStats& stats = device.Stats();
  // The render target counts as a texture too.
  EXPECT_EQ(stats.texturesCreated, 2);
  EXPECT_EQ(stats.targetSwitches, 1);
  EXPECT_EQ(stats.clears, 1);
  EXPECT_EQ(stats.drawCalls, 2);
  // One triangle for the polygon and two for the picture are the least; the lower bound leaves
  // room for the polygon's fringe.
  EXPECT_GE(stats.triangles, 1 + 2);
  EXPECT_EQ(stats.presents, 1);
  device.ResetStats();
  EXPECT_EQ(device.Stats().drawCalls, 0);
}

TEST(NullRenderDeviceTest, ReadsBackABlankImageOfTheCurrentTargetSize) {
  NullRenderDevice device(540, 960);
  Image screen = device.ReadPixels(PixelFormat::Rgb);
  EXPECT_EQ(screen.width, 540);
  EXPECT_EQ(screen.height, 960);
  EXPECT_EQ(screen.channels, 3);
  device.SetTarget(device.CreateRenderTarget(20, 10));
  Image target = device.ReadPixels(PixelFormat::Rgba);
  EXPECT_EQ(target.width, 20);
  EXPECT_EQ(target.pixels.size(), 20u * 10u * 4u);
  device.Resize(300, 400);
  device.BeginFrame();
  // The 20 by 10 target was still set when the resize came; once a new frame begins, a read is of
  // the screen at its new size.
  EXPECT_EQ(device.ReadPixels(PixelFormat::Rgb).width, 300);
}

TEST(NullRenderDeviceTest, SwitchingTargetLiftsTheClip) {
  NullRenderDevice device(100, 100);
  device.SetClipRect(RectI{1, 2, 3, 4});
  EXPECT_EQ(device.ClipRect(), (RectI{1, 2, 3, 4}));
  // The screen was the target already, so even setting the same one again drops the clip.
  device.SetTarget(nullptr);
  EXPECT_FALSE(device.ClipRect().has_value());
}

std::vector<uint8_t> SolidPixelsForCopyTest(int width, int height, uint8_t alpha) {
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 200);
  // Bytes 3, 7, 11 and so on hold the alpha; the colour bytes stay at 200.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = alpha;
  return rgba;
}

TEST(NullRenderDeviceTest, CountsThePixelsWrittenWithinTheTarget) {
  NullRenderDevice device(100, 50);
  device.Clear(Color::Black());
  device.Present();
  EXPECT_EQ(device.Stats().pixels, 100 * 50);
  device.ResetStats();
  // Only the corner x >= 0, y <= 50 of this triangle is on the screen: 1250 pixels, plus its fringe.
  const std::vector<Vec2> triangle{{-50, 0}, {50, 0}, {-50, 100}};
  device.DrawPolygon(triangle, Color::White(), BlendMode::Normal);
  const int64_t whole = device.Stats().pixels;
  // The uncut triangle would be 5000 pixels. The fringe is only estimated at 100, so anything from
  // 1230 to 1470 passes.
  EXPECT_NEAR(static_cast<double>(whole), 1250 + 100, 120);
  device.ResetStats();
  device.DrawPolygon(std::vector<Vec2>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, Color::White().WithAlpha(0), BlendMode::Normal);
  EXPECT_EQ(device.Stats().pixels, 0) << "a fully transparent draw changes nothing";
  EXPECT_EQ(device.Stats().drawCalls, 0);
}

TEST(NullRenderDeviceTest, AnOpaquePictureAtItsOwnSizeIsCopiedAndMakesTheClearUnneeded) {
  NullRenderDevice device(40, 30);
  TexturePtr opaque = device.CreateTexture(40, 30, SolidPixelsForCopyTest(40, 30, 255));
  TexturePtr seeThrough = device.CreateTexture(40, 30, SolidPixelsForCopyTest(40, 30, 128));
  ASSERT_TRUE(opaque && seeThrough);
  EXPECT_TRUE(opaque->IsOpaque());
  EXPECT_FALSE(seeThrough->IsOpaque());
  struct Case {
    const char* what;
    const TexturePtr& texture;
    RectF at;
    Color tint;
    int copies;
    // Pixels of the clear, unless it is dropped, plus those of the picture that fall on the
    // screen. Moved by (10, 10), the picture keeps 30 by 20 of its 40 by 30, so 1200 + 600 = 1800
    // are expected.
    int64_t pixels;
  };
  const Case cases[] = {
      {"whole screen, opaque: the clear is dropped", opaque, {0, 0, 40, 30}, Color::White(), 1, 40 * 30},
      {"see-through: blended over the clear", seeThrough, {0, 0, 40, 30}, Color::White(), 0, 2 * 40 * 30},
      {"tinted: blended", opaque, {0, 0, 40, 30}, Color::White().WithAlpha(0.5f), 0, 2 * 40 * 30},
      {"scaled: blended", opaque, {0, 0, 20, 15}, Color::White(), 0, 40 * 30 + 20 * 15},
      {"moved: copied, the clear still shows", opaque, {10, 10, 40, 30}, Color::White(), 1, 40 * 30 + 30 * 20},
  };
  for (const Case& c : cases) {
    device.ResetStats();
    device.Clear(Color::Black());
    device.DrawTexture(*c.texture, Affine2{}, c.at, {0, 0, 1, 1}, c.tint, BlendMode::Normal);
    // Whether the clear counts depends on the draw after it, so the counters are read once the
    // frame is finished.
    device.Present();
    EXPECT_EQ(device.Stats().opaqueCopies, c.copies) << c.what;
    EXPECT_NEAR(static_cast<double>(device.Stats().pixels), static_cast<double>(c.pixels), 2.0) << c.what;
  }
}

}  // namespace
}  // namespace engine
