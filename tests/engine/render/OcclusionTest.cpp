// What a device that keeps pixels leaves out of a frame (draws that later opaque pictures cover,
// fully transparent parts of pictures) must leave every pixel as drawing everything would. The
// reference draws the same scene reading the target back after each draw, so that no draw can
// hide another.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/TextureCoverage.h"

namespace engine {
namespace {

using testkit::OpenTestDevice;

constexpr int kSide = 256;
constexpr Color kGround{0.2f, 0.3f, 0.6f, 1};

using SceneDraw = std::function<void(RenderDevice&)>;

/// A disc of a striped pattern with a soft rim on a transparent square: every kind of cell.
std::vector<uint8_t> DiscPixels(int side) {
  std::vector<uint8_t> rgba(static_cast<size_t>(side) * side * 4);
  const float centre = static_cast<float>(side) / 2, radius = centre * 0.8f;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      uint8_t* p = &rgba[(static_cast<size_t>(y) * side + x) * 4];
      const float d = std::hypot(static_cast<float>(x) + 0.5f - centre, static_cast<float>(y) + 0.5f - centre);
      p[0] = static_cast<uint8_t>((x * 7) % 256), p[1] = static_cast<uint8_t>((y * 5) % 256), p[2] = (x / 4 + y / 4) % 2 ? 230 : 40;
      p[3] = static_cast<uint8_t>(std::clamp((radius - d) * 64.0f, 0.0f, 255.0f));
    }
  return rgba;
}

/// An opaque checkerboard with a gradient, so a shifted texel shows.
std::vector<uint8_t> OpaquePixels(int width, int height) {
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
      p[0] = (x / 8 + y / 8) % 2 ? 250 : 20, p[1] = static_cast<uint8_t>(x % 256), p[2] = static_cast<uint8_t>(y % 256);
      p[3] = 255;
    }
  return rgba;
}

void DrawTurned(RenderDevice& device, const Texture& texture, Vec2 centre, float degrees, float scale,
                BlendMode blend = BlendMode::Normal, Color tint = Color::White()) {
  const float w = static_cast<float>(texture.Width()), h = static_cast<float>(texture.Height());
  device.DrawTexture(texture, Affine2::Trs(centre, degrees, {scale, scale}), {-w / 2, -h / 2, w, h}, {0, 0, 1, 1}, tint,
                     blend);
}

/// The same quad as DrawTexturedQuad would draw, sent as plain triangles (never cut into parts).
void DrawAsTriangles(RenderDevice& device, const Texture& texture, RectF at, BlendMode blend) {
  Mesh mesh;
  const Vec2 corners[4] = {{at.x, at.y}, {at.Right(), at.y}, {at.Right(), at.Bottom()}, {at.x, at.Bottom()}};
  const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  mesh.AddQuad(corners, uvs, Color::White());
  device.DrawMesh(mesh, &texture, blend);
}

class OcclusionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device = OpenTestDevice(kSide, kSide);
    ASSERT_NE(device, nullptr) << "an SDL device must open on the offscreen driver";
    target = device->CreateRenderTarget(kSide, kSide);
    disc = device->CreateTexture(96, 96, DiscPixels(96));
    board = device->CreateTexture(kSide / 2, kSide, OpaquePixels(kSide / 2, kSide));
    ASSERT_TRUE(target && disc && board);
    into = target;
  }

  /// The scene drawn in one go over a cleared target, with the pixels it counted.
  Image Render(const std::vector<SceneDraw>& scene, int64_t* pixels = nullptr) {
    device->SetTarget(into);
    device->Clear(kGround);
    device->ReadPixels(PixelFormat::Rgba);
    device->ResetStats();
    for (const SceneDraw& draw : scene) draw(*device);
    Image image = device->ReadPixels(PixelFormat::Rgba);
    if (pixels) *pixels = device->Stats().pixels;
    return image;
  }

  /// The scene with the target read back after every draw: nothing is left out for later draws.
  Image RenderEachOnItsOwn(const std::vector<SceneDraw>& scene, int64_t* pixels = nullptr) {
    device->SetTarget(into);
    device->Clear(kGround);
    device->ReadPixels(PixelFormat::Rgba);
    device->ResetStats();
    for (const SceneDraw& draw : scene) {
      draw(*device);
      device->ReadPixels(PixelFormat::Rgba);
    }
    if (pixels) *pixels = device->Stats().pixels;
    return device->ReadPixels(PixelFormat::Rgba);
  }

  void ExpectSameAsDrawnOneByOne(const std::vector<SceneDraw>& scene, bool expectFewerPixels) {
    int64_t culled = 0, whole = 0;
    const Image reference = RenderEachOnItsOwn(scene, &whole);
    const Image image = Render(scene, &culled);
    ASSERT_EQ(image.pixels.size(), reference.pixels.size());
    int differing = 0;
    for (size_t i = 0; i < image.pixels.size(); ++i) differing += image.pixels[i] != reference.pixels[i];
    EXPECT_EQ(differing, 0) << "bytes that differ from drawing every draw";
    if (expectFewerPixels) EXPECT_LT(culled, whole);
    else EXPECT_EQ(culled, whole);
  }

  std::unique_ptr<SdlRenderDevice> device;
  TexturePtr target, disc, board;
  /// Where the scenes are drawn: the render target, or the screen (null) where the device paints
  /// turned and stretched pictures itself.
  TexturePtr into;
};

TEST_F(OcclusionTest, WhatLaterOpaqueDrawsCoverIsLeftOutPixelForPixel) {
  struct Case {
    const char* name;
    std::vector<SceneDraw> scene;
  };
  const Texture& d = *disc;
  const Texture& b = *board;
  const Vec2 left[4] = {{0, 0}, {128, 0}, {128, 256}, {0, 256}}, whole[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const std::vector<Case> cases = {
      {"a turned disc half under a plain copy",
       {[&](RenderDevice& r) { DrawTurned(r, d, {120, 130}, 33, 1.7f); },
        [&](RenderDevice& r) { r.DrawTexturedQuad(&b, left, whole, Color::White(), BlendMode::Normal); }}},
      {"discs under a turned, scaled opaque picture",
       {[&](RenderDevice& r) { DrawTurned(r, d, {100, 100}, 10, 1.2f); },
        [&](RenderDevice& r) { DrawTurned(r, d, {150, 160}, -70, 0.9f, BlendMode::Additive); },
        [&](RenderDevice& r) { DrawTurned(r, b, {128, 128}, 27, 0.8f, BlendMode::Normal, Color{0.5f, 1, 0.8f, 1}); }}},
      {"a polygon and a disc under a tinted copy-sized quad",
       {[&](RenderDevice& r) {
          const std::vector<Vec2> square{{10, 10}, {120, 10}, {120, 200}, {10, 200}};
          r.DrawPolygon(square, Color{1, 0, 0, 1}, BlendMode::Normal);
        },
        [&](RenderDevice& r) { DrawTurned(r, d, {64, 100}, 45, 1.0f); },
        [&](RenderDevice& r) { r.DrawTexturedQuad(&b, left, whole, Color{0.3f, 0.9f, 1, 1}, BlendMode::Normal); }}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectSameAsDrawnOneByOne(c.scene, true);
  }
}

TEST_F(OcclusionTest, OnTheScreenAStretchedPictureIsLeftOutWhereOpaquePicturesCoverIt) {
  into = nullptr;
  const Texture& d = *disc;
  const Texture& b = *board;
  const Vec2 left[4] = {{0, 0}, {128, 0}, {128, 256}, {0, 256}}, whole[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  ExpectSameAsDrawnOneByOne({[&](RenderDevice& r) { DrawTurned(r, d, {120, 128}, 0, 2.45f); },
                             [&](RenderDevice& r) { DrawTurned(r, d, {60, 200}, 0, 0.7f, BlendMode::Additive); },
                             [&](RenderDevice& r) { DrawTurned(r, b, {150, 90}, 37, 0.6f); },
                             [&](RenderDevice& r) { r.DrawTexturedQuad(&b, left, whole, Color::White(), BlendMode::Normal); }},
                            true);
  // Opaque texels against an empty cell, stretched six times: weighed sampling reaches half a
  // texel (three pixels) over the empty cell, whose tiles there must still be drawn.
  std::vector<uint8_t> halfPixels(32 * 16 * 4, 0);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) std::fill_n(&halfPixels[(static_cast<size_t>(y) * 32 + x) * 4], 4, uint8_t{230});
  const TexturePtr half = device->CreateTexture(32, 16, halfPixels);
  ASSERT_NE(half, nullptr);
  ExpectSameAsDrawnOneByOne({[&](RenderDevice& r) { DrawTurned(r, *half, {126, 128}, 0, 6); },
                             [&](RenderDevice& r) { DrawTurned(r, b, {40, 128}, 20, 0.3f); }},
                            true);
}

TEST_F(OcclusionTest, TranslucentOrBlendedPicturesHideNothing) {
  const Texture& d = *disc;
  const Texture& b = *board;
  for (const auto& [tint, blend] : {std::pair{Color{1, 1, 1, 0.9f}, BlendMode::Normal},
                                    std::pair{Color::White(), BlendMode::Multiply},
                                    std::pair{Color::White(), BlendMode::Additive}}) {
    SCOPED_TRACE(static_cast<int>(blend));
    ExpectSameAsDrawnOneByOne({[&](RenderDevice& r) { DrawTurned(r, d, {120, 130}, 20, 1.5f); },
                               [&, tint = tint, blend = blend](RenderDevice& r) { DrawTurned(r, b, {128, 128}, 0, 1, blend, tint); }},
                              false);
  }
}

TEST_F(OcclusionTest, OnlyTheClippedPartOfAnOccluderHides) {
  const Texture& d = *disc;
  const Texture& b = *board;
  ExpectSameAsDrawnOneByOne({[&](RenderDevice& r) { DrawTurned(r, d, {100, 128}, 15, 1.8f); },
                             [&](RenderDevice& r) {
                               r.SetClipRect(RectI{0, 0, 70, 256});
                               DrawTurned(r, b, {64, 128}, 0, 1);
                               r.SetClipRect(std::nullopt);
                             },
                             [&](RenderDevice& r) {
                               // Clipped itself: only its part within the clip shows or hides.
                               r.SetClipRect(RectI{100, 40, 90, 90});
                               DrawTurned(r, d, {140, 90}, 60, 1.4f);
                               r.SetClipRect(std::nullopt);
                             }},
                            true);
  int64_t pixels = 0;
  const Image image = Render({[&](RenderDevice& r) {
                                r.SetClipRect(RectI{0, 0, 70, 256});
                                DrawTurned(r, b, {64, 128}, 0, 1);
                              }},
                             &pixels);
  EXPECT_EQ(pixels, 70 * 256);
  EXPECT_TRUE(testkit::PixelNear(image, 200, 100, kGround, 1));
}

TEST_F(OcclusionTest, TransparentCellsAreSkippedExceptWhereTheBlendChangesTheTarget) {
  const Texture& d = *disc;
  const RectF at{40, 50, 96, 96};  // texel for pixel, on whole pixels: drawn as its cells
  for (BlendMode blend : {BlendMode::Normal, BlendMode::Additive, BlendMode::Multiply}) {
    SCOPED_TRACE(static_cast<int>(blend));
    const Vec2 corners[4] = {{at.x, at.y}, {at.Right(), at.y}, {at.Right(), at.Bottom()}, {at.x, at.Bottom()}};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    int64_t asCells = 0, asTriangles = 0;
    const Image cells = Render({[&](RenderDevice& r) { r.DrawTexturedQuad(&d, corners, uvs, Color::White(), blend); }}, &asCells);
    const Image triangles = Render({[&](RenderDevice& r) { DrawAsTriangles(r, d, at, blend); }}, &asTriangles);
    EXPECT_EQ(cells.pixels, triangles.pixels);
    EXPECT_EQ(asTriangles, 96 * 96);
    if (blend == BlendMode::Multiply) EXPECT_EQ(asCells, 96 * 96) << "alpha 0 still changes the target under Multiply";
    else EXPECT_LT(asCells, 96 * 96 * 8 / 10);
  }
}

TEST_F(OcclusionTest, TransparentCellsAreSkippedWhicheverCornerTheQuadStartsFrom) {
  // The interface lists a quad's corners from its lower left; sprites from the upper left. The
  // same picture on the same pixels is the same draw either way, seams between its cells
  // included (sizes whose cell edges are no round fractions of the picture).
  for (const int side : {96, 130, 181}) {
    const TexturePtr picture = device->CreateTexture(side, side, DiscPixels(side));
    ASSERT_TRUE(picture);
    const RectF at{37, 23, static_cast<float>(side), static_cast<float>(side)};
    const Vec2 corners[4] = {{at.x, at.y}, {at.Right(), at.y}, {at.Right(), at.Bottom()}, {at.x, at.Bottom()}};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    int64_t asTriangles = 0;
    const Image triangles =
        Render({[&](RenderDevice& r) { DrawAsTriangles(r, *picture, at, BlendMode::Normal); }}, &asTriangles);
    for (int first = 0; first < 4; ++first) {
      SCOPED_TRACE(std::to_string(side) + " texels, from corner " + std::to_string(first));
      Vec2 from[4], uvFrom[4];
      for (int i = 0; i < 4; ++i) from[i] = corners[(first + i) % 4], uvFrom[i] = uvs[(first + i) % 4];
      int64_t asCells = 0;
      const Image cells = Render(
          {[&](RenderDevice& r) { r.DrawTexturedQuad(picture.get(), from, uvFrom, Color::White(), BlendMode::Normal); }},
          &asCells);
      EXPECT_EQ(cells.pixels, triangles.pixels);
      EXPECT_LT(asCells, asTriangles * 8 / 10);
    }
  }
}

TEST_F(OcclusionTest, CoverageMapSeesEmptyOpaqueAndMixedCells) {
  const TextureCoverage map = TextureCoverage::FromRgba(96, 96, DiscPixels(96));
  EXPECT_EQ(map.Columns(), 12);
  EXPECT_EQ(map.At(0, 0), CellCover::Empty);
  EXPECT_EQ(map.At(6, 6), CellCover::Opaque);
  EXPECT_EQ(map.At(6, 1), CellCover::Mixed);  // the soft rim
  // A cell is judged with its margin: one translucent texel just beyond a cell spoils its neighbour.
  std::vector<uint8_t> rgba(static_cast<size_t>(64) * 64 * 4, 255);
  rgba[(static_cast<size_t>(5) * 64 + 8) * 4 + 3] = 128;  // texel (8, 5): column 1, next to column 0
  const TextureCoverage nearEdge = TextureCoverage::FromRgba(64, 64, rgba);
  EXPECT_EQ(nearEdge.At(0, 0), CellCover::Mixed);
  EXPECT_EQ(nearEdge.At(1, 0), CellCover::Mixed);
  EXPECT_EQ(nearEdge.At(3, 0), CellCover::Opaque);
  EXPECT_EQ(TextureCoverage::FromRgba(16, 16, {}).At(0, 0), CellCover::Empty);
}

TEST_F(OcclusionTest, ATargetSwitchRunsTheDrawsRecordedSoFar) {
  TexturePtr picture = device->CreateRenderTarget(64, 64);
  ASSERT_NE(picture, nullptr);
  device->SetTarget(picture);
  device->Clear(Color{1, 0, 0, 1});
  // Drawn into the picture, then the picture drawn into the frame: the picture must be finished
  // before it is read, and drawing into it again later must not change the frame drawn earlier.
  device->SetTarget(target);
  device->Clear(kGround);
  device->DrawTexture(*picture, Affine2{}, {0, 0, 64, 64}, {0, 0, 1, 1}, Color::White(), BlendMode::Normal);
  device->SetTarget(picture);
  device->Clear(Color{0, 1, 0, 1});
  device->SetTarget(target);
  device->DrawTexture(*picture, Affine2{}, {100, 0, 64, 64}, {0, 0, 1, 1}, Color::White(), BlendMode::Normal);
  const Image image = device->ReadPixels(PixelFormat::Rgb);
  EXPECT_TRUE(testkit::PixelNear(image, 30, 30, Color{1, 0, 0, 1}, 1));
  EXPECT_TRUE(testkit::PixelNear(image, 130, 30, Color{0, 1, 0, 1}, 1));
  EXPECT_TRUE(testkit::PixelNear(image, 30, 200, kGround, 1));
}

TEST_F(OcclusionTest, AClearUnderAWholeOpaqueCopyIsLeftOut) {
  TexturePtr full = device->CreateTexture(kSide, kSide, OpaquePixels(kSide, kSide));
  ASSERT_NE(full, nullptr);
  device->SetTarget(target);
  device->ResetStats();
  device->Clear(kGround);
  DrawTurned(*device, *disc, {100, 100}, 30, 1.0f);
  device->DrawTexture(*full, Affine2{}, {0, 0, kSide, kSide}, {0, 0, 1, 1}, Color::White(), BlendMode::Normal);
  const Image image = device->ReadPixels(PixelFormat::Rgb);
  EXPECT_EQ(device->Stats().pixels, kSide * kSide) << "only the copy reaches the target";
  EXPECT_EQ(device->Stats().drawCalls, 1);
  EXPECT_TRUE(testkit::PixelNear(image, 12, 4, Color{250 / 255.0f, 12 / 255.0f, 4 / 255.0f, 1}, 1));
}

}  // namespace
}  // namespace engine
