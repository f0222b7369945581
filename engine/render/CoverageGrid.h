#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

/// Which tiles of a target later opaque draws paint over completely, for walking a frame's draws
/// from the last to the first. Tiles at the right and bottom edges are cut short by the target.
class CoverageGrid {
 public:
  static constexpr int kTile = 16;

  /// Every tile uncovered, for a target of that size.
  void Reset(int width, int height);
  /// Whether every tile the rectangle touches (within the target) is covered; a rectangle outside
  /// the target counts as covered.
  bool Covered(RectI pixels) const;
  bool AllCovered() const { return coveredTiles_ == columns_ * rows_; }
  void CoverAll();
  struct TileRange {
    int firstColumn = 0, firstRow = 0, lastColumn = -1, lastRow = -1;
  };
  /// The tiles the rectangle touches within the target (an empty range when none).
  TileRange Tiles(RectI pixels) const;
  /// A tile's pixels, cut short by the target's edge.
  RectI TileRect(int column, int row) const;
  bool IsCovered(int column, int row) const { return tiles_[static_cast<size_t>(row * columns_ + column)] != 0; }

  /// Covers the tiles touched by `pixels` for which `paintsOver(tile)` is true, tile being the
  /// tile's part within the target.
  template <class PaintsOver>
  void CoverWhere(RectI pixels, PaintsOver paintsOver) {
    const TileRange range = Tiles(pixels);
    for (int row = range.firstRow; row <= range.lastRow; ++row)
      for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
        uint8_t& tile = tiles_[static_cast<size_t>(row * columns_ + column)];
        if (tile == 0 && paintsOver(TileRect(column, row))) {
          tile = 1;
          ++coveredTiles_;
        }
      }
  }

 private:
  int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
  int coveredTiles_ = 0;
  std::vector<uint8_t> tiles_;
};

}  // namespace engine
