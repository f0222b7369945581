/*
 * Sets a screen size, builds a canvas and compares its scale and its children's rectangles with
 * values worked out by hand. The match value moves the scale from following the width (0) to
 * following the height (1), against a reference of 1080 by 1920.
 */
#include <cmath>

#include "UiTestSupport.h"

namespace engine::test {
namespace {

struct ScaleCase {
  const char* name;
  int width, height;
  float match;
  float expectedScale;
  // Lets the test framework print a failing case by its name.
  friend std::ostream& operator<<(std::ostream& out, const ScaleCase& c) { return out << c.name; }
};

class CanvasScaling : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaling, ScalesTheReferenceToTheScreen) {
  const ScaleCase& c = GetParam();
  // The screen size is set before the canvas is made, so the canvas starts out with it.
  Screen::width = c.width;
  Screen::height = c.height;
  Canvas* canvas = MakeCanvas();
  canvas->SetMatchWidthOrHeight(c.match);

  EXPECT_NEAR(canvas->ScaleFactor(), c.expectedScale, 1e-5f);
  EXPECT_NEAR(canvas->Size().x, c.width / c.expectedScale, 1e-2f);
  EXPECT_NEAR(canvas->Size().y, c.height / c.expectedScale, 1e-2f);
  // A full-stretch child covers the screen exactly, whatever the scale.
  RectTransform& full = RectTransform::Of(*Node::Create("Full", &canvas->GetNode()));
  full.SetAnchors({0, 0}, {1, 1});
  full.SetSizeDelta({0, 0});
  ExpectRect(full.GetScreenRect(), {0, 0}, {static_cast<float>(c.width), static_cast<float>(c.height)}, 1e-2f);
}

// Halfway, the two ratios are averaged as a geometric mean: 1080 by 2340 gives sqrt(1 * 1.21875),
// about 1.104. In landscape, 1920/1080 and 1080/1920 multiply to 1.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaling,
    ::testing::Values(ScaleCase{"Reference", 1080, 1920, 0, 1},
                      ScaleCase{"ReferenceMatchHeight", 1080, 1920, 1, 1},
                      ScaleCase{"TallMatchWidth", 1080, 2340, 0, 1},
                      ScaleCase{"TallMatchHeight", 1080, 2340, 1, 2340.0f / 1920.0f},
                      ScaleCase{"TallHalfway", 1080, 2340, 0.5f, std::sqrt(2340.0f / 1920.0f)},
                      ScaleCase{"HalfSize", 540, 960, 0, 0.5f},
                      ScaleCase{"HalfSizeMatchHeight", 540, 960, 1, 0.5f},
                      ScaleCase{"LandscapeHalfwayCancels", 1920, 1080, 0.5f, 1}),
    [](const auto& info) { return std::string(info.param.name); });

using CanvasTest = UiTest;

TEST_F(CanvasTest, PointAnchoredRectScalesWithTheScreenAndFollowsAResize) {
  Screen::width = 540;
  Screen::height = 960;
  Canvas* canvas = MakeCanvas();
  RectTransform& box = MakeRect(canvas->GetNode(), "Box", {100, 0}, {200, 100});
  // The scale is 0.5, so the centre lies at 270 + 100 * 0.5 = 320 and half the width, 50, leaves
  // 270. Vertically, 480 - 25 = 455.
  ExpectRect(box.GetScreenRect(), {270, 455}, {100, 50});
  ExpectRect(box.GetCanvasRect(), {540, 910}, {200, 100});

  Screen::width = 1080;
  Screen::height = 2340;
  canvas->SetMatchWidthOrHeight(1);
  Frame();  // the UI lays itself out again at the start of the frame
  float s = 2340.0f / 1920.0f;
  // The offset of 100 and the half width of 100 cancel out, so the left edge stays at 540 at any
  // scale.
  ExpectRect(box.GetScreenRect(), {540, 1170 - 50 * s}, {200 * s, 100 * s}, 1e-2f);
}

}  // namespace
}  // namespace engine::test
