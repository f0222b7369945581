/*
 * Sums up a texture's alpha as a grid of at most 32 by 32 cells, so that questions about an area
 * read a few cells instead of its texels. The private constructor fixes the grid from the
 * texture's size alone; the factories then fill the cells from pixels, from saved bytes or with
 * one value, and keep anyEmpty_ in step with them.
 */
#include "engine/render/TextureCoverage.h"

#include <algorithm>

namespace engine {
namespace {

// Rounded up so that the grid stays within 32 cells: 1000 texels give cells of 32, 100 give the
// minimum of 8 and so 13 columns, and 5 give a single cell of 5.
int CellSide(int texels) {
  const int side = (texels + TextureCoverage::kMaxCellsPerSide - 1) / TextureCoverage::kMaxCellsPerSide;
  return std::min(texels, std::max(TextureCoverage::kMinCellSide, side));
}

CellCover Judge(uint8_t lowest, uint8_t highest) {
  if (highest == 0) return CellCover::Empty;
  if (lowest == 255) return CellCover::Opaque;
  return CellCover::Mixed;
}

}  // namespace

// Initialisers read members set before them, so the declaration order in the class matters. Cells
// start Mixed, which claims neither transparent nor opaque.
TextureCoverage::TextureCoverage(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      cellWidth_(CellSide(width_)),
      cellHeight_(CellSide(height_)),
      columns_((width_ + cellWidth_ - 1) / cellWidth_),
      rows_((height_ + cellHeight_ - 1) / cellHeight_),
      cells_(static_cast<size_t>(columns_ * rows_), CellCover::Mixed) {}

TextureCoverage TextureCoverage::Opaque(int width, int height) {
  TextureCoverage coverage(width, height);
  std::fill(coverage.cells_.begin(), coverage.cells_.end(), CellCover::Opaque);
  return coverage;
}

std::optional<TextureCoverage> TextureCoverage::FromCellBytes(int width, int height, std::span<const uint8_t> cells) {
  TextureCoverage coverage(width, height);
  if (cells.size() != coverage.cells_.size()) return std::nullopt;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (cells[i] > static_cast<uint8_t>(CellCover::Opaque)) return std::nullopt;
    coverage.cells_[i] = static_cast<CellCover>(cells[i]);
    // The saved bytes do not hold this flag, so it is worked out again from the cells.
    coverage.anyEmpty_ = coverage.anyEmpty_ || coverage.cells_[i] == CellCover::Empty;
  }
  return coverage;
}

TextureCoverage TextureCoverage::FromRgba(int width, int height, std::span<const uint8_t> rgba) {
  TextureCoverage coverage(width, height);
  const int w = coverage.width_, h = coverage.height_, columns = coverage.columns_;
  // Without a full set of pixels the map is all Empty; this also keeps the loops below from
  // reading past the span.
  if (rgba.size() != static_cast<size_t>(w) * h * 4) {
    std::fill(coverage.cells_.begin(), coverage.cells_.end(), CellCover::Empty);
    coverage.anyEmpty_ = true;
    return coverage;
  }
  // First each row's lowest and highest alpha per column of cells (margin included), then the
  // rows of each cell combined: about one read of every alpha.
  std::vector<uint8_t> rowLow(static_cast<size_t>(h) * columns), rowHigh(static_cast<size_t>(h) * columns);
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = rgba.data() + static_cast<size_t>(y) * w * 4;
    for (int c = 0; c < columns; ++c) {
      // Neighbouring ranges overlap by the margin: with cells of 8, column 1 holds texels 8 to 15
      // but is judged over 6 to 17.
      const int from = std::max(0, c * coverage.cellWidth_ - kMargin);
      const int to = std::min(w, (c + 1) * coverage.cellWidth_ + kMargin);
      uint8_t low = 255, high = 0;
      for (int x = from; x < to; ++x) {
        const uint8_t a = row[x * 4 + 3];
        low = std::min(low, a);
        high = std::max(high, a);
      }
      rowLow[static_cast<size_t>(y * columns + c)] = low;
      rowHigh[static_cast<size_t>(y * columns + c)] = high;
    }
  }
  // The margin is applied vertically here, so a cell's corners count too.
  for (int r = 0; r < coverage.rows_; ++r) {
    const int from = std::max(0, r * coverage.cellHeight_ - kMargin);
    const int to = std::min(h, (r + 1) * coverage.cellHeight_ + kMargin);
    for (int c = 0; c < columns; ++c) {
      uint8_t low = 255, high = 0;
      for (int y = from; y < to; ++y) {
        low = std::min(low, rowLow[static_cast<size_t>(y * columns + c)]);
        high = std::max(high, rowHigh[static_cast<size_t>(y * columns + c)]);
      }
      const CellCover cover = Judge(low, high);
      coverage.cells_[static_cast<size_t>(r * columns + c)] = cover;
      coverage.anyEmpty_ = coverage.anyEmpty_ || cover == CellCover::Empty;
    }
  }
  return coverage;
}

bool TextureCoverage::AnyShown(int firstColumn, int firstRow, int lastColumn, int lastRow) const {
  // A range wholly off the map ends with first past last, so the loops do not run and nothing is
  // shown.
  firstColumn = std::max(0, firstColumn), firstRow = std::max(0, firstRow);
  lastColumn = std::min(columns_ - 1, lastColumn), lastRow = std::min(rows_ - 1, lastRow);
  for (int r = firstRow; r <= lastRow; ++r)
    for (int c = firstColumn; c <= lastColumn; ++c)
      if (At(c, r) != CellCover::Empty) return true;
  return false;
}

bool TextureCoverage::AllOpaque(int firstColumn, int firstRow, int lastColumn, int lastRow) const {
  // Not clamped as in AnyShown: nothing is known to be opaque beyond the map, so a range reaching
  // past it fails.
  if (firstColumn < 0 || firstRow < 0 || lastColumn >= columns_ || lastRow >= rows_) return false;
  for (int r = firstRow; r <= lastRow; ++r)
    for (int c = firstColumn; c <= lastColumn; ++c)
      if (At(c, r) != CellCover::Opaque) return false;
  return true;
}

}  // namespace engine
