#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

/// What a texture shows in one cell of its coverage map.
enum class CellCover : uint8_t { Empty, Mixed, Opaque };

/// A coarse map of where a texture is fully transparent, fully opaque or neither, in cells of a few
/// texels. Each cell is judged over itself and a margin of texels around it, so a sample anywhere in
/// the cell (linear filtering included) reads only alpha of that kind. The device uses it to skip
/// the transparent parts of a draw and to know what a draw hides.
class TextureCoverage {
 public:
  /// Texels judged around each cell, on top of the cell itself.
  static constexpr int kMargin = 2;
  static constexpr int kMaxCellsPerSide = 32;
  static constexpr int kMinCellSide = 8;

  /// From straight RGBA rows (width × height × 4 bytes); an empty span is a transparent texture.
  static TextureCoverage FromRgba(int width, int height, std::span<const uint8_t> rgba);
  /// A texture whose every texel is opaque.
  static TextureCoverage Opaque(int width, int height);
  /// A map kept as CellBytes() for a texture of that size; nullopt when the bytes cannot be one
  /// (another count of cells, a value that is no CellCover).
  static std::optional<TextureCoverage> FromCellBytes(int width, int height, std::span<const uint8_t> cells);
  /// The cells row by row, a CellCover a byte: what FromCellBytes reads back.
  std::span<const uint8_t> CellBytes() const {
    return {reinterpret_cast<const uint8_t*>(cells_.data()), cells_.size()};
  }

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  int TextureWidth() const { return width_; }
  int TextureHeight() const { return height_; }
  /// Texels of a cell's side (the last column and row may be cut short by the texture's edge).
  int CellWidth() const { return cellWidth_; }
  int CellHeight() const { return cellHeight_; }
  CellCover At(int column, int row) const { return cells_[static_cast<size_t>(row * columns_ + column)]; }
  /// Whether every cell in the inclusive range is opaque.
  bool AllOpaque(int firstColumn, int firstRow, int lastColumn, int lastRow) const;
  /// Whether any cell in the inclusive range (clamped to the map) shows something.
  bool AnyShown(int firstColumn, int firstRow, int lastColumn, int lastRow) const;
  bool AnyEmpty() const { return anyEmpty_; }

 private:
  TextureCoverage(int width, int height);

  int width_ = 0, height_ = 0;
  int cellWidth_ = 1, cellHeight_ = 1;
  int columns_ = 1, rows_ = 1;
  bool anyEmpty_ = false;
  std::vector<CellCover> cells_;
};

}  // namespace engine
