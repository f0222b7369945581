// The main scene as the player sees it: drawn on a real (offscreen) device with the game's looks,
// the HUD's caption, the camera on very tall screens, and rigs that know every animation the
// level asks of them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "art/LookLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "play/level/LevelCatalog.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/game/GameFixture.h"

namespace grainfall::test {
namespace {

using engine::LogLevel;

class PresentationTest : public GameFixture {
 protected:
  void TearDown() override {
    GameFixture::TearDown();
    engine::Screen::width = 1080;
    engine::Screen::height = 1920;
  }

  /// The render and UI systems of the app on `device`, with every look of the game registered.
  engine::RenderSystem& InstallRenderer(std::unique_ptr<engine::RenderDevice> device) {
    auto render = std::make_unique<engine::RenderSystem>(std::move(device));
    art::RegisterLooks(render->Looks());
    engine::RenderSystem& system = *render;
    engine::Engine::Get().AddSystem(std::move(render));
    engine::UiEventSystem::Install();
    return system;
  }
  /// The same on a hidden window drawn by SDL's software renderer, or null when no video driver
  /// opens one.
  engine::RenderSystem* InstallSoftwareRenderer(int width, int height) {
    engine::SdlDeviceOptions options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.vsync = false;
    options.software = true;
    std::unique_ptr<engine::SdlRenderDevice> device = engine::SdlRenderDevice::Create(options);
    if (!device) return nullptr;
    engine::Screen::width = width;
    engine::Screen::height = height;
    return &InstallRenderer(std::move(device));
  }
  void InstallNullRenderer(int width, int height) {
    engine::Screen::width = width;
    engine::Screen::height = height;
    InstallRenderer(std::make_unique<engine::NullRenderDevice>(width, height));
  }
  /// The levels of data/levels.json, read once the game's templates are registered.
  static std::vector<LevelEntry> ShippedLevels() {
    EXPECT_TRUE(RegisterGameScenes());
    std::optional<std::vector<LevelEntry>> levels = LevelCatalog::LoadFromDataFolder();
    EXPECT_TRUE(levels.has_value());
    return levels.value_or(std::vector<LevelEntry>{});
  }
  /// Pecks good seeds until the level is won (or the time runs out).
  void WinLevel() {
    for (int i = 0; i < 40 && Section("controller")["isPaused"] == false; ++i) {
      if (!StrikeWhen(Is("Good"), 10)) break;
      Frames(6);
    }
    Seconds(2);
  }
  template <typename T>
  static T* FindNamed(const std::string& name) {
    T* found = nullptr;
    engine::Engine::Get().GetScene().ForEachComponent<T>([&](T& c) {
      if (found == nullptr && c.GetNode().GetName() == name) found = &c;
    });
    return found;
  }
};

TEST_F(PresentationTest, FirstLevelDrawsItsLooksOnA1080By1920Screen) {
  engine::RenderSystem* installed = InstallSoftwareRenderer(1080, 1920);
  if (installed == nullptr) GTEST_SKIP() << "no SDL video driver here";
  engine::RenderSystem& render = *installed;
  engine::LogCapture log;
  ASSERT_TRUE(RegisterGameScenes());
  Gameplay::StartStraightIntoLevel(0);
  ASSERT_TRUE(engine::Engine::Get().LoadSceneNow("Scene1"));
  Frames(40);  // the fade has cleared; the cob, the bird and the tutorial card show

  const engine::Image shot = render.CaptureScreen();
  ASSERT_EQ(shot.width, 1080);
  ASSERT_EQ(shot.height, 1920);
  // Sky, cob, seeds, bird and HUD: a finished frame has many colours and no black gaps.
  std::set<uint32_t> colours;
  int black = 0;
  for (int y = 0; y < shot.height; y += 4) {
    for (int x = 0; x < shot.width; x += 4) {
      const uint8_t* p = shot.At(x, y);
      colours.insert(static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2]);
      if (p[0] < 8 && p[1] < 8 && p[2] < 8) ++black;
    }
  }
  EXPECT_GT(colours.size(), 2000u);
  EXPECT_LT(black, (shot.width / 4) * (shot.height / 4) / 100);
  EXPECT_GT(render.LastDrawnRendererCount(), 10);
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "look")) << "a look the scene names is missing";
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "rig")) << "a rig the scene names is missing";
}

TEST_F(PresentationTest, ABusyLevelDrawnAgainOnlyWhereItChangedShowsWhatAWholeFrameWould) {
  engine::RenderSystem* installed = InstallSoftwareRenderer(540, 960);
  if (installed == nullptr) GTEST_SKIP() << "no SDL video driver here";
  engine::RenderSystem& render = *installed;
  // The pistachio with worms and an insect, its power-ups, and strikes that eat, miss or lose.
  PlayLevel(ShippedLevels(), 175);
  render.Device().ResetStats();
  for (int round = 0; round < 16; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    if (round % 3 == 2) Strike();
    Frames(round % 4 + 3);
    engine::testkit::CaptureCheckedAgainstAWholeFrame(render);
    if (HasFailure()) break;
  }
  const engine::DrawStats& stats = render.Device().Stats();
  EXPECT_GT(stats.partialFrames * 2, stats.screenFrames) << "most frames draw only where the level changed";
}

TEST_F(PresentationTest, CaptionOnTheCanvasNamesTheLevelFromOne) {
  const struct {
    int level;
    const char* caption;
  } cases[] = {{0, "等级: 1"}, {9, "等级: 10"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    SetUp();
    InstallNullRenderer(1080, 1920);
    PlayLevel(ShippedLevels(), c.level);
    engine::Text* caption = FindNamed<engine::Text>("level");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), c.caption);
    TearDown();
  }
}

TEST_F(PresentationTest, CameraSeesMoreOfTheWorldOnlyOnScreensTallerThanTwoToOne) {
  const struct {
    int width, height;
    float size;
  } cases[] = {{1080, 1920, 5.0f}, {1080, 2160, 5.0f}, {1080, 2340, 6.0869565f}, {540, 960, 5.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    SetUp();
    InstallNullRenderer(c.width, c.height);
    LoadMainScene(ShippedLevels());
    Frames(1);
    engine::Camera* camera = FindNamed<engine::Camera>("Main Camera");
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->orthographicSize, c.size);
    TearDown();
  }
}

TEST_F(PresentationTest, RigsAndAnimatorsKnowEverythingAScriptedWinAsksFor) {
  InstallNullRenderer(1080, 1920);
  engine::LogCapture log;
  PlayLevel(ShippedLevels(), 0);
  // The pause menu open and shut, then a clean win with its banner, explosion and camera shake.
  for (int press = 0; press < 2; ++press) {
    engine::Input::QueueKeyDown(engine::Key::Escape);
    engine::Input::QueueKeyUp(engine::Key::Escape);
    Seconds(1);
  }
  WinLevel();
  ASSERT_TRUE(Section("screens")["finalScreen"].get<bool>()) << "the level was not won";
  for (const engine::LogCapture::Line& line : log.Lines()) {
    if (line.level != LogLevel::Warning) continue;
    EXPECT_EQ(line.text.find("unknown"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("rig '"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("animator '"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("no particle effect"), std::string::npos) << line.text;
  }
}

}  // namespace
}  // namespace grainfall::test
