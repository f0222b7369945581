/*
 * Checks how a RectTransform turns anchors, pivot, sizeDelta and anchoredPosition into a rect, and
 * how setting offsets, one axis's size or the node's position writes back to those values. The
 * tests build nodes under a canvas, which measures 1080 by 1920 units on the fixture's screen, and
 * compare the resolved rects with exact figures. A table of cases covers single rects; the tests
 * after it cover nesting, resizing and moving.
 */
#include "UiTestSupport.h"

namespace engine::test {
namespace {

struct AnchorCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Vec2 expectedMin, expectedSize;  // in canvas units from the canvas's lower-left corner
  friend std::ostream& operator<<(std::ostream& out, const AnchorCase& c) { return out << c.name; }
};

// Takes WithParamInterface rather than TestWithParam because UiTest already brings in the
// ::testing::Test base.
class RectTransformAnchoring : public UiTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(RectTransformAnchoring, PlacesTheRectInTheCanvas) {
  const AnchorCase& c = GetParam();
  Canvas* canvas = MakeCanvas();
  RectTransform& rt = RectTransform::Of(*Node::Create("Rect", &canvas->GetNode()));
  rt.SetAnchors(c.anchorMin, c.anchorMax);
  rt.SetPivot(c.pivot);
  rt.SetSizeDelta(c.sizeDelta);
  rt.SetAnchoredPosition(c.anchoredPosition);

  // On each axis the size is the anchors' span plus sizeDelta, and anchoredPosition leads to the
  // pivot from the point at the pivot's fraction of that span. RightColumn: the height is 1920 -
  // 400 = 1520 and the pivot is at (1070, 960), so the corner is (1070 - 300, 960 - 760) = (770,
  // 200).
  ExpectRect(rt.GetCanvasRect(), c.expectedMin, c.expectedSize);
  EXPECT_EQ(rt.anchoredPosition(), c.anchoredPosition);
  EXPECT_EQ(rt.sizeDelta(), c.sizeDelta);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectTransformAnchoring,
    ::testing::Values(
        AnchorCase{"PointCentre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, {490, 910}, {100, 100}},
        AnchorCase{"PointCentrePivotLowerLeft", {.5f, .5f}, {.5f, .5f}, {0, 0}, {10, 20}, {100, 50}, {550, 980}, {100, 50}},
        AnchorCase{"PointUpperRight", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}, {860, 1790}, {200, 100}},
        AnchorCase{"PointLowerLeftPivotCentre", {0, 0}, {0, 0}, {.5f, .5f}, {100, 100}, {200, 200}, {0, 0}, {200, 200}},
        AnchorCase{"StretchFull", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0}, {1080, 1920}},
        AnchorCase{"StretchInset", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-100, -200}, {50, 100}, {980, 1720}},
        AnchorCase{"StretchInsetPivotUpperLeft", {0, 0}, {1, 1}, {0, 1}, {10, -10}, {-40, -40}, {10, 30}, {1040, 1880}},
        AnchorCase{"BottomBar", {0, 0}, {1, 0}, {.5f, 0}, {0, 170}, {0, 200}, {0, 170}, {1080, 200}},
        AnchorCase{"RightColumn", {1, 0}, {1, 1}, {1, .5f}, {-10, 0}, {300, -400}, {770, 200}, {300, 1520}}),
    [](const auto& info) { return std::string(info.param.name); });

using RectTransformTest = UiTest;

TEST_F(RectTransformTest, OffsetsSetTheCornersAgainstTheirAnchors) {
  Canvas* canvas = MakeCanvas();
  RectTransform& frame = RectTransform::Of(*Node::Create("Frame", &canvas->GetNode()));
  frame.SetAnchors({0, 0}, {1, 1});
  frame.SetSizeDelta({0, 0});
  frame.SetOffsetMin({0, 250});
  frame.SetOffsetMax({0, -100});

  ExpectRect(frame.GetCanvasRect(), {0, 250}, {1080, 1570});
  EXPECT_EQ(frame.offsetMin(), (Vec2{0, 250}));
  EXPECT_EQ(frame.offsetMax(), (Vec2{0, -100}));
  // Insets of 250 and 100 take 350 off the stretched height; with the default central pivot,
  // anchoredPosition.y is 250 - 350 / 2 = 75.
  EXPECT_EQ(frame.sizeDelta(), (Vec2{0, -350}));
  EXPECT_EQ(frame.anchoredPosition(), (Vec2{0, 75}));
}

TEST_F(RectTransformTest, ChildResolvesAgainstItsParentRectAndTransform) {
  Canvas* canvas = MakeCanvas();
  RectTransform& parent = MakeRect(canvas->GetNode(), "Parent", {100, 0}, {400, 400});
  RectTransform& child = RectTransform::Of(*Node::Create("Child", &parent.GetNode()));
  child.SetAnchors({0, 0}, {0.5f, 1});
  child.SetPivot({0, 0});
  child.SetSizeDelta({0, -100});
  child.SetAnchoredPosition({0, 50});
  // The parent spans x 440..840 and y 760..1160. The child takes the left half, 400 - 100 high,
  // starting 50 above the bottom.
  ExpectRect(child.GetScreenRect(), {440, 810}, {200, 300});

  // The parent's scale and rotation carry the child around the parent's pivot (640, 960).
  parent.GetNode().SetLocalScale(0.5f);
  // The child's corner is (-200, -150) from that pivot; halved, (-100, -75).
  ExpectRect(child.GetScreenRect(), {540, 885}, {100, 150});
  parent.GetNode().SetLocalScale(1.0f);
  parent.GetNode().SetLocalRotation(90);
  // A positive angle turns counter-clockwise, taking (x, y) to (-y, x): offsets of -200..0 by
  // -150..150 become -150..150 by -200..0.
  ExpectRect(child.GetScreenRect(), {490, 760}, {300, 200});

  // Growing the parent keeps the child's anchoredPosition and sizeDelta; its rect follows.
  parent.GetNode().SetLocalRotation(0);
  parent.SetSizeDelta({600, 400});
  // The parent grows both ways from its centre, so its left edge moves from 440 to 340 and half
  // its width is now 300.
  ExpectRect(child.GetScreenRect(), {340, 810}, {300, 300});
  EXPECT_EQ(child.anchoredPosition(), (Vec2{0, 50}));
}

TEST_F(RectTransformTest, AResizeReachesEveryRectBelowAndACanvasChangeReachesAll) {
  Canvas* canvas = MakeCanvas();
  RectTransform& outer = MakeRect(canvas->GetNode(), "Outer", {0, 0}, {400, 400});
  RectTransform& middle = RectTransform::Of(*Node::Create("Middle", &outer.GetNode()));
  middle.SetAnchors({0, 0}, {1, 1});
  middle.SetSizeDelta({-100, -100});
  RectTransform& inner = RectTransform::Of(*Node::Create("Inner", &middle.GetNode()));
  inner.SetAnchors({0, 0}, {0.5f, 1});
  inner.SetSizeDelta({0, 0});
  RectTransform& aside = MakeRect(canvas->GetNode(), "Aside", {0, 0}, {200, 100});
  // Reading the sizes before the resize makes sure that a stale value kept from here would show
  // below.
  ASSERT_EQ(inner.rect().size, (Vec2{150, 300}));
  ASSERT_EQ(aside.rect().size, (Vec2{200, 100}));

  outer.SetSizeDelta({600, 400});
  EXPECT_EQ(middle.rect().size, (Vec2{500, 300}));
  EXPECT_EQ(inner.rect().size, (Vec2{250, 300})) << "two levels down";
  EXPECT_EQ(aside.rect().size, (Vec2{200, 100})) << "beside it, nothing moves";

  RectTransform& stretched = RectTransform::Of(*Node::Create("Stretched", &canvas->GetNode()));
  stretched.SetAnchors({0, 0}, {1, 1});
  stretched.SetSizeDelta({0, 0});
  ASSERT_EQ(stretched.rect().size, (Vec2{1080, 1920}));
  canvas->SetReferenceResolution({540, 960});
  EXPECT_EQ(stretched.rect().size, (Vec2{540, 960})) << "the canvas's size is every rect's";
  // Outer has a point anchor, so its size and those below it do not depend on the canvas's.
  EXPECT_EQ(inner.rect().size, (Vec2{250, 300}));
}

TEST_F(RectTransformTest, MovingTheNodeMovesTheAnchoredPosition) {
  Canvas* canvas = MakeCanvas();
  RectTransform& rt = RectTransform::Of(*Node::Create("Rect", &canvas->GetNode()));
  rt.SetAnchors({0.5f, 1}, {0.5f, 1});
  rt.SetAnchoredPosition({0, -200});
  // The anchor reference point is the top centre of the canvas: (0, 960) in the canvas node.
  EXPECT_EQ(rt.GetNode().localPosition(), (Vec3{0, 760, 0}));

  rt.GetNode().SetLocalPosition({30, 700, 5});
  // 700 is 260 below the anchor at 960; z plays no part.
  EXPECT_EQ(rt.anchoredPosition(), (Vec2{30, -260}));
  rt.GetNode().SetPosition({540, 1920 - 50, 0});  // world space of a canvas is screen pixels
  EXPECT_NEAR(rt.anchoredPosition().y, -50, 1e-3f);
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsKeepsTheOtherAxis) {
  Canvas* canvas = MakeCanvas();
  RectTransform& header = RectTransform::Of(*Node::Create("Header", &canvas->GetNode()));
  header.SetAnchors({0, 1}, {1, 1});
  header.SetSizeDelta({-80, 200});
  // The vertical anchors coincide, so their span is 0 and sizeDelta.y becomes the wanted height
  // itself.
  header.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 400);
  EXPECT_EQ(header.rect().size, (Vec2{1000, 400}));
  header.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
  EXPECT_EQ(header.rect().size, (Vec2{500, 400}));
  // The horizontal anchors span 1080, so a width of 500 needs 500 - 1080 = -580.
  EXPECT_EQ(header.sizeDelta(), (Vec2{-580, 400}));
}

}  // namespace
}  // namespace engine::test
