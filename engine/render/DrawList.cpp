/*
 * Records the draws of one target and then works out which of them, or which pieces of them, need
 * drawing at all. Cull walks the commands from last to first, testing each against the tiles that
 * later draws cover before an opaque quad adds its own tiles to the grid. A quad ends up whole,
 * hidden, cut into runs of texture cells, or drawn whole inside several windows of the target.
 * Commands refer to their vertices, indices, parts and windows by offsets into shared vectors.
 * PaintBounds and the painted rectangles rely on the target size and the results of the latest
 * Cull.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/BitMix.h"
#include "engine/core/DiskCache.h"

namespace engine {
namespace {

// Far beyond any target, yet safe to turn into an int.
constexpr float kFar = 1 << 28;
// A rectangle rasteriser may place a scaled picture up to a pixel off its exact corners.
constexpr float kPlacementSlack = 1.5f;

// Right and bottom edges are exclusive, and a rectangle contains itself.
bool Contains(RectI outer, RectI inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

// Vertices with a non-finite coordinate are skipped; if none is left, the result is empty. The box
// is grown by one pixel on each side for the rasteriser's rounding: x from 10.2 to 20.7 gives 9 to
// 22, a width of 13.
RectI BoundsOf(std::span<const Vertex> vertices) {
  float left = kFar, top = kFar, right = -kFar, bottom = -kFar;
  for (const Vertex& v : vertices) {
    if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) continue;
    left = std::min(left, v.position.x), right = std::max(right, v.position.x);
    top = std::min(top, v.position.y), bottom = std::max(bottom, v.position.y);
  }
  if (left > right) return {};
  // Clamped before the cast, because turning a float beyond the range of int into an int is
  // undefined.
  auto whole = [](float v) { return static_cast<int>(std::clamp(v, -kFar, kFar)); };
  const int x = whole(std::floor(left)) - 1, y = whole(std::floor(top)) - 1;
  return {x, y, whole(std::ceil(right)) + 1 - x, whole(std::ceil(bottom)) + 1 - y};
}

// Coordinates outside 0..1 fall outside the cells of a coverage map, so the map can say nothing
// about such a quad.
bool WithinTexture(RectF uv) { return uv.x >= 0 && uv.y >= 0 && uv.Right() <= 1 && uv.Bottom() <= 1; }

// Under the other blend modes an empty cell may still change the target, so it has to be drawn.
bool LeavesTransparentAlone(BlendMode blend) { return blend == BlendMode::Normal || blend == BlendMode::Additive; }

RectF CellUv(const TextureCoverage& coverage, int firstColumn, int lastColumn, int row, RectF within) {
  const float w = static_cast<float>(coverage.TextureWidth()), h = static_cast<float>(coverage.TextureHeight());
  const float left = static_cast<float>(firstColumn * coverage.CellWidth()) / w;
  const float right = static_cast<float>(std::min(coverage.TextureWidth(), (lastColumn + 1) * coverage.CellWidth())) / w;
  const float top = static_cast<float>(row * coverage.CellHeight()) / h;
  const float bottom = static_cast<float>(std::min(coverage.TextureHeight(), (row + 1) * coverage.CellHeight())) / h;
  const float x0 = std::max(left, within.x), x1 = std::min(right, within.Right());
  const float y0 = std::max(top, within.y), y1 = std::min(bottom, within.Bottom());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

/// A running 64-bit sum of words, each mixed in so that order and every bit count.
class Summer {
 public:
  void Add(uint64_t word) { sum_ = MixBits(sum_ ^ word); }
  // Floats count by their bits, so 0 and -0 give different sums.
  void Add(float value) { Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(value))); }
  void Add(Vec2 v) { Add((static_cast<uint64_t>(std::bit_cast<uint32_t>(v.x)) << 32) | std::bit_cast<uint32_t>(v.y)); }
  void Add(Color c) {
    Add(Vec2{c.r, c.g});
    Add(Vec2{c.b, c.a});
  }
  void Add(RectI r) {
    Add((static_cast<uint64_t>(static_cast<uint32_t>(r.x)) << 32) | static_cast<uint32_t>(r.y));
    Add((static_cast<uint64_t>(static_cast<uint32_t>(r.width)) << 32) | static_cast<uint32_t>(r.height));
  }
  template <class T>
  void AddBytesOf(std::span<const T> values) {
    Add(DiskCache::Hash(std::span(reinterpret_cast<const uint8_t*>(values.data()), values.size_bytes())));
  }
  uint64_t Value() const { return sum_; }

 private:
  uint64_t sum_ = 0x9e3779b97f4a7c15ULL;
};

/// Whether some pair of neighbouring corners lies on a row or a column of the target: the quad may
/// then be an upright rectangle to a rasteriser.
bool MayBeUprightRectangle(const Vec2 (&corners)[4]) {
  constexpr float kLevel = 1e-3f;
  for (int i = 0; i < 4; ++i) {
    const Vec2 a = corners[i], b = corners[(i + 1) % 4];
    // One level edge is enough, so some quads that are no rectangles pass too; the answer errs
    // towards "may be".
    if (std::fabs(a.x - b.x) <= kLevel || std::fabs(a.y - b.y) <= kLevel) return true;
  }
  return false;
}

}  // namespace

// The commands hold offsets into the other four vectors, so all are emptied together. Dropping the
// commands also lets go of their shared textures.
void DrawList::Clear() {
  commands_.clear();
  vertices_.clear();
  indices_.clear();
  parts_.clear();
  windows_.clear();
}

void DrawList::AddClear(Color color) {
  DrawCommand& c = commands_.emplace_back();
  c.kind = DrawCommand::Kind::Clear;
  c.color = color;
}

void DrawList::AddTriangles(std::shared_ptr<const Texture> texture, std::span<const Vertex> vertices,
                            std::span<const int> indices, BlendMode blend, const std::optional<RectI>& clip) {
  DrawCommand& c = commands_.emplace_back();
  c.kind = DrawCommand::Kind::Triangles;
  c.texture = std::move(texture);
  c.blend = blend;
  c.clip = clip;
  // The offsets are taken before the data is appended. Indices are stored as passed, without
  // adding firstVertex, so they must be used together with the span from VerticesOf.
  c.firstVertex = static_cast<uint32_t>(vertices_.size());
  c.vertexCount = static_cast<uint32_t>(vertices.size());
  c.firstIndex = static_cast<uint32_t>(indices_.size());
  c.indexCount = static_cast<uint32_t>(indices.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  indices_.insert(indices_.end(), indices.begin(), indices.end());
}

void DrawList::AddQuad(std::shared_ptr<const Texture> texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4],
                       Color tint, BlendMode blend, const std::optional<RectI>& clip, std::optional<RectI> copyTo) {
  DrawCommand& c = commands_.emplace_back();
  c.kind = DrawCommand::Kind::Quad;
  c.texture = std::move(texture);
  c.color = tint;
  c.blend = blend;
  c.clip = clip;
  std::copy(std::begin(corners), std::end(corners), c.corners);
  std::copy(std::begin(uvs), std::end(uvs), c.uvs);
  // If the frame stays empty, the quad has no mapping between pixels and texture: Cull can then
  // only hide it whole by its bounds.
  c.frame = QuadFrame::Of(corners, uvs);
  c.copyTo = copyTo;
}

// The target's size comes from the last Cull; before the first one it is 0 by 0 and everything
// drawable is empty.
RectI DrawList::Drawable(const std::optional<RectI>& clip) const {
  const RectI target{0, 0, targetWidth_, targetHeight_};
  return clip ? Intersect(target, *clip) : target;
}

// Needs a command with both a frame and a texture with a coverage map, which Cull ensures for each
// command it marks inParts.
RectF DrawList::RunUv(const DrawCommand& command, const CellRun& run) {
  return CellUv(*command.texture->Coverage(), run.firstColumn, run.lastColumn, run.row, command.frame->UvBounds());
}

RectI DrawList::PaintBounds(const DrawCommand& command) const {
  const RectI drawable = Drawable(command.clip);
  switch (command.kind) {
    // A clear ignores its clip here, just as Cull lets it cover the whole grid.
    case DrawCommand::Kind::Clear: return {0, 0, targetWidth_, targetHeight_};
    case DrawCommand::Kind::Triangles: return Intersect(BoundsOf(VerticesOf(command)), drawable);
    case DrawCommand::Kind::Quad: break;
  }
  // A plain copy lands exactly on its rectangle, so it needs no growth for rounding.
  if (command.copyTo) return Intersect(*command.copyTo, drawable);
  Vertex corners[4];
  for (int i = 0; i < 4; ++i) corners[i].position = command.corners[i];
  return Intersect(BoundsOf(corners), drawable);
}

RectI DrawList::PartBounds(const DrawCommand& command, const CellRun& run) const {
  const RectF uv = RunUv(command, run);
  if (command.copyTo) {
    const float w = static_cast<float>(command.texture->Width()), h = static_cast<float>(command.texture->Height());
    // In a copy, texel (x, y) lands on pixel (copyTo.x + x, copyTo.y + y). Rounding to the nearest
    // texel undoes the small error of the division in CellUv; truncation could lose a texel. With
    // copyTo at x 40, texels 16 to 32 land on pixels 56 to 72.
    const int x = static_cast<int>(std::lround(uv.x * w)), y = static_cast<int>(std::lround(uv.y * h));
    const RectI source{x, y, static_cast<int>(std::lround(uv.Right() * w)) - x, static_cast<int>(std::lround(uv.Bottom() * h)) - y};
    return Intersect({command.copyTo->x + x, command.copyTo->y + y, source.width, source.height}, Drawable(command.clip));
  }
  return Intersect(command.frame->PixelBounds(uv), Drawable(command.clip));
}

// Neither the results of Cull nor the offsets into the shared vectors enter the sum, so the same
// draw recorded at another place in the list sums alike.
uint64_t DrawList::Signature(const DrawCommand& command) const {
  Summer sum;
  sum.Add((static_cast<uint64_t>(command.kind) << 8) | static_cast<uint64_t>(command.blend));
  // The flag goes in ahead of the optional value, so that a missing clip is told apart from a
  // present one; copyTo is treated the same way below.
  sum.Add(static_cast<uint64_t>(command.clip.has_value()));
  if (command.clip) sum.Add(*command.clip);
  sum.Add(command.color);
  if (command.texture) {
    sum.Add(command.texture->Serial());
    sum.Add(command.texture->ContentVersion());
  }
  if (command.kind == DrawCommand::Kind::Quad) {
    for (int i = 0; i < 4; ++i) {
      sum.Add(command.corners[i]);
      sum.Add(command.uvs[i]);
    }
    sum.Add(static_cast<uint64_t>(command.copyTo.has_value()));
    if (command.copyTo) sum.Add(*command.copyTo);
  } else if (command.kind == DrawCommand::Kind::Triangles) {
    const std::span<const Vertex> vertices = VerticesOf(command);
    const std::span<const int> indices = IndicesOf(command);
    sum.AddBytesOf(vertices);
    sum.AddBytesOf(indices);
  }
  return sum.Value();
}

bool DrawList::DrawsAlikeWhenClipped(const DrawCommand& command) {
  switch (command.kind) {
    case DrawCommand::Kind::Clear: return true;
    case DrawCommand::Kind::Triangles: return command.texture == nullptr;
    case DrawCommand::Kind::Quad: break;
  }
  if (command.copyTo) return true;  // copied texel for pixel, whole or in parts
  if (!command.frame) return false;
  // Texel for pixel, a picture is copied as it is, with no stretching to round.
  if (command.frame->OnPixelGrid(command.texture->Width(), command.texture->Height())) return true;
  return !MayBeUprightRectangle(command.corners);
}

// Can be run again on the same list: the grid, parts and windows start afresh, and each command's
// results are reset as the walk reaches it. Going from last to first means that, at any command,
// the grid holds exactly what the draws after it paint over.
void DrawList::Cull(int targetWidth, int targetHeight, bool clearMayBeHidden,
                    const std::function<bool(const DrawCommand&)>& weighedAlikeInWindows) {
  targetWidth_ = targetWidth;
  targetHeight_ = targetHeight;
  grid_.Reset(targetWidth, targetHeight);
  parts_.clear();
  windows_.clear();
  for (auto command = commands_.rbegin(); command != commands_.rend(); ++command) {
    command->hidden = false;
    command->inParts = false;
    command->windowCount = 0;
    if (command->kind == DrawCommand::Kind::Clear) {
      // Tested before CoverAll, or the clear would find itself covered. Whether hidden or not, it
      // wipes the whole target, so every draw recorded before it is hidden. An earlier clear is
      // hidden only if `clearMayBeHidden` allows it.
      if (clearMayBeHidden && grid_.AllCovered()) command->hidden = true;
      grid_.CoverAll();
      continue;
    }
    // Also true for a target of zero size, which has no tiles, so all its draws are hidden.
    if (grid_.AllCovered()) {
      command->hidden = true;
      continue;
    }
    const RectI drawable = Drawable(command->clip);
    if (command->kind == DrawCommand::Kind::Triangles) {
      // Triangles can be hidden but never cover tiles, so what lies beneath them is still drawn.
      // Those wholly outside the target or clip have an empty rectangle, which counts as covered.
      command->hidden = grid_.Covered(Intersect(BoundsOf(VerticesOf(*command)), drawable));
      continue;
    }
    CullQuad(*command, drawable, weighedAlikeInWindows && weighedAlikeInWindows(*command));
    // Covering has to come after culling: a quad that marked its own tiles first would hide
    // itself.
    if (!command->hidden && PaintsOverOpaque(*command)) CoverByQuad(*command, drawable);
  }
}

// Tries the cheapest answer first: the whole quad hidden by its bounds. Only a quad that still
// shows somewhere is cut up, by texture cells or by target tiles, and an upright stretched one may
// be left whole.
void DrawList::CullQuad(DrawCommand& command, RectI drawable, bool weighedAlikeInWindows) {
  if (!command.frame) {
    Vertex corners[4];
    for (int i = 0; i < 4; ++i) corners[i].position = command.corners[i];
    command.hidden = grid_.Covered(Intersect(BoundsOf(corners), drawable));
    return;
  }
  const QuadFrame& frame = *command.frame;
  if (grid_.Covered(Intersect(frame.PixelBounds(frame.UvBounds()), drawable))) {
    command.hidden = true;
    return;
  }
  const TextureCoverage* coverage = command.texture ? command.texture->Coverage() : nullptr;
  // Without the map the quad can still be cut by covered tiles, but no longer by empty cells.
  if (coverage != nullptr && !WithinTexture(frame.UvBounds())) coverage = nullptr;
  // Parts drawn as quads of their own land exactly as the whole would only where the texture lands
  // texel for pixel: rasterisers round a part's corners and texture coordinates on their own, which
  // would shift a turned or scaled picture by a texel along the seams. A turned quad is instead
  // drawn whole within windows of the target around what still shows (a rasteriser works out each
  // pixel alike whatever clips it). An upright scaled quad is stretched as a rectangle, whose
  // clipping rounds the source anew: it is drawn whole or not at all, unless the device samples it
  // alike under any clip (it paints it itself).
  if (coverage != nullptr && (command.copyTo || frame.OnPixelGrid(coverage->TextureWidth(), coverage->TextureHeight()))) {
    CullQuadCells(command, drawable, *coverage);
  } else if (!frame.Upright() || weighedAlikeInWindows) {
    // A cell of the coverage map is judged with the margin that linear sampling reads too.
    CullQuadTiles(command, drawable, coverage);
  }
}

// Goes through the tiles under the quad row by row, gathers neighbouring shown tiles into runs,
// and joins runs of equal span in successive rows into one window. Runs over columns 2 to 4 in
// tile rows 1 and 2 first give the window {32, 16, 48, 16}, which then grows to {32, 16, 48, 32}.
// The windows of one quad do not overlap, so no pixel is blended twice.
void DrawList::CullQuadTiles(DrawCommand& command, RectI drawable, const TextureCoverage* coverage) {
  const QuadFrame& frame = *command.frame;
  const RectF uv = frame.UvBounds();
  const bool skipEmpty = coverage != nullptr && LeavesTransparentAlone(command.blend);
  // Whether the tile's pixels (grown by the rasteriser's rounding) sample anything but empty cells.
  auto samplesShown = [&](RectI tile) {
    if (!skipEmpty) return true;
    const float w = static_cast<float>(coverage->TextureWidth()), h = static_cast<float>(coverage->TextureHeight());
    const float left = static_cast<float>(tile.x) - kPlacementSlack, top = static_cast<float>(tile.y) - kPlacementSlack;
    const float right = static_cast<float>(tile.x + tile.width) + kPlacementSlack;
    const float bottom = static_cast<float>(tile.y + tile.height) + kPlacementSlack;
    float lowU = kFar, lowV = kFar, highU = -kFar, highV = -kFar;
    // All four corners are needed, since an upright tile is slanted in the texture of a turned
    // quad. The box around them may take in cells the tile never touches, which errs towards
    // drawing.
    for (const Vec2 corner : {Vec2{left, top}, Vec2{right, top}, Vec2{right, bottom}, Vec2{left, bottom}}) {
      const Vec2 at = frame.ToUv(corner);
      lowU = std::min(lowU, at.x), highU = std::max(highU, at.x);
      lowV = std::min(lowV, at.y), highV = std::max(highV, at.y);
    }
    lowU = std::max(lowU, uv.x), highU = std::min(highU, uv.Right());
    lowV = std::max(lowV, uv.y), highV = std::min(highV, uv.Bottom());
    // Nothing is left after trimming to the quad's own coordinates: the tile lies beside the quad,
    // though within its bounds.
    if (lowU > highU || lowV > highV) return false;
    auto cell = [](float texel, int side) {
      // The index is not limited to the map's size: with 64 texels in cells of 16, a coordinate of
      // 1 gives cell 4, one past the last column.
      return static_cast<int>(std::clamp(std::floor(texel / static_cast<float>(side)), -1.0f, kFar));
    };
    return coverage->AnyShown(cell(lowU * w, coverage->CellWidth()), cell(lowV * h, coverage->CellHeight()),
                              cell(highU * w, coverage->CellWidth()), cell(highV * h, coverage->CellHeight()));
  };
  const CoverageGrid::TileRange tiles = grid_.Tiles(Intersect(frame.PixelBounds(uv), drawable));
  // Remembers where this quad's windows begin, so that they can be counted, or dropped again if
  // cutting gains nothing.
  const size_t firstWindow = windows_.size();
  // Left over from the previous quad; kept, they could let this quad lengthen another quad's
  // window.
  openWindows_.clear();
  bool anyHidden = false;
  for (int row = tiles.firstRow; row <= tiles.lastRow; ++row) {
    stillOpen_.clear();
    int runStart = -1;
    auto closeRun = [&](int lastColumn) {
      const RectI first = Intersect(grid_.TileRect(runStart, row), drawable);
      const RectI last = Intersect(grid_.TileRect(lastColumn, row), drawable);
      // Only the ends of the run need cutting to the clip, as the tiles between them lie wholly
      // inside it across.
      const RectI run{first.x, first.y, last.x + last.width - first.x, first.height};
      // A run under a window of the same span in the row above lengthens that window.
      for (size_t index : openWindows_) {
        // Open windows are kept as indices because windows_ may move its storage when it grows.
        // The reference is used only before the next push_back.
        RectI& above = windows_[index];
        if (above.x == run.x && above.width == run.width && above.y + above.height == run.y) {
          above.height += run.height;
          stillOpen_.push_back(index);
          return;
        }
      }
      // A window from the row above that no run matched is not carried into stillOpen_, so it can
      // grow no further.
      stillOpen_.push_back(windows_.size());
      windows_.push_back(run);
    };
    for (int column = tiles.firstColumn; column <= tiles.lastColumn; ++column) {
      const bool shown = !grid_.IsCovered(column, row) && samplesShown(grid_.TileRect(column, row));
      anyHidden = anyHidden || !shown;
      if (shown && runStart < 0) runStart = column;
      if (!shown && runStart >= 0) {
        closeRun(column - 1);
        runStart = -1;
      }
    }
    // A run that reaches the last column meets no hidden tile to close it.
    if (runStart >= 0) closeRun(tiles.lastColumn);
    // This row's windows become the ones above the next row; the other vector is cleared there and
    // its storage reused.
    std::swap(openWindows_, stillOpen_);
  }
  // Everything shows, so the quad is drawn whole in one go; windowCount stays 0.
  if (!anyHidden) {
    windows_.resize(firstWindow);
    return;
  }
  command.firstWindow = static_cast<uint32_t>(firstWindow);
  command.windowCount = static_cast<uint32_t>(windows_.size() - firstWindow);
  // Without this flag a count of 0 would read as "drawn whole", though here no tile shows.
  command.hidden = command.windowCount == 0;
}

// Judges each cell of the texture the quad shows, and keeps runs of those neither empty nor
// covered. Runs are not joined across rows: if only column 3 of columns 0 to 5 is hidden, the row
// gives the parts 0 to 2 and 4 to 5.
void DrawList::CullQuadCells(DrawCommand& command, RectI drawable, const TextureCoverage& cells) {
  const TextureCoverage* coverage = &cells;
  const QuadFrame& frame = *command.frame;
  const RectF uv = frame.UvBounds();
  const float w = static_cast<float>(coverage->TextureWidth()), h = static_cast<float>(coverage->TextureHeight());
  auto cellOf = [](float texel, int side, int count) {
    return std::clamp(static_cast<int>(std::floor(texel / static_cast<float>(side))), 0, count - 1);
  };
  const int firstColumn = cellOf(uv.x * w, coverage->CellWidth(), coverage->Columns());
  // The small step back keeps an edge on a cell boundary from taking in the next cell: with cells
  // of 16, texel 32 gives column 1 instead of 2.
  const int lastColumn = cellOf(uv.Right() * w - 1e-3f, coverage->CellWidth(), coverage->Columns());
  const int firstRow = cellOf(uv.y * h, coverage->CellHeight(), coverage->Rows());
  const int lastRow = cellOf(uv.Bottom() * h - 1e-3f, coverage->CellHeight(), coverage->Rows());
  const bool skipEmpty = LeavesTransparentAlone(command.blend);
  const size_t firstPart = parts_.size();
  bool anyHidden = false;
  for (int row = firstRow; row <= lastRow; ++row) {
    int runStart = -1;
    for (int column = firstColumn; column <= lastColumn; ++column) {
      // The empty test comes first, as it spares working out the cell's pixels and looking up
      // their tiles.
      const bool shown = !(skipEmpty && coverage->At(column, row) == CellCover::Empty) &&
                         !grid_.Covered(Intersect(frame.PixelBounds(CellUv(*coverage, column, column, row, uv)), drawable));
      anyHidden = anyHidden || !shown;
      if (shown && runStart < 0) runStart = column;
      if (!shown && runStart >= 0) {
        parts_.push_back({row, runStart, column - 1});
        runStart = -1;
      }
    }
    if (runStart >= 0) parts_.push_back({row, runStart, lastColumn});
  }
  // All cells show, so the parts are dropped and inParts stays false, leaving the quad to be drawn
  // whole.
  if (!anyHidden) {
    parts_.resize(firstPart);
    return;
  }
  command.inParts = true;
  command.firstPart = static_cast<uint32_t>(firstPart);
  command.partCount = static_cast<uint32_t>(parts_.size() - firstPart);
  command.hidden = command.partCount == 0;
}

bool DrawList::PaintsOverOpaque(const DrawCommand& command) {
  // An alpha from here up rounds to 255 in eight bits: 0.999 gives 254.7 and passes, 0.997 gives
  // 254.2 and does not.
  constexpr float kOpaqueTint = 254.5f / 255.0f;
  return command.kind == DrawCommand::Kind::Quad && command.blend == BlendMode::Normal &&
         command.color.a >= kOpaqueTint && command.texture && command.texture->Coverage() &&
         (command.copyTo || (command.frame && WithinTexture(command.frame->UvBounds())));
}

// Marks only tiles the quad surely fills with opaque pixels. A tile wrongly left out costs some
// needless drawing, while one wrongly marked would hide draws that should show beneath.
void DrawList::CoverByQuad(const DrawCommand& command, RectI drawable) {
  if (command.copyTo) {
    const RectI painted = Intersect(*command.copyTo, drawable);
    // Tiles painted only in part stay uncovered: a copy over x 8 to 48 covers the tiles from 16 to
    // 48 but not the one from 0 to 16.
    grid_.CoverWhere(painted, [&](RectI tile) { return Contains(painted, tile); });
    return;
  }
  const QuadFrame& frame = *command.frame;
  const TextureCoverage& coverage = *command.texture->Coverage();
  const RectF uv = frame.UvBounds();
  const float w = static_cast<float>(coverage.TextureWidth()), h = static_cast<float>(coverage.TextureHeight());
  const float width = static_cast<float>(targetWidth_), height = static_cast<float>(targetHeight_);
  // Lets a corner lying on the quad's edge pass despite float rounding in ToUv.
  constexpr float kUvSlack = 1e-6f;
  grid_.CoverWhere(Intersect(frame.PixelBounds(uv), drawable), [&](RectI tile) {
    // A tile crossed by the clip's edge is painted only in part, so it must not count.
    if (!Contains(drawable, tile)) return false;
    // The tile grown by the rasteriser's slack (but not beyond the target) must lie inside the quad,
    // over opaque cells only.
    const float left = std::max(0.0f, static_cast<float>(tile.x) - kPlacementSlack);
    // Without the limit at the target's edges, a quad that exactly fills the target could not
    // cover its edge tiles: the first would reach to -1.5, outside the quad.
    const float top = std::max(0.0f, static_cast<float>(tile.y) - kPlacementSlack);
    const float right = std::min(width, static_cast<float>(tile.x + tile.width) + kPlacementSlack);
    const float bottom = std::min(height, static_cast<float>(tile.y + tile.height) + kPlacementSlack);
    float lowU = kFar, lowV = kFar, highU = -kFar, highV = -kFar;
    for (const Vec2 corner : {Vec2{left, top}, Vec2{right, top}, Vec2{right, bottom}, Vec2{left, bottom}}) {
      const Vec2 at = frame.ToUv(corner);
      if (at.x < uv.x - kUvSlack || at.x > uv.Right() + kUvSlack || at.y < uv.y - kUvSlack ||
          at.y > uv.Bottom() + kUvSlack)
        return false;
      lowU = std::min(lowU, at.x), highU = std::max(highU, at.x);
      lowV = std::min(lowV, at.y), highV = std::max(highV, at.y);
    }
    auto cell = [](float texel, int side, int count) {
      // Here the index is held within the map: a coordinate of 1, or just past it through the
      // slack, belongs to the last cell. With 64 texels in cells of 16, cell 4 becomes 3.
      return std::clamp(static_cast<int>(std::floor(texel / static_cast<float>(side))), 0, count - 1);
    };
    // For a turned quad the box of cells may be larger than what the tile samples; a cell in it
    // that is not opaque then leaves the tile uncovered, which is the harmless way to err.
    return coverage.AllOpaque(cell(lowU * w, coverage.CellWidth(), coverage.Columns()),
                              cell(lowV * h, coverage.CellHeight(), coverage.Rows()),
                              cell(highU * w, coverage.CellWidth(), coverage.Columns()),
                              cell(highV * h, coverage.CellHeight(), coverage.Rows()));
  });
}

}  // namespace engine
