/*
 * Draws the main scene's menus, the overlays above the skins and the level photo, and checks that
 * no picture comes out as one flat colour. SetUp adds a RenderSystem to the engine after the base
 * fixture is ready, so each test loads its scene afterwards and lets time pass before it captures.
 * Capture reads the frame back through that system, while Press works the named buttons and waits
 * for the screen to change.
 */
#include "screens/MainSceneScreens.h"
#include <cstdlib>
#include <string>

#include "engine/core/Screen.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "services/SDKManager.h"
#include "services/photo/PhotoLab.h"
#include "tests/engine/TempDir.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/game/GameFixture.h"

namespace grainfall::test {
namespace {

/// The menu screens drawn on a hidden SDL device (the offscreen driver under ctest). With
/// GRAINFALL_SCREEN_SHOTS set to a folder, each frame is also written there to look at.
class ScreenRenderTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The screen gets the same 540 × 960 as the device opened below. These are static values that
    // outlive the test, so TearDown has to put 1080 × 1920 back for the tests that follow.
    engine::Screen::width = 540;
    engine::Screen::height = 960;
    auto device = engine::testkit::OpenTestDevice(540, 960);
    // A failure here ends SetUp before a render system is added; GoogleTest then skips the test
    // body but still runs TearDown.
    ASSERT_NE(device, nullptr);
    engine::Engine::Get().AddSystem(std::make_unique<engine::RenderSystem>(std::move(device)));
  }
  void TearDown() override {
    GameFixture::TearDown();
    engine::Screen::width = 1080;
    engine::Screen::height = 1920;
  }
  engine::Image Capture(const std::string& name) {
    engine::Image frame =
        engine::testkit::CaptureCheckedAgainstAWholeFrame(*engine::Engine::Get().GetSystem<engine::RenderSystem>());
    if (const char* folder = std::getenv("GRAINFALL_SCREEN_SHOTS")) engine::PngFile::Save(frame, std::string(folder) + "/" + name + ".png");
    return frame;
  }
  void Press(const std::string& button) {
    std::string error;
    engine::Button* b = engine::Button::FindActive(button, &error);
    ASSERT_NE(b, nullptr) << error;
    b->Press();
    // Gives the screen change started by the press time to end, so that the next capture or press
    // meets a settled screen.
    Seconds(0.8);
  }
};

TEST_F(ScreenRenderTest, EveryMenuScreenDrawsAtTheWindowSize) {
  engine::Prefs::SetInt("lastLevelUnlocked", 19);
  engine::Prefs::SetInt("currentLevelNumber", 19);
  // One digit per level, counted from level 0: nineteen digits, with the single 0 at level 12. All
  // of this progress is stored before the scene loads.
  engine::Prefs::SetString("stars", "3213213213210321321");
  engine::Prefs::SetInt("update04Shown", 1);
  LoadMainScene(CornLevels(OneSeed()));
  Seconds(0.6);
  struct Shot {
    const char* name;
    const char* open;
    const char* close;
  };
  // The start screen is already up after loading, so it has nothing to press. Each other shot is
  // opened from the start screen and closed again, which leaves the next one its button to press.
  const Shot shots[] = {{"start", nullptr, nullptr},
                        {"levels", "StartScreen.OpenLevels", "LevelScreen.CloseLevels"},
                        {"skins", "StartScreen.OpenSkins", "Skins.CloseSkins"},
                        {"modes", "StartScreen.OpenModes", "Modes.CloseModes"}};
  for (const Shot& shot : shots) {
    if (shot.open != nullptr) Press(shot.open);
    const engine::Image frame = Capture(shot.name);
    EXPECT_EQ(frame.width, 540) << shot.name;
    EXPECT_EQ(frame.height, 960) << shot.name;
    EXPECT_FALSE(frame.IsUniform()) << shot.name << " drew nothing";
    if (shot.close != nullptr) Press(shot.close);
  }
}

TEST_F(ScreenRenderTest, TheHouseVideoAndTheNewBirdShowDrawOverTheSkins) {
  engine::Prefs::SetInt("coins", 500);
  MainSceneScreens::Install();
  RegisterGameScenes(CornLevels(OneSeed()));
  MainManager::Restart(RT_Skins);
  Seconds(0.6);
  Press("Skins.Skin5");
  Seconds(0.5);
  EXPECT_FALSE(Capture("newbird").IsUniform());
  // Lets the new-bird card, which waits about three seconds, go away before the video is put up.
  Seconds(4);
  SDKManager::Instance()->Video(nullptr, nullptr);
  Seconds(1);
  EXPECT_FALSE(Capture("video").IsUniform());
}

TEST_F(ScreenRenderTest, TheLevelPhotoIsRenderedByTheStudioCamera) {
  enginetest::TempDir folder;
  PhotoLab::SetDataFolder(folder.Path());
  // Swallows the share request, so that the test depends only on the picture file in the temporary
  // folder.
  struct NoShare final : ShareTarget {
    void Share(const std::string&, const std::string&) override {}
  };
  PhotoLab::SetShareTarget(std::make_unique<NoShare>());
  LoadMainScene(CornLevels(OneSeed()));
  Frames(2);
  engine::Engine::Get().FindComponent<PhotoLab>(true)->SharePhotoLevels(6, 2, "text");
  Frames(3);
  // The target is set through a static call, so the stub is taken out before the assertion below,
  // which can leave the test early.
  PhotoLab::SetShareTarget(nullptr);
  const std::optional<engine::Image> photo = engine::PngFile::Load((folder.Path() / PhotoLab::photoName).string());
  ASSERT_TRUE(photo.has_value());
  EXPECT_FALSE(photo->IsUniform());
  if (const char* out = std::getenv("GRAINFALL_SCREEN_SHOTS")) engine::PngFile::Save(*photo, std::string(out) + "/photo.png");
}

}  // namespace
}  // namespace grainfall::test
