/*
 * Bakes vector drawings into images on the CPU and samples chosen pixels, so no render device is
 * needed. Each drawing is recorded as a callback in its own design units, and Bake scales that box
 * to the requested pixels. Sample points are therefore worked out as fractions of the image side.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/TextureBaker.h"

namespace engine {
namespace {

using testkit::PixelNear;

// FillPreserve keeps the circle's path so that Stroke can outline it. The white ellipse sits in a
// layer of its own, which EndLayer blends in at half strength.
VectorArt GlossyDisc() {
  return VectorArt::FromDrawing("disc", {10, 10}, [](Canvas2D& c) {
    c.Circle(5, 5, 4);
    c.SetRadialGradient({4, 4}, 4, {{0, Color{1, 1, 0, 1}}, {1, Color{1, 0.5f, 0, 1}}});
    c.FillPreserve();
    c.SetColor(Color::Black());
    c.Stroke(0.4f);
    c.BeginLayer();
    c.Ellipse(4, 3, 1.5f, 1);
    c.SetColor(Color::White());
    c.Fill();
    c.EndLayer(0.5f);
  });
}

TEST(TextureBakerTest, BakesAtTheAskedSizeWithSoftEdges) {
  VectorArt disc = VectorArt::FromDrawing("disc", {100, 100}, [](Canvas2D& c) {
    c.Circle(50, 50, 40);
    c.SetColor(Color{1, 0, 0, 1});
    c.FillPreserve();
    c.SetColor(Color::Black());
    c.Stroke(4);
  });
  Image image = TextureBaker::Bake(disc, 64, 64);
  ASSERT_EQ(image.width, 64);
  ASSERT_EQ(image.height, 64);
  EXPECT_TRUE(PixelNear(image, 32, 32, Color{1, 0, 0, 1}));
  EXPECT_EQ(image.At(1, 1)[3], 0) << "outside the disc stays transparent";
  EXPECT_GT(image.CountPartialAlpha(), 20) << "antialiased rim";
}

TEST(TextureBakerTest, DrawingFillsItsDesignBoxScaledToThePixels) {
  for (int side : {32, 96}) {
    Image image = TextureBaker::Bake(GlossyDisc(), side, side);
    ASSERT_EQ(image.width, side);
    EXPECT_EQ(image.At(0, 0)[3], 0);
    // Maps to (5, 7.5) in design units, 2.5 from the centre of a disc of radius 4, so it is fully
    // covered at both sizes.
    EXPECT_EQ(image.At(side / 2, side * 3 / 4)[3], 255);
    EXPECT_GT(image.CountPartialAlpha(), side / 2);
    // The highlight layer brightens the upper left of the disc against its lower right.
    Color highlight = image.ColorAt(side * 4 / 10, side * 3 / 10);
    // Both gradient stops have blue 0, so blue at the highlight comes from the white layer alone.
    Color body = image.ColorAt(side * 6 / 10, side * 7 / 10);
    EXPECT_GT(highlight.b, body.b + 0.2f);
  }
}

TEST(TextureBakerTest, TransparentPixelsTakeTheirNeighboursColour) {
  // Straight-alpha textures filter without dark fringes when the empty pixels next to art carry its colour.
  VectorArt art = VectorArt::FromDrawing("square", {4, 4}, [](Canvas2D& c) {
    c.Rect(0, 0, 2, 4);
    c.SetColor(Color{0, 1, 0, 1});
    c.Fill();
  });
  // One design unit is one pixel here, so the edge falls exactly between columns 1 and 2, and
  // column 2 is fully empty.
  Image image = TextureBaker::Bake(art, 4, 4);
  EXPECT_EQ(image.At(2, 1)[3], 0);
  EXPECT_EQ(image.At(2, 1)[1], 255);
}

TEST(TextureBakerTest, ArtWithoutADrawingIsReportedAndBakesTransparent) {
  LogCapture log;
  VectorArt broken;
  broken.name = "broken";
  Image image = TextureBaker::Bake(broken, 8, 8);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "art 'broken'"));
  EXPECT_EQ(image.width, 8);
  EXPECT_EQ(image.CountVisible(), 0);
}

TEST(TextureBakerTest, PixelSizeRoundsUpAndStaysInRange) {
  struct Case {
    Vec2 size;
    float pixelsPerUnit;
    PixelSize expected;
  };
  // 0.5 * 101 = 50.5 rounds up to 51 and 25.25 to 26. Zero becomes 1, -2 counts by its magnitude,
  // and 10000 is cut to 4096.
  const Case cases[] = {
      {{1, 2}, 96, {96, 192}},
      {{0.5f, 0.25f}, 101, {51, 26}},
      {{0, 0}, 96, {1, 1}},
      {{-2, 1}, 10, {20, 10}},
      {{100, 1}, 100, {4096, 100}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextureBaker::PixelSizeFor(c.size, c.pixelsPerUnit), c.expected) << c.size.x << "x" << c.size.y;
  }
}

}  // namespace
}  // namespace engine
