// The loss events come from SDL itself; the test sends them the way the renderer would.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/TextRasterizer.h"

namespace engine {
namespace {

using testkit::OpenTestDevice;
using testkit::PixelNear;

constexpr Color kBackground{0.1f, 0.1f, 0.3f, 1};
constexpr Color kPureRed{1, 0, 0, 1};

// Lists the corners around the edge, so neighbours in the list share a side. Square(20, 20, 60)
// covers 20 to 80 on both axes, which makes (50, 50) its middle.
std::vector<Vec2> Square(float x, float y, float side) { return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}}; }

TexturePtr WhiteTexture(RenderDevice& device, int side) {
  // The cast on the first factor makes the whole product size_t instead of int. Four bytes of 255
  // per pixel give opaque white, so the tint passed to DrawTexture is the colour expected on the
  // target.
  return device.CreateTexture(side, side, std::vector<uint8_t>(static_cast<size_t>(side) * side * 4, 255));
}

class SdlRenderDeviceTest : public ::testing::Test {
 protected:
  // A failed ASSERT here also skips the test body, so tests may use device and target unchecked.
  // SetTarget has to come before Clear for the background to land on the 256 px target that the
  // tests read back.
  void SetUp() override {
    device = OpenTestDevice();
    ASSERT_NE(device, nullptr) << "an SDL device must open on the offscreen driver";
    target = device->CreateRenderTarget(256, 256);
    ASSERT_NE(target, nullptr);
    device->SetTarget(target);
    device->Clear(kBackground);
  }
  // Declared before target: members are destroyed in reverse order, so the fixture lets go of the
  // target while the device still exists.
  std::unique_ptr<SdlRenderDevice> device;
  TexturePtr target;
};

TEST_F(SdlRenderDeviceTest, SceneOfShapesTextureAndTextReadsBackAsDrawn) {
  device->DrawPolygon(Square(20, 20, 60), kPureRed, BlendMode::Normal);
  device->DrawGradientPolygon(Square(120, 20, 100), Color{1, 1, 0, 1}, Color{0, 0, 1, 1}, true, BlendMode::Normal);
  const std::vector<Vec2> line{{20, 200}, {120, 230}, {230, 200}};
  device->DrawPolyline(line, 8, Color{0, 1, 0, 1}, false, BlendMode::Normal);
  TexturePtr white = WhiteTexture(*device, 8);
  device->DrawTexture(*white, Affine2{}, {20, 120, 50, 50}, {0, 0, 1, 1}, Color{1, 0, 1, 1}, BlendMode::Normal);
  FontLibrary fonts;
  TextRasterizer text(*device, fonts);
  // label is a reference to what the rasterizer returned, not a copy; no further Rasterize call is
  // made while it is in use.
  const RasterizedText& label = text.Rasterize("等级: 7", {.pixelSize = 24});
  ASSERT_NE(label.texture, nullptr);
  device->DrawTexture(*label.texture, Affine2::Trs({100, 140}, 0, {1, 1}),
                      {0, 0, float(label.metrics.width), float(label.metrics.height)}, {0, 0, 1, 1}, Color::White(),
                      BlendMode::Normal);

  Image pixels = device->ReadPixels(PixelFormat::Rgb);
  ASSERT_EQ(pixels.width, 256);
  ASSERT_EQ(pixels.height, 256);
  EXPECT_EQ(pixels.channels, 3);
  EXPECT_FALSE(pixels.IsUniform());
  EXPECT_TRUE(PixelNear(pixels, 50, 50, kPureRed));
  EXPECT_TRUE(PixelNear(pixels, 5, 5, kBackground));
  EXPECT_TRUE(PixelNear(pixels, 45, 145, Color{1, 0, 1, 1}));
  EXPECT_TRUE(PixelNear(pixels, 120, 230, Color{0, 1, 0, 1}));
  // The gradient runs from yellow at its top to blue at its bottom.
  EXPECT_TRUE(PixelNear(pixels, 170, 22, Color{1, 1, 0, 1}, 12));
  // The gradient box spans rows 20 to 120. The centre of row 22 is 2.5% of the way down and that
  // of row 118 is 98.5%, so neither is a pure end colour and both need the wider tolerance.
  EXPECT_TRUE(PixelNear(pixels, 170, 118, Color{0, 0, 1, 1}, 12));
  EXPECT_TRUE(PixelNear(pixels, 170, 70, Color{0.5f, 0.5f, 0.5f, 1}, 16));
  // The text left light pixels inside its box.
  int light = 0;
  // Each comparison adds 0 or 1. The background has red 0.1 and the green line has red 0, so a red
  // above 0.7 in this box comes from the white text. The x < 256 test keeps the scan inside the
  // image if the label is wider than 156 px.
  for (int y = 140; y < 140 + label.metrics.height; ++y)
    for (int x = 100; x < 100 + label.metrics.width && x < 256; ++x) light += pixels.ColorAt(x, y).r > 0.7f;
  EXPECT_GT(light, 20);
}

TEST_F(SdlRenderDeviceTest, BlendModesCombineAsNamed) {
  struct Case {
    BlendMode blend;
    Color over;
    Color expected;
  };
  // Each expected colour is the result over pure red. Half-transparent blue in Normal leaves 1 *
  // 0.5 red and adds 1 * 0.5 blue. Additive scales the source by its alpha first, so green at 0.5
  // adds 0.5 and red stays 1. Multiply works per channel: 0.5 * 1 red, 1 * 0 green.
  const Case cases[] = {
      {BlendMode::Normal, Color{0, 1, 0, 1}, Color{0, 1, 0, 1}},
      {BlendMode::Normal, Color{0, 0, 1, 0.5f}, Color{0.5f, 0, 0.5f, 1}},
      {BlendMode::Additive, Color{0, 1, 0, 1}, Color{1, 1, 0, 1}},
      {BlendMode::Additive, Color{0, 1, 0, 0.5f}, Color{1, 0.5f, 0, 1}},
      {BlendMode::Multiply, Color{0.5f, 1, 1, 1}, Color{0.5f, 0, 0, 1}},
  };
  TexturePtr white = WhiteTexture(*device, 4);
  int column = 0;
  // Every case gets a column 50 px apart, the last ending at 205 + 40 = 245, inside the target.
  // The upper square is blended as a plain polygon and the lower one through a white texture, so
  // both drawing paths must give the same result. Red goes down first as the known colour to blend
  // with.
  for (const Case& c : cases) {
    float x = 5.0f + 50.0f * column++;
    device->DrawPolygon(Square(x, 10, 40), kPureRed, BlendMode::Normal);
    device->DrawPolygon(Square(x, 10, 40), c.over, c.blend);
    device->DrawPolygon(Square(x, 100, 40), kPureRed, BlendMode::Normal);
    device->DrawTexture(*white, Affine2{}, {x, 100, 40, 40}, {0, 0, 1, 1}, c.over, c.blend);
  }
  Image pixels = device->ReadPixels(PixelFormat::Rgb);
  column = 0;
  for (const Case& c : cases) {
    // 25 is the left edge 5 plus half the side of 40, the middle of the square. The increment
    // happens here, so the failure messages below count cases from 1.
    int x = 25 + 50 * column++;
    EXPECT_TRUE(PixelNear(pixels, x, 35, c.expected)) << "untextured, case " << column;
    EXPECT_TRUE(PixelNear(pixels, x, 125, c.expected)) << "textured, case " << column;
  }
}

TEST_F(SdlRenderDeviceTest, RotatedQuadCoversItsCentreButNotItsBoundingCorners) {
  TexturePtr white = WhiteTexture(*device, 16);
  // A 100 px square turned 45 degrees about (128, 128).
  Affine2 toPixels = Affine2::Trs({128, 128}, 45, {1, 1});
  // The rectangle is centred on the local origin, so the rotation turns it about its own middle
  // before the translation carries it to (128, 128). Half its diagonal is 50 * sqrt(2), about 70.7
  // px.
  device->DrawTexture(*white, toPixels, {-50, -50, 100, 100}, {0, 0, 1, 1}, Color{0, 1, 1, 1}, BlendMode::Normal);
  Image pixels = device->ReadPixels(PixelFormat::Rgb);
  EXPECT_TRUE(PixelNear(pixels, 128, 128, Color{0, 1, 1, 1}));
  EXPECT_TRUE(PixelNear(pixels, 128, 128 - 65, Color{0, 1, 1, 1}));  // the diamond reaches 70 px up
  // The unturned square would cover 78 to 178 and so contain (80, 80). In the diamond, the
  // horizontal and vertical distances from the centre may add up to at most 70.7; here they add up
  // to 96.
  EXPECT_TRUE(PixelNear(pixels, 128 - 48, 128 - 48, kBackground));   // where the unturned corner was
}

TEST_F(SdlRenderDeviceTest, ClipRectangleLimitsDrawingUntilLifted) {
  device->SetClipRect(RectI{0, 0, 128, 256});
  device->DrawPolygon(Square(0, 0, 256), kPureRed, BlendMode::Normal);
  Image clipped = device->ReadPixels(PixelFormat::Rgb);
  EXPECT_TRUE(PixelNear(clipped, 60, 128, kPureRed));
  EXPECT_TRUE(PixelNear(clipped, 200, 128, kBackground));
  // The same polygon is drawn again after the clip is lifted, so the change at x = 200 can only
  // come from the clip.
  device->SetClipRect(std::nullopt);
  device->DrawPolygon(Square(0, 0, 256), kPureRed, BlendMode::Normal);
  EXPECT_TRUE(PixelNear(device->ReadPixels(PixelFormat::Rgb), 200, 128, kPureRed));
}

TEST_F(SdlRenderDeviceTest, TransparentTargetKeepsPartialAlpha) {
  // The opaque background from SetUp would keep the alpha at 1 under any Normal drawing. Starting
  // from alpha 0, the half-transparent white leaves 0.5 * 255, about 128, and untouched pixels
  // stay at 0.
  device->Clear(Color::Clear());
  device->DrawPolygon(Square(10, 10, 100), Color{1, 1, 1, 0.5f}, BlendMode::Normal);
  Image pixels = device->ReadPixels(PixelFormat::Rgba);
  ASSERT_EQ(pixels.channels, 4);
  EXPECT_NEAR(pixels.At(60, 60)[3], 128, 3);
  EXPECT_EQ(pixels.At(200, 200)[3], 0);
}

TEST_F(SdlRenderDeviceTest, LostTargetsRaiseTheGenerationAndStayUsable) {
  const uint64_t before = device->TargetsGeneration();
  SDL_Event event{};
  event.type = SDL_RENDER_TARGETS_RESET;
  SDL_PushEvent(&event);
  // The pushed event waits in SDL's queue until BeginFrame handles it. Afterwards no target is
  // bound, so the test has to call SetTarget before it draws, and it does so with the same texture
  // object as before.
  device->BeginFrame();
  EXPECT_EQ(device->TargetsGeneration(), before + 1);
  EXPECT_EQ(device->CurrentTarget(), nullptr);
  device->SetTarget(target);
  device->Clear(kPureRed);
  Image pixels = device->ReadPixels(PixelFormat::Rgb);
  EXPECT_EQ(pixels.width, 256);
  EXPECT_TRUE(PixelNear(pixels, 10, 10, kPureRed));
  device->BeginFrame();
  EXPECT_EQ(device->TargetsGeneration(), before + 1) << "no new loss, no new generation";
}

TEST_F(SdlRenderDeviceTest, DeviceResetRebuildsTexturesFromTheirPixels) {
  TexturePtr white = WhiteTexture(*device, 4);
  SDL_Event event{};
  event.type = SDL_RENDER_DEVICE_RESET;
  SDL_PushEvent(&event);
  device->BeginFrame();
  // Only the target is bound again; the white texture is not created a second time, so the device
  // itself must have restored its pixels for the green tint to show.
  device->SetTarget(target);
  device->DrawTexture(*white, Affine2{}, {0, 0, 64, 64}, {0, 0, 1, 1}, Color{0, 1, 0, 1}, BlendMode::Normal);
  EXPECT_TRUE(PixelNear(device->ReadPixels(PixelFormat::Rgb), 32, 32, Color{0, 1, 0, 1}));
}

TEST_F(SdlRenderDeviceTest, ColouredTexturesShowTheirColoursBeforeAndAfterADeviceReset) {
  // An opaque picture is kept in the window's layout, a see-through one as RGBA bytes: each must
  // come out in its own colours, red and blue not swapped, also when rebuilt from what was kept.
  auto solid = [&](uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 16; ++i) rgba.insert(rgba.end(), {r, g, b, a});
    return device->CreateTexture(4, 4, rgba);
  };
  // The two pictures have red and blue exchanged, so a channel swap would show in either. Alpha
  // 254 is one step below opaque: enough to make IsOpaque false, yet the background shifts the
  // drawn colour by less than one step of 255.
  const TexturePtr opaque = solid(200, 100, 30, 255), seeThrough = solid(30, 100, 200, 254);
  ASSERT_NE(opaque, nullptr);
  ASSERT_NE(seeThrough, nullptr);
  EXPECT_TRUE(opaque->IsOpaque());
  EXPECT_FALSE(seeThrough->IsOpaque());
  auto drawnColours = [&] {
    // Binds the target on each call, so the same lambda also works after the reset.
    device->SetTarget(target);
    device->DrawTexture(*opaque, Affine2{}, {0, 0, 64, 64}, {0, 0, 1, 1}, Color::White(), BlendMode::Normal);
    device->DrawTexture(*seeThrough, Affine2{}, {64, 0, 64, 64}, {0, 0, 1, 1}, Color::White(), BlendMode::Normal);
    const Image pixels = device->ReadPixels(PixelFormat::Rgb);
    EXPECT_TRUE(PixelNear(pixels, 32, 32, Color{200 / 255.0f, 100 / 255.0f, 30 / 255.0f, 1}, 2));
    EXPECT_TRUE(PixelNear(pixels, 96, 32, Color{30 / 255.0f, 100 / 255.0f, 200 / 255.0f, 1}, 3));
  };
  drawnColours();
  SDL_Event event{};
  event.type = SDL_RENDER_DEVICE_RESET;
  SDL_PushEvent(&event);
  device->BeginFrame();
  drawnColours();
}

TEST_F(SdlRenderDeviceTest, ScreenFollowsResize) {
  device->Resize(300, 200);
  // SetUp bound the 256 px target, yet the reads below expect 300 by 200: after BeginFrame,
  // drawing and reading go to the screen. The last pixel, (299, 199), shows that the clear reached
  // the new edges.
  device->BeginFrame();
  EXPECT_EQ(device->ScreenWidth(), 300);
  EXPECT_EQ(device->ScreenHeight(), 200);
  device->Clear(kPureRed);
  Image screen = device->ReadPixels(PixelFormat::Rgb);
  EXPECT_EQ(screen.width, 300);
  EXPECT_EQ(screen.height, 200);
  EXPECT_TRUE(PixelNear(screen, 299, 199, kPureRed));
}

TEST_F(SdlRenderDeviceTest, MalformedRequestsAreRefusedWithAMessage) {
  LogCapture log;
  // The refused requests are a zero width, 3 bytes where a 2 by 2 RGBA picture needs 16, and a
  // width of 100000. Each must return null and log exactly one error.
  EXPECT_EQ(device->CreateTexture(0, 10, {}), nullptr);
  EXPECT_EQ(device->CreateTexture(2, 2, std::vector<uint8_t>(3, 0)), nullptr);
  EXPECT_EQ(device->CreateRenderTarget(100000, 4), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
  TexturePtr plain = WhiteTexture(*device, 2);
  device->SetTarget(plain);
  // A refused SetTarget does not keep the earlier target: the one from SetUp is unbound as well.
  EXPECT_EQ(device->CurrentTarget(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "not a render target"));
}

}  // namespace
}  // namespace engine
