#include "UiTestSupport.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/ui/Dialog.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"

namespace engine::test {
namespace {

constexpr Color kBackground = Color::Black();  // the screen with no camera
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

/// The UI drawn by the render system's screen pass on a hidden SDL device (offscreen driver).
class UiRenderTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Screen::width = 540;
    Screen::height = 960;
    auto device = testkit::OpenTestDevice(540, 960);
    ASSERT_NE(device, nullptr);
    auto system = std::make_unique<RenderSystem>(std::move(device));
    renderer = system.get();
    Engine::Get().AddSystem(std::move(system));
    canvas = MakeCanvas();  // installs the UI, which joins the render system's screen passes
  }
  Image Draw() { return renderer->CaptureScreen(); }
  UiImage& AddImage(const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Color color) {
    RectTransform& rt = RectTransform::Of(*Node::Create(name, &canvas->GetNode()));
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetSizeDelta({0, 0});
    auto* image = rt.GetNode().AddComponent<UiImage>();
    image->SetColor(color);
    return *image;
  }

  RenderSystem* renderer = nullptr;
  Canvas* canvas = nullptr;
};

TEST_F(UiRenderTest, ImagesAndFillsLandWhereTheirRectsAre) {
  AddImage("Left", {0, 0}, {0.5f, 1}, kRed);
  UiImage& bar = AddImage("Bar", {0.5f, 0}, {1, 0.25f}, kBlue);
  bar.SetFillAmount(0.5f);  // from the left: x 270..405, the lowest 240 rows
  Image frame = Draw();
  EXPECT_TRUE(testkit::PixelNear(frame, 100, 480, kRed));
  EXPECT_TRUE(testkit::PixelNear(frame, 300, 900, kBlue));
  EXPECT_TRUE(testkit::PixelNear(frame, 500, 900, kBackground));
  EXPECT_TRUE(testkit::PixelNear(frame, 300, 600, kBackground));
}

TEST_F(UiRenderTest, ADialogShadesTheScreenAndShowsItsTitle) {
  AddImage("Left", {0, 0}, {0.5f, 1}, kRed);
  Dialog::Open({.title = "Grainfall", .message = "Quit game?", .buttons = {{"YES", {}}}});
  Image frame = Draw();
  // Outside the panel the shade darkens what is under it.
  Color shaded = frame.ColorAt(10, 480);
  EXPECT_NEAR(shaded.r, 0.45f, 0.03f);
  EXPECT_LT(shaded.g, 0.02f);
  if (!renderer->Fonts().Ready()) GTEST_SKIP() << "no CJK font: install fonts-wqy-microhei";
  // The title's line holds dark ink pixels on the light panel.
  RectTransform& title = RectTransform::Of(*Dialog::Current()->GetNode().FindDescendant("Title"));
  UiRect box = title.GetScreenRect();
  int ink = 0;
  for (int y = static_cast<int>(960 - box.Max().y); y < static_cast<int>(960 - box.min.y); ++y)
    for (int x = static_cast<int>(box.min.x); x < static_cast<int>(box.Max().x); ++x)
      if (frame.ColorAt(x, y).r < 0.4f) ++ink;
  EXPECT_GT(ink, 100);
  EXPECT_TRUE(testkit::PixelNear(frame, 60, 480, Color::Hex(0xf9ebcf), 40));  // the panel's face, left of the text
}

}  // namespace
}  // namespace engine::test
