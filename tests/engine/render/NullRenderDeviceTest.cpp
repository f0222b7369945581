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
  EXPECT_EQ(stats.texturesCreated, 2);
  EXPECT_EQ(stats.targetSwitches, 1);
  EXPECT_EQ(stats.clears, 1);
  EXPECT_EQ(stats.drawCalls, 2);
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
  EXPECT_EQ(device.ReadPixels(PixelFormat::Rgb).width, 300);
}

TEST(NullRenderDeviceTest, SwitchingTargetLiftsTheClip) {
  NullRenderDevice device(100, 100);
  device.SetClipRect(RectI{1, 2, 3, 4});
  EXPECT_EQ(device.ClipRect(), (RectI{1, 2, 3, 4}));
  device.SetTarget(nullptr);
  EXPECT_FALSE(device.ClipRect().has_value());
}

}  // namespace
}  // namespace engine
