// Turned and stretched pictures painted straight into a software window's pixels: the same pixels
// whatever clip lets them through, the blends as the renderer's own, and what the renderer draws.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/render/QuadPainter.h"

namespace engine {
namespace {

constexpr int kCanvas = 160;

// A picture whose red grows with the column and green with the row, so a flip or shift shows, and
// whose alpha falls by 6 for each texel away from the centre. At 48 by 40 a corner is about 31
// texels out and keeps an alpha of 67, so no texel is empty.
std::vector<uint8_t> BlotchTexels(int width, int height) {
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
      p[0] = static_cast<uint8_t>(x * 255 / width), p[1] = static_cast<uint8_t>(y * 255 / height), p[2] = 140;
      const float d = std::hypot(static_cast<float>(x - width / 2), static_cast<float>(y - height / 2));
      p[3] = static_cast<uint8_t>(std::clamp(255.0f - d * 6.0f, 0.0f, 255.0f));
    }
  return rgba;
}

// Places a picture in the target's pixels, scaled and turned about its own middle. The corners are
// listed in the same order as the uvs, so each keeps its own part of the picture.
QuadFrame TurnedFrame(Vec2 centre, float degrees, float scale, int width, int height) {
  const Affine2 toPixels = Affine2::Trs(centre, degrees, {scale, scale});
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const Vec2 corners[4] = {toPixels.Apply({-w / 2, -h / 2}), toPixels.Apply({w / 2, -h / 2}),
                           toPixels.Apply({w / 2, h / 2}), toPixels.Apply({-w / 2, h / 2})};
  const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  return *QuadFrame::Of(corners, uvs);
}

std::vector<uint32_t> Backdrop() {
  std::vector<uint32_t> pixels(static_cast<size_t>(kCanvas) * kCanvas);
  // The multiplier is odd, so the low 24 bits differ for every index here, and each pixel gets its
  // own colour under an opaque top byte. A blend over the wrong pixel therefore shows.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xff000000u | static_cast<uint32_t>((i * 2654435761u) & 0xffffff);
  return pixels;
}

TEST(QuadPainterTest, AClipLeavesEveryPixelItLetsThroughAsTheWholeQuadPaintsIt) {
  const std::vector<uint8_t> texels = BlotchTexels(48, 40);
  using S = QuadPainter::Sampling;
  const struct {
    float degrees, scale;
    BlendMode blend;
    Color tint;
    QuadPainter::Sampling sampling;
  } cases[] = {{33, 1.7f, BlendMode::Normal, Color::White(), S::Nearest},
               {-71.5f, 0.6f, BlendMode::Additive, Color{1, 0.5f, 0.2f, 0.8f}, S::Nearest},
               {181, 2.3f, BlendMode::Multiply, Color::White(), S::Nearest},
               {12.25f, 1.0f, BlendMode::Normal, Color{0.3f, 1, 1, 0.5f}, S::Linear},
               {0, 2.37f, BlendMode::Normal, Color::White(), S::Linear},
               {0, 0.71f, BlendMode::Additive, Color{1, 1, 1, 0.6f}, S::Linear}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    const QuadFrame frame = TurnedFrame({81.3f, 77.9f}, c.degrees, c.scale, 48, 40);
    const TexelRows picture{texels.data(), 48, 40, TexelOrder::Rgba};
    // Both start from the same backdrop, because the blends depend on what lies underneath.
    std::vector<uint32_t> whole = Backdrop(), inPieces = Backdrop();
    const int64_t painted = QuadPainter::Paint({whole.data(), kCanvas, kCanvas, kCanvas}, picture, frame, c.tint,
                                               c.blend, c.sampling, {0, 0, kCanvas, kCanvas});
    // Without this, two untouched canvases would compare equal and pass.
    EXPECT_GT(painted, 200);
    // Tiles of 29 by 37 meet without overlapping, so no pixel is blended twice. The last ones
    // reach beyond the canvas, to 174 and 185 against 160, which also tries clips that overhang
    // it.
    for (int y = 0; y < kCanvas; y += 37)
      for (int x = 0; x < kCanvas; x += 29)
        QuadPainter::Paint({inPieces.data(), kCanvas, kCanvas, kCanvas}, picture, frame, c.tint, c.blend, c.sampling,
                           {x, y, 29, 37});
    EXPECT_TRUE(whole == inPieces) << "a clip changed the pixels it let through";
  }
}

TEST(QuadPainterTest, BlendsATexelAsTheRendererDoes) {
  // One texel (red 200, green 100, blue 50, alpha 128) over one pixel (red 40, green 80, blue 120).
  const uint8_t texel[4] = {200, 100, 50, 128};
  const uint32_t under = 0xff000000u | 40u << 16 | 80u << 8 | 120u;
  // Worked with a = 128 / 255. Normal red is 200a + 40(1 - a) = 120, and additive red is 40 + 200a
  // = 140. Multiply red is 40 * 200 / 255 + 40(1 - a) = 51: the texel's alpha does not weaken the
  // product. A tint alpha of 0.5 halves a, giving a red of 80.
  const struct {
    BlendMode blend;
    Color tint;
    int r, g, b;
  } cases[] = {{BlendMode::Normal, Color::White(), 120, 90, 85},
               {BlendMode::Additive, Color::White(), 140, 130, 145},
               {BlendMode::Multiply, Color::White(), 51, 71, 83},
               {BlendMode::Normal, Color{1, 1, 1, 0.5f}, 80, 85, 102}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.blend));
    uint32_t pixel = under;
    // Three pixels wide and turned by 45 degrees about the pixel's centre, the one texel covers
    // the whole pixel, so no edge affects the result.
    const QuadFrame frame = TurnedFrame({0.5f, 0.5f}, 45, 3, 1, 1);
    QuadPainter::Paint({&pixel, 1, 1, 1}, {texel, 1, 1, TexelOrder::Rgba}, frame, c.tint, c.blend,
                       QuadPainter::Sampling::Nearest, {0, 0, 1, 1});
    EXPECT_NEAR(static_cast<int>((pixel >> 16) & 0xff), c.r, 1);
    EXPECT_NEAR(static_cast<int>((pixel >> 8) & 0xff), c.g, 1);
    EXPECT_NEAR(static_cast<int>(pixel & 0xff), c.b, 1);
  }
}

TEST(QuadPainterTest, ASoftwareScreenShowsTurnedAndStretchedPicturesAsTheRendererDrawsThem) {
  auto device = testkit::OpenTestDevice(kCanvas, kCanvas);
  ASSERT_NE(device, nullptr);
  const TexturePtr blotch = device->CreateTexture(48, 40, BlotchTexels(48, 40));
  // Black, white, white, black: stretched far, how texels are weighed shows across each half.
  const TexturePtr checker = device->CreateTexture(2, 2, std::vector<uint8_t>{0, 0, 0, 255, 255, 255, 255, 255, 255, 255,
                                                                             255, 255, 0, 0, 0, 255});
  const TexturePtr target = device->CreateRenderTarget(kCanvas, kCanvas);
  ASSERT_TRUE(blotch && checker && target);
  const struct {
    const char* name;
    const TexturePtr& picture;
    float degrees, scale;
  } cases[] = {{"turned", blotch, 28, 2.1f},
               {"stretched upright", blotch, 0, 2.6f},
               {"shrunk upright", blotch, 0, 0.55f},
               {"a checker stretched far", checker, 0, 61.3f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Draws the same scene on either path and reads it back before the next call changes the
    // target, since ReadPixels takes whichever one is set.
    auto draw = [&](const TexturePtr& into) {
      device->SetTarget(into);
      device->Clear(Color{0.2f, 0.4f, 0.3f, 1});
      const float w = static_cast<float>(c.picture->Width()), h = static_cast<float>(c.picture->Height());
      device->DrawTexture(*c.picture, Affine2::Trs({80.4f, 78.2f}, c.degrees, {c.scale, c.scale}), {-w / 2, -h / 2, w, h},
                          {0, 0, 1, 1}, Color::White(), BlendMode::Normal);
      return device->ReadPixels(PixelFormat::Rgb);
    };
    const Image painted = draw(nullptr);  // the screen: painted by the engine
    const Image drawn = draw(target);     // a render target: drawn by the renderer
    ASSERT_EQ(painted.pixels.size(), drawn.pixels.size());
    int far = 0;
    // Bytes, not pixels, are counted, and a difference of up to 24 levels is let through.
    for (size_t i = 0; i < painted.pixels.size(); ++i) far += std::abs(painted.pixels[i] - drawn.pixels[i]) > 24;
    // Only along the edges, two pixels wide, may a pixel centre fall on the other side (the
    // renderer cuts a stretched picture's corners down to whole pixels).
    const float w = static_cast<float>(c.picture->Width()), h = static_cast<float>(c.picture->Height());
    // Three bytes a pixel, two pixels wide, along the perimeter 2(w + h) times the scale. The
    // turned case allows 3 * 2 * 2 * 88 * 2.1, cut to 2217, of the 76800 bytes in the image.
    const int edgeBytes = static_cast<int>(3.0f * 2.0f * 2.0f * (w + h) * c.scale);
    EXPECT_LT(far, edgeBytes);
    // Two blank images would agree too, so the picture must have shown up.
    EXPECT_FALSE(painted.IsUniform());
  }
}

}  // namespace
}  // namespace engine
