// A screen that keeps its pixels between frames is drawn again only where its draws changed. Each
// frame must end byte for byte as drawing the whole screen ends it, whatever moved, turned, came,
// went or was stretched, and it must draw fewer pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/render/SdlRenderDevice.h"

namespace engine {
namespace {

using testkit::OpenTestDevice;

constexpr int kScreenW = 240, kScreenH = 320;

std::vector<uint8_t> StripedPicture(int width, int height, bool opaque, int seed) {
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  const float cx = static_cast<float>(width) / 2, cy = static_cast<float>(height) / 2;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
      p[0] = static_cast<uint8_t>((x * 7 + seed * 40) % 256), p[1] = static_cast<uint8_t>((y * 5 + seed * 90) % 256);
      p[2] = (x / 6 + y / 6 + seed) % 2 ? 230 : 30;
      const float d = std::hypot((static_cast<float>(x) - cx) / cx, (static_cast<float>(y) - cy) / cy);
      p[3] = opaque ? 255 : static_cast<uint8_t>(std::clamp((0.9f - d) * 600.0f, 0.0f, 255.0f));
    }
  return rgba;
}

/// One device's pictures for the scene.
struct SceneArt {
  explicit SceneArt(RenderDevice& device)
      : backdrop(device.CreateTexture(kScreenW, kScreenH, StripedPicture(kScreenW, kScreenH, true, 0))),
        disc(device.CreateTexture(64, 64, StripedPicture(64, 64, false, 1))),
        board(device.CreateTexture(50, 40, StripedPicture(50, 40, true, 2))),
        label(device.CreateTexture(70, 24, StripedPicture(70, 24, false, 3))),
        target(device.CreateRenderTarget(32, 32)) {}
  TexturePtr backdrop, disc, board, label, target;
};

void DrawPicture(RenderDevice& device, const Texture& texture, Vec2 centre, float degrees, float scale,
            Color tint = Color::White(), BlendMode blend = BlendMode::Normal) {
  const float w = static_cast<float>(texture.Width()), h = static_cast<float>(texture.Height());
  device.DrawTexture(texture, Affine2::Trs(centre, degrees, {scale, scale}), {-w / 2, -h / 2, w, h}, {0, 0, 1, 1}, tint,
                     blend);
}

/// The same picture sent as triangles of a mesh, as a skeleton's parts are.
void DrawPictureAsMesh(RenderDevice& device, const Texture& texture, RectF at) {
  Mesh mesh;
  const Vec2 corners[4] = {{at.x, at.y}, {at.Right(), at.y}, {at.Right(), at.Bottom()}, {at.x, at.Bottom()}};
  const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  mesh.AddQuad(corners, uvs, Color::White());
  device.DrawMesh(mesh, &texture, BlendMode::Normal);
}

/// A frame of a small game: a backdrop, a stretched picture that never moves, a turning fruit
/// and a seed going round it, a picture that slides, a mesh, a blinking shape, a label at its own
/// size, a clipped draw and a picture drawn into a target every few frames.
void DrawGameLikeFrame(RenderDevice& device, const SceneArt& art, int frame) {
  device.BeginFrame();
  if (frame % 4 == 0) {
    device.SetTarget(art.target);
    device.Clear(Color{0.1f * static_cast<float>(frame % 8), 0.5f, 0.9f, 1});
    device.SetTarget(nullptr);
  }
  device.Clear(Color::Black());
  const Vec2 corners[4] = {{0, 0}, {kScreenW, 0}, {kScreenW, kScreenH}, {0, kScreenH}};
  const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  device.DrawTexturedQuad(art.backdrop.get(), corners, uvs, Color::White(), BlendMode::Normal);
  DrawPicture(device, *art.board, {120, 150}, 0, 2.37f);
  const float turn = static_cast<float>(frame) * 7.5f;
  DrawPicture(device, *art.disc, {120, 150}, turn, 1.6f);
  const float around = turn * 3.14159f / 180;
  DrawPicture(device, *art.disc, {120 + 60 * std::cos(around), 150 + 60 * std::sin(around)}, -turn, 0.5f, Color{1, 0.8f, 0.6f, 1});
  DrawPicture(device, *art.board, {20.0f + 9.0f * static_cast<float>(frame), 270}, 0, 1, Color::White(), BlendMode::Additive);
  DrawPictureAsMesh(device, *art.disc, {150, 200, 70, 50});
  if (frame % 3 == 0) {
    const std::vector<Vec2> shape{{30, 40}, {90, 30}, {100, 90}, {40, 100}};
    device.DrawPolygon(shape, Color{0.9f, 0.2f, 0.1f, 0.6f}, BlendMode::Normal);
  }
  DrawPicture(device, *art.label, {120, 20}, 0, 1);
  DrawPicture(device, *art.label, {100, 180}, 0, 1, Color{1, 1, 1, 0.7f});
  device.SetClipRect(RectI{10, 200, 60, 60});
  DrawPicture(device, *art.disc, {40, 230}, -turn, 1.2f, Color::White(), BlendMode::Multiply);
  device.SetClipRect(std::nullopt);
  DrawPicture(device, *art.target, {200, 60}, 0, 1.5f);
  device.Present();
}

TEST(ScreenDamageTest, EachFrameEndsAsAWholeFrameWouldWhileDrawingLess) {
  auto partly = OpenTestDevice(kScreenW, kScreenH);
  auto wholly = OpenTestDevice(kScreenW, kScreenH);
  ASSERT_TRUE(partly && wholly) << "SDL devices must open on the offscreen driver";
  wholly->SetRedrawWholeFrames(true);
  const SceneArt partlyArt(*partly), whollyArt(*wholly);
  int64_t partlyPixels = 0, whollyPixels = 0;
  for (int frame = 0; frame < 24; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    if (frame == 16) {
      // A new size: the screen's old pixels are no guide.
      partly->Resize(kScreenW, kScreenH + 40);
      wholly->Resize(kScreenW, kScreenH + 40);
    }
    partly->ResetStats();
    wholly->ResetStats();
    DrawGameLikeFrame(*partly, partlyArt, frame);
    DrawGameLikeFrame(*wholly, whollyArt, frame);
    partlyPixels += partly->Stats().pixels;
    whollyPixels += wholly->Stats().pixels;
    const Image drawnInParts = partly->ReadPixels(PixelFormat::Rgba);
    const Image drawnWhole = wholly->ReadPixels(PixelFormat::Rgba);
    ASSERT_EQ(drawnInParts.width, drawnWhole.width);
    ASSERT_EQ(drawnInParts.height, drawnWhole.height);
    int differing = 0;
    for (size_t i = 0; i < drawnInParts.pixels.size(); ++i) differing += drawnInParts.pixels[i] != drawnWhole.pixels[i];
    ASSERT_EQ(differing, 0) << "bytes that differ from drawing the whole frame";
  }
  EXPECT_LT(partlyPixels * 10, whollyPixels * 8) << "drawing again only what changed must draw much less";
}

TEST(ScreenDamageTest, AFrameThatChangesNothingDrawsNothingAndAForgottenScreenIsDrawnWhole) {
  auto device = OpenTestDevice(kScreenW, kScreenH);
  ASSERT_NE(device, nullptr);
  const SceneArt art(*device);
  DrawGameLikeFrame(*device, art, 1);
  const Image first = device->ReadPixels(PixelFormat::Rgba);
  device->ResetStats();
  DrawGameLikeFrame(*device, art, 1);
  EXPECT_EQ(device->Stats().pixels, 0);
  EXPECT_EQ(device->Stats().partialFrames, 1);
  EXPECT_TRUE(device->ReadPixels(PixelFormat::Rgba).pixels == first.pixels);

  device->ForgetScreen();
  device->ResetStats();
  DrawGameLikeFrame(*device, art, 1);
  EXPECT_EQ(device->Stats().partialFrames, 0);
  EXPECT_EQ(device->Stats().screenRedrawn, int64_t{kScreenW} * kScreenH);
  EXPECT_TRUE(device->ReadPixels(PixelFormat::Rgba).pixels == first.pixels);
}

TEST(ScreenDamageTest, TwoRunsOntoTheScreenInOneFrameDrawTheNextFrameWhole) {
  auto device = OpenTestDevice(kScreenW, kScreenH);
  ASSERT_NE(device, nullptr);
  const SceneArt art(*device);
  DrawGameLikeFrame(*device, art, 1);
  DrawGameLikeFrame(*device, art, 2);
  // A frame that reads the screen back halfway and then draws on: the second run covers the first.
  device->BeginFrame();
  device->Clear(Color::Black());
  DrawPicture(*device, *art.disc, {60, 60}, 10, 1);
  device->ReadPixels(PixelFormat::Rgba);
  DrawPicture(*device, *art.disc, {70, 60}, 20, 1);
  device->Present();
  device->ResetStats();
  DrawGameLikeFrame(*device, art, 2);
  EXPECT_EQ(device->Stats().partialFrames, 0);
}

}  // namespace
}  // namespace engine
