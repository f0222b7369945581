#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "art/FrostLooks.h"
#include "art/LookLibrary.h"
#include "engine/render/TextureBaker.h"

namespace {

using art::FrostLooks;

/// The frost's pieces baked a quarter of their canvas size, as a screen of that scale shows them.
constexpr float kQuarter = 0.25f;

engine::Image BakeFrostPiece(const std::string& id, float canvasWidth, float canvasHeight) {
  const art::Look* look = art::LookLibrary::Find(id);
  EXPECT_NE(look, nullptr) << id;
  if (look == nullptr) return engine::Image::Blank(1, 1);
  return engine::TextureBaker::Bake(look->art, static_cast<int>(canvasWidth * kQuarter),
                                    static_cast<int>(canvasHeight * kQuarter));
}

int FrostAlpha(const engine::Image& image, int x, int y) { return image.At(x, y)[3]; }

/// The frost laid over a screen `canvasHeight` canvas units tall: top and bottom pieces at its
/// ends, the side bands stretched between them, as the freeze overlay places them.
struct FrostScreen {
  explicit FrostScreen(float canvasHeight)
      : sideLength(canvasHeight - 2 * FrostLooks::kEdgeHeight),
        top(BakeFrostPiece("fx/frost_top", FrostLooks::kWidth, FrostLooks::kEdgeHeight)),
        bottom(BakeFrostPiece("fx/frost_bottom", FrostLooks::kWidth, FrostLooks::kEdgeHeight)),
        left(BakeFrostPiece("fx/frost_left", FrostLooks::kSideWidth, sideLength)),
        right(BakeFrostPiece("fx/frost_right", FrostLooks::kSideWidth, sideLength)),
        width(top.width),
        height(top.height + left.height + bottom.height) {}

  /// The frost's alpha at a screen pixel (y down), 0 where no piece lies.
  int Alpha(int x, int y) const {
    if (y < top.height) return FrostAlpha(top, x, y);
    if (y >= top.height + left.height) return FrostAlpha(bottom, x, y - top.height - left.height);
    const int v = y - top.height;
    if (x < left.width) return FrostAlpha(left, x, v);
    if (x >= width - right.width) return FrostAlpha(right, x - (width - right.width), v);
    return 0;
  }

  float sideLength;
  engine::Image top, bottom, left, right;
  int width, height;
};

class FrostLooksTest : public ::testing::TestWithParam<float> {};

TEST_P(FrostLooksTest, CoversTheRimAndLeavesTheMiddleClear) {
  const FrostScreen screen(GetParam());
  // The rim: every edge is iced over, the middle of each side as well as the corners.
  for (const auto& [x, y] : {std::pair{0, 0}, {screen.width / 2, 0}, {0, screen.height / 2},
                            {screen.width - 1, screen.height / 2}, {screen.width / 2, screen.height - 1},
                            {screen.width - 1, screen.height - 1}}) {
    EXPECT_EQ(screen.Alpha(x, y), 255) << x << ", " << y;
  }
  // Where the fruit and the bird play (the screen's middle, from just under the HUD to the
  // lowest quarter, nearly side to side) the frost draws nothing at all.
  const int fromX = screen.width * 12 / 100, toX = screen.width * 88 / 100;
  const int fromY = screen.height * 25 / 100, toY = screen.height * 75 / 100;
  int shown = 0;
  for (int y = fromY; y < toY; ++y)
    for (int x = fromX; x < toX; ++x) shown += screen.Alpha(x, y) > 0;
  EXPECT_EQ(shown, 0);
}

TEST_P(FrostLooksTest, ThePiecesMeetWithoutASeam) {
  const FrostScreen screen(GetParam());
  // Across each joint of a top or bottom piece with a side band, the rows on either side show
  // the same frost: a step along a whole band would read as a line across the rim. Single
  // pixels may differ a little where a scallop's antialiased edge meets the joint.
  const int joints[] = {screen.top.height, screen.top.height + screen.left.height};
  const int sideWidth = screen.left.width;
  for (const int joint : joints) {
    for (const int firstColumn : {0, screen.width - sideWidth}) {
      int above = 0, below = 0;
      for (int x = firstColumn; x < firstColumn + sideWidth; ++x) {
        above += screen.Alpha(x, joint - 1);
        below += screen.Alpha(x, joint);
        EXPECT_LE(std::abs(screen.Alpha(x, joint - 1) - screen.Alpha(x, joint)), 96) << "row " << joint << ", column " << x;
      }
      EXPECT_GT(above, 0);
      EXPECT_NEAR(above, below, 0.05 * std::max(above, below)) << "row " << joint << ", from column " << firstColumn;
    }
  }
}

// A 9:16 screen and the tall 1080 × 2340 phone: the side bands are drawn for the first and
// stretched on the second.
INSTANTIATE_TEST_SUITE_P(ScreenShapes, FrostLooksTest, ::testing::Values(1920.0f, 2340.0f),
                         [](const auto& info) { return "height" + std::to_string(static_cast<int>(info.param)); });

}  // namespace
