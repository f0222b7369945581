/*
 * Divides a target into square tiles and keeps a flag for each plus a running count of the covered
 * ones, so that a question about a pixel rectangle becomes a look at the tiles it touches.
 */
#include "engine/render/CoverageGrid.h"

#include <algorithm>

namespace engine {

void CoverageGrid::Reset(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  // Rounds up: a target 100 pixels wide gets 7 columns, the last only 4 pixels wide.
  columns_ = (width_ + kTile - 1) / kTile;
  rows_ = (height_ + kTile - 1) / kTile;
  tiles_.assign(static_cast<size_t>(columns_) * rows_, 0);
  coveredTiles_ = 0;
}

CoverageGrid::TileRange CoverageGrid::Tiles(RectI pixels) const {
  const int left = std::max(0, pixels.x), top = std::max(0, pixels.y);
  const int right = std::min(width_, pixels.x + pixels.width), bottom = std::min(height_, pixels.y + pixels.height);
  if (left >= right || top >= bottom) return {};
  // The right and bottom edges are exclusive: pixels 0 to 16 touch column 0 alone, since 15 / 16
  // is 0.
  return {left / kTile, top / kTile, (right - 1) / kTile, (bottom - 1) / kTile};
}

RectI CoverageGrid::TileRect(int column, int row) const {
  const int x = column * kTile, y = row * kTile;
  return {x, y, std::min(kTile, width_ - x), std::min(kTile, height_ - y)};
}

bool CoverageGrid::Covered(RectI pixels) const {
  // With no tile covered yet, only an empty range counts as covered.
  if (coveredTiles_ == 0) return Tiles(pixels).lastRow < 0;
  const TileRange range = Tiles(pixels);
  for (int row = range.firstRow; row <= range.lastRow; ++row)
    for (int column = range.firstColumn; column <= range.lastColumn; ++column)
      if (tiles_[static_cast<size_t>(row * columns_ + column)] == 0) return false;
  return true;
}

void CoverageGrid::CoverAll() {
  std::fill(tiles_.begin(), tiles_.end(), 1);
  coveredTiles_ = columns_ * rows_;
}

}  // namespace engine
