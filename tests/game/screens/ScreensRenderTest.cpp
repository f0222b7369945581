#include <filesystem>
#include <set>
#include <memory>

#include "engine/core/Screen.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/ui/UiEventSystem.h"
#include "tests/game/screens/FinalScreenFixture.h"

namespace grainfall::test {
namespace {

/// The screens drawn on a hidden SDL device (offscreen driver), at a phone-like 540 × 960.
class ScreensRenderTest : public FinalScreenFixture {
 public:
  void SetUp() override {
    FinalScreenFixture::SetUp();
    engine::Screen::width = 540;
    engine::Screen::height = 960;
    auto device = engine::testkit::OpenTestDevice(540, 960);
    ASSERT_NE(device, nullptr);
    auto system = std::make_unique<engine::RenderSystem>(std::move(device));
    renderer = system.get();
    engine::Engine::Get().AddSystem(std::move(system));
    engine::UiEventSystem::Install();
  }
  void TearDown() override {
    FinalScreenFixture::TearDown();
    engine::Screen::width = 1080;
    engine::Screen::height = 1920;
  }
  /// The frame as shown, also written to the test's output folder for a look.
  engine::Image Shot(const std::string& name) {
    engine::Image image = engine::testkit::CaptureCheckedAgainstAWholeFrame(*renderer);
    const auto folder = std::filesystem::temp_directory_path() / "grainfall-screens";
    std::filesystem::create_directories(folder);
    engine::PngFile::Save(image, (folder / (name + ".png")).string());
    return image;
  }
  /// Distinct colours over a coarse grid: a drawn screen has many, a blank one a single one.
  static size_t Colours(const engine::Image& image) {
    std::set<uint32_t> seen;
    for (int y = 0; y < image.height; y += 16)
      for (int x = 0; x < image.width; x += 16) {
        const uint8_t* p = image.At(x, y);
        seen.insert((uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2]);
      }
    return seen.size();
  }

  engine::RenderSystem* renderer = nullptr;
};

TEST_F(ScreensRenderTest, BothFinalLayoutsAndTheSettingsDraw) {
  SaveStars(4, 1);
  Win(4, 3);
  Seconds(2.5);
  const engine::Image win = Shot("final_win");
  EXPECT_EQ(win.width, 540);
  EXPECT_EQ(win.height, 960);
  EXPECT_GT(Colours(win), 40u);

  Fail(4);
  Seconds(1);
  EXPECT_GT(Colours(Shot("final_fail")), 40u);

  Gameplay::Instance()->Restart(RT_None);
  Seconds(0.6);
  Gameplay::Instance()->OpenSettings();
  Seconds(0.6);
  EXPECT_GT(Colours(Shot("settings")), 20u);
}

}  // namespace
}  // namespace grainfall::test
