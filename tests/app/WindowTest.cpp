// The game in a desktop window of any shape: the picture fits whole, clicks land where they are
// drawn, fullscreen goes and comes back, and the window opens where it was left.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "app/WindowMemory.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlEventTranslator.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/GameViewport.h"
#include "engine/render/SdlRenderDevice.h"

namespace {

using engine::GameViewport;
using engine::Input;
using engine::ViewportRect;

// The expected rectangle is listed as x, y, width, height in window pixels.
struct FitCase {
  int width, height;
  ViewportRect expected;
};

class GameViewportTest : public testing::TestWithParam<FitCase> {};

TEST_P(GameViewportTest, WiderThanNineBySixteenIsPillarboxedTallerKeepsTheWholeWindow) {
  EXPECT_EQ(GameViewport::Fit(GetParam().width, GetParam().height), GetParam().expected);
}

// The column is height * 9 / 16 rounded down, and the left bar is half the rest, also rounded
// down: 1080 * 9 / 16 = 607, then (1920 - 607) / 2 = 656. At 541 by 960 the half is 0, so the
// spare pixel falls on the right. An empty window still gives a 1 by 1 rectangle, so the size is
// not zero for code that divides by it.
INSTANTIATE_TEST_SUITE_P(Windows, GameViewportTest,
                         testing::Values(FitCase{540, 960, {0, 0, 540, 960}},      // exactly 9:16
                                         FitCase{1080, 1920, {0, 0, 1080, 1920}},
                                         FitCase{1080, 1080, {236, 0, 607, 1080}},  // square
                                         FitCase{1920, 1080, {656, 0, 607, 1080}},  // a landscape monitor
                                         FitCase{541, 960, {0, 0, 540, 960}},       // a pixel too wide
                                         FitCase{540, 1300, {0, 0, 540, 1300}},     // taller: margins rule
                                         FitCase{0, 0, {0, 0, 1, 1}}));

// Screen reports the 607 pixel column and not the 1920 pixel window, so pointer positions must be
// measured from the column's left edge at 656. The click at 756 becomes 100, and y turns over
// within the height: 1080 - 1 - 80 = 999.
TEST(WindowInput, AClickInAPillarboxedWindowLandsOnTheGamesPixel) {
  Input::Reset();
  engine::SdlEventTranslator translator;
  translator.SetPillarbox(true);
  translator.SetSizes(1920, 1080, 1920, 1080);
  EXPECT_EQ(engine::Screen::width, 607);
  EXPECT_EQ(engine::Screen::height, 1080);
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 656 + 100;  // 100 pixels into the game's column
  e.button.y = 80;
  translator.Translate(e);
  Input::BeginFrame();
  EXPECT_FLOAT_EQ(Input::PointerPosition().x, 100);
  EXPECT_FLOAT_EQ(Input::PointerPosition().y, 1079 - 80);
  Input::Reset();
  // Screen is static, so the size used by the other tests is put back.
  engine::Screen::width = 1080;
  engine::Screen::height = 1920;
}

// Opens a real but hidden window. Video has to start before the device is created, and the
// platform is given the window only once the device exists. A fatal failure in SetUp skips the
// test body but still runs TearDown, where resetting a null device does nothing.
class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    ASSERT_TRUE(platform.StartVideo(why)) << why;
    engine::SdlDeviceOptions options;
    options.hidden = true;
    options.vsync = false;
    options.pillarbox = true;
    device = engine::SdlRenderDevice::Create(options);
    ASSERT_NE(device, nullptr);
    platform.AttachWindow(device->Window(), true);
  }
  void TearDown() override {
    // The device goes first, while the platform that started video is still alive.
    device.reset();
    engine::Screen::width = 1080;
    engine::Screen::height = 1920;
  }
  engine::SdlPlatform platform;
  std::unique_ptr<engine::SdlRenderDevice> device;
};

// The column is 900 * 9 / 16 = 506.25, rounded down to 506. Screen, the device and the pixels read
// back must all agree on it, or clicks and drawing would drift apart.
TEST_F(WindowTest, AWideWindowDrawsTheGameInAColumnOfItsHeight) {
  SDL_SetWindowSize(device->Window(), 1200, 900);
  platform.PumpEvents();  // no resize event needed: the size is read every frame
  EXPECT_EQ(engine::Screen::width, 506);
  EXPECT_EQ(engine::Screen::height, 900);
  EXPECT_EQ(device->ScreenWidth(), 506);
  EXPECT_EQ(device->ScreenHeight(), 900);
  device->BeginFrame();
  device->Clear(engine::Color::Hex(0x8fd3ff));
  const engine::Image picture = device->ReadPixels(engine::PixelFormat::Rgb);
  EXPECT_EQ(picture.width, 506) << "the screenshot is the game's picture, not the bars";
  EXPECT_EQ(picture.height, 900);
}

TEST_F(WindowTest, FullscreenAndBackGivesTheWindowItsSizeAndPlaceAgain) {
  SDL_SetWindowSize(device->Window(), 540, 1000);  // taller than 9:16: the whole window
  platform.PumpEvents();
  const engine::SdlPlatform::Placement before = platform.GetPlacement();
  // A second round catches an error that builds up, such as a size saved while still fullscreen
  // and then restored as the windowed one.
  for (int round = 0; round < 2; ++round) {
    platform.SetFullscreen(true);
    platform.PumpEvents();
    EXPECT_EQ(platform.GetPlacement().width, before.width) << "the windowed size is kept while fullscreen";
    platform.SetFullscreen(false);
    platform.PumpEvents();
    const engine::SdlPlatform::Placement after = platform.GetPlacement();
    EXPECT_FALSE(after.fullscreen);
    EXPECT_EQ(after.width, before.width);
    EXPECT_EQ(after.height, before.height);
    EXPECT_EQ(engine::Screen::width, 540) << "the whole picture, not a zoomed part";
    EXPECT_EQ(engine::Screen::height, 1000);
  }
}

// Runs on in-memory prefs, so no file is touched. The saved values are x, y, width, height and
// fullscreen, in that order.
TEST(WindowMemoryTest, ThePlacementComesBackAtTheNextStartAndNonsenseIsDropped) {
  engine::Prefs::OpenInMemory();
  EXPECT_FALSE(app::WindowMemory::Load().has_value()) << "a first start opens the default window";
  app::WindowMemory::Save({120, 80, 720, 1280, true});
  const std::optional<app::WindowMemory::Placement> back = app::WindowMemory::Load();
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->x, 120);
  EXPECT_EQ(back->y, 80);
  EXPECT_EQ(back->width, 720);
  EXPECT_EQ(back->height, 1280);
  EXPECT_TRUE(back->fullscreen);
  // Overwrites one saved key. A single bad number drops the whole placement, since the rest of it
  // makes no window without a width. The key must match the one WindowMemory reads, or the good
  // placement would still load and the check below would fail.
  engine::Prefs::SetInt("windowWidth", -5);
  engine::LogCapture log;
  EXPECT_FALSE(app::WindowMemory::Load().has_value());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is not a window"));
  engine::Prefs::Close();
}

}  // namespace
