#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/render/CoverageGrid.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderTypes.h"

namespace engine {

/// What of a screen that keeps its pixels between frames must be drawn again. The draws touching
/// a tile, in order and with everything their pixels depend on, decide what the tile shows once a
/// frame has painted it whole: a tile whose draws are those of the last frame already shows it,
/// so only the other tiles need drawing. Draws that a clip would change (textured pictures that a
/// rasteriser may stretch as upright rectangles) are drawn whole or not at all, so every tile they
/// touch is drawn again with them.
class ScreenDamage {
 public:
  /// The screen no longer shows what the last planned frame drew (resized, exposed, drawn over).
  void Forget() { known_ = false; }
  /// Plans a frame from its draws, culled for a target of that size. True when drawing only the
  /// draws within Regions() leaves the screen as drawing them all would; false when the whole
  /// target must be drawn (nothing to compare with, the frame does not begin with a clear, or so
  /// much changed that parts would cost more). Either way later frames are compared with this one.
  /// `drawsAlikeWhenClipped` tells the draws that may be drawn in parts of the target only.
  bool Plan(const DrawList& list, int width, int height,
            const std::function<bool(const DrawCommand&)>& drawsAlikeWhenClipped);
  /// Disjoint rectangles of the target to draw again (none when nothing changed).
  std::span<const RectI> Regions() const { return regions_; }
  /// The pixels the regions cover.
  int64_t RegionArea() const;

 private:
  struct TileBox {
    int firstColumn = 0, firstRow = 0, lastColumn = -1, lastRow = -1;
  };
  void SumTiles(const DrawList& list, const std::function<bool(const DrawCommand&)>& drawsAlikeWhenClipped);
  /// Widens the changed tiles until every draw that must be drawn whole is within them or clear of
  /// them, and the regions cover exactly the changed tiles. False when that does not settle.
  bool Settle();
  bool PullWholeDraws();
  void BuildRegions();
  bool MarkRegions();
  bool AnyChanged(const TileBox& box) const;
  bool AllChanged(const TileBox& box) const;
  uint8_t& Changed(int column, int row) { return changed_[static_cast<size_t>(row * columns_ + column)]; }

  bool known_ = false;
  int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
  CoverageGrid grid_;
  std::vector<uint64_t> sums_, lastSums_;
  std::vector<uint32_t> lastDraw_;  // the last draw summed into each tile
  std::vector<uint8_t> changed_;
  std::vector<TileBox> wholeDraws_, boxes_;
  std::vector<size_t> open_, stillOpen_;
  std::vector<RectI> regions_;
};

}  // namespace engine
