/*
 * Finds which parts of the screen a frame must draw again, by comparing for each tile a running
 * hash of the draws that touch it with the hash from the frame before. Plan is the way in:
 * SumTiles builds the hashes, differing tiles are marked in changed_, and Settle turns the marks
 * into the pixel rectangles in regions_. The sums of one call become the baseline of the next, so
 * a list that reaches the screen without passing through Plan would leave that baseline wrong.
 */
#include "engine/render/ScreenDamage.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/BitMix.h"

namespace engine {
namespace {

// Clean tiles a region may take in to join changed ones in a row, or to go on from the row above:
// a few more pixels cost less than another pass over every draw in the region.
constexpr int kGapTiles = 2;
constexpr int kSlackTiles = 2;
// More regions than this, or more than this share of the target, and the whole frame is drawn.
constexpr size_t kMaxRegions = 48;
// In tenths of the target's area: 7 lets the regions cover up to 70 percent.
constexpr int64_t kMaxShareTenths = 7;
constexpr int kMaxSettlingPasses = 8;

}  // namespace

// Returns true when drawing regions_ alone is enough. The sums are kept on a false return too, so
// the frame after a whole one can already be compared.
bool ScreenDamage::Plan(const DrawList& list, int width, int height,
                        const std::function<bool(const DrawCommand&)>& drawsAlikeWhenClipped) {
  // Without a clear at the front, the pixels would also depend on what the screen held before,
  // which the sums do not describe.
  const bool comparable = known_ && width == width_ && height == height_ && !list.Empty() &&
                          list.Commands().front().kind == DrawCommand::Kind::Clear;
  width_ = width;
  height_ = height;
  grid_.Reset(width, height);
  // Rounds up so that a partly filled last tile counts: if tiles were 32 wide, a width of 100
  // would give 4 columns.
  columns_ = (std::max(0, width) + CoverageGrid::kTile - 1) / CoverageGrid::kTile;
  rows_ = (std::max(0, height) + CoverageGrid::kTile - 1) / CoverageGrid::kTile;
  SumTiles(list, drawsAlikeWhenClipped);
  known_ = true;
  changed_.assign(sums_.size(), 1);
  if (comparable)
    for (size_t i = 0; i < sums_.size(); ++i) changed_[i] = sums_[i] != lastSums_[i];
  // lastSums_ now holds this frame's sums; the older buffer is refilled by the next SumTiles.
  std::swap(sums_, lastSums_);
  regions_.clear();
  if (!comparable || !Settle()) return false;
  // Whole numbers avoid rounding: on a 1000 by 1000 target, 700000 changed pixels still pass and
  // 700001 do not.
  return RegionArea() * 10 <= static_cast<int64_t>(width) * height * kMaxShareTenths;
}

int64_t ScreenDamage::RegionArea() const {
  int64_t area = 0;
  for (const RectI& r : regions_) area += static_cast<int64_t>(r.width) * r.height;
  return area;
}

void ScreenDamage::SumTiles(const DrawList& list,
                            const std::function<bool(const DrawCommand&)>& drawsAlikeWhenClipped) {
  const size_t tiles = static_cast<size_t>(columns_) * rows_;
  sums_.assign(tiles, 0);
  // Zero means no draw yet, which is why draw numbers start at 1.
  lastDraw_.assign(tiles, 0);
  wholeDraws_.clear();
  uint32_t drawNumber = 0;
  for (const DrawCommand& command : list.Commands()) {
    ++drawNumber;
    // A hidden draw writes nothing; whether it is hidden follows from the draws after it that
    // touch the same tiles, which are summed there.
    if (command.hidden) continue;
    const uint64_t signature = list.Signature(command);
    list.ForEachPaintedRect(command, [&](RectI painted) {
      const CoverageGrid::TileRange range = grid_.Tiles(painted);
      for (int row = range.firstRow; row <= range.lastRow; ++row)
        for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
          const size_t tile = static_cast<size_t>(row * columns_ + column);
          // A draw made of several rectangles may meet a tile more than once; it is mixed in only
          // the first time.
          if (lastDraw_[tile] == drawNumber) continue;
          lastDraw_[tile] = drawNumber;
          // Mixing after each xor makes the order of draws count. With xor alone, two overlapping
          // draws that swapped places would leave the sum as it was.
          sums_[tile] = MixBits(sums_[tile] ^ signature);
        }
    });
    // What cannot be cut at a region's edge is remembered by its tile box, to be redrawn entirely
    // or not at all.
    if (drawsAlikeWhenClipped(command)) continue;
    const CoverageGrid::TileRange range = grid_.Tiles(list.PaintBounds(command));
    if (range.lastRow >= 0) wholeDraws_.push_back({range.firstColumn, range.firstRow, range.lastColumn, range.lastRow});
  }
}

// Repeats until a pass marks nothing new. Building regions takes in clean tiles, these may touch a
// draw that cannot be cut, and pulling in that draw changes the regions again. Too many regions or
// too many passes give false, and the whole frame is drawn.
bool ScreenDamage::Settle() {
  for (int pass = 0; pass < kMaxSettlingPasses; ++pass) {
    bool widened = PullWholeDraws();
    BuildRegions();
    if (regions_.size() > kMaxRegions) return false;
    // MarkRegions stands first so that it runs even when widened is already true; the other way
    // round, || would skip it.
    widened = MarkRegions() || widened;
    if (!widened) return true;
  }
  return false;
}

bool ScreenDamage::PullWholeDraws() {
  bool widenedAny = false;
  // Filling one box may reach another already passed over, so the list is gone through again. It
  // ends because each further round has marked at least one clean tile.
  for (bool widened = true; widened;) {
    widened = false;
    for (const TileBox& box : wholeDraws_) {
      if (!AnyChanged(box) || AllChanged(box)) continue;
      for (int row = box.firstRow; row <= box.lastRow; ++row)
        for (int column = box.firstColumn; column <= box.lastColumn; ++column) Changed(column, row) = 1;
      widened = widenedAny = true;
    }
  }
  return widenedAny;
}

bool ScreenDamage::AnyChanged(const TileBox& box) const {
  for (int row = box.firstRow; row <= box.lastRow; ++row)
    for (int column = box.firstColumn; column <= box.lastColumn; ++column)
      if (changed_[static_cast<size_t>(row * columns_ + column)]) return true;
  return false;
}

bool ScreenDamage::AllChanged(const TileBox& box) const {
  for (int row = box.firstRow; row <= box.lastRow; ++row)
    for (int column = box.firstColumn; column <= box.lastColumn; ++column)
      if (!changed_[static_cast<size_t>(row * columns_ + column)]) return false;
  return true;
}

// Joins changed tiles into runs along each row, stacks runs of similar extent into boxes, merges
// boxes that overlap, and converts the result to pixels.
void ScreenDamage::BuildRegions() {
  boxes_.clear();
  open_.clear();
  for (int row = 0; row < rows_; ++row) {
    stillOpen_.clear();
    for (int column = 0; column < columns_; ++column) {
      if (!Changed(column, row)) continue;
      const int first = column;
      int last = column;
      // The distance is measured from the last changed tile: columns 2 and 5 join across two clean
      // tiles, while 2 and 6 stay apart.
      for (int next = column + 1; next < columns_ && next - last <= kGapTiles + 1; ++next)
        if (Changed(next, row)) last = next;
      column = last;
      // A run close to one of the row above goes on with it.
      auto joins = [&](size_t index) {
        const TileBox& above = boxes_[index];
        // A run 4..9 under a box 5..8 is one tile off at both ends, so it joins and the box
        // becomes 4..9. A box already extended in this row fails the first test and takes no
        // second run.
        return above.lastRow == row - 1 && std::abs(above.firstColumn - first) <= kSlackTiles &&
               std::abs(above.lastColumn - last) <= kSlackTiles;
      };
      const auto above = std::find_if(open_.begin(), open_.end(), joins);
      if (above != open_.end()) {
        TileBox& box = boxes_[*above];
        box.firstColumn = std::min(box.firstColumn, first);
        box.lastColumn = std::max(box.lastColumn, last);
        box.lastRow = row;
        stillOpen_.push_back(*above);
      } else {
        // Boxes are tracked by index, since push_back may move them in memory.
        stillOpen_.push_back(boxes_.size());
        boxes_.push_back({first, row, last, row});
      }
    }
    // Only boxes reached in this row can go on in the next.
    std::swap(open_, stillOpen_);
  }
  // Widened boxes may reach into others: those become one, so that no pixel is drawn twice.
  auto overlap = [](const TileBox& a, const TileBox& b) {
    return a.firstColumn <= b.lastColumn && b.firstColumn <= a.lastColumn && a.firstRow <= b.lastRow &&
           b.firstRow <= a.lastRow;
  };
  // Above 192 boxes the pairwise search is not started; the count then exceeds kMaxRegions and
  // Settle gives up anyway.
  for (size_t i = 0; i < boxes_.size() && boxes_.size() <= kMaxRegions * 4;) {
    bool merged = false;
    for (size_t j = i + 1; j < boxes_.size(); ++j) {
      if (!overlap(boxes_[i], boxes_[j])) continue;
      TileBox& into = boxes_[i];
      const TileBox& from = boxes_[j];
      into = {std::min(into.firstColumn, from.firstColumn), std::min(into.firstRow, from.firstRow),
              std::max(into.lastColumn, from.lastColumn), std::max(into.lastRow, from.lastRow)};
      boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(j));
      merged = true;
      break;
    }
    // A box that grew is checked again from the first, since it may now reach an earlier one.
    i = merged ? 0 : i + 1;
  }
  regions_.clear();
  for (const TileBox& box : boxes_) {
    const RectI first = grid_.TileRect(box.firstColumn, box.firstRow);
    const RectI last = grid_.TileRect(box.lastColumn, box.lastRow);
    // From the first tile's corner to the last tile's far edge: tiles at x 64 and x 128, each 32
    // wide, give a width of 96.
    regions_.push_back({first.x, first.y, last.x + last.width - first.x, last.y + last.height - first.y});
  }
}

// Clean tiles inside a box will be redrawn too, so they must count as changed when the next pass
// looks for draws that cannot be cut. Returns whether there were such tiles.
bool ScreenDamage::MarkRegions() {
  bool widened = false;
  for (const TileBox& box : boxes_)
    for (int row = box.firstRow; row <= box.lastRow; ++row)
      for (int column = box.firstColumn; column <= box.lastColumn; ++column) {
        uint8_t& tile = Changed(column, row);
        widened = widened || tile == 0;
        tile = 1;
      }
  return widened;
}

}  // namespace engine
