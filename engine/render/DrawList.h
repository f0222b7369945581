#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/CoverageGrid.h"
#include "engine/render/QuadFrame.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"

namespace engine {

/// A row of neighbouring cells of a texture's coverage map that a draw still shows.
struct CellRun {
  int row = 0, firstColumn = 0, lastColumn = 0;
};

/// One recorded draw into the current target.
struct DrawCommand {
  enum class Kind : uint8_t { Clear, Triangles, Quad };
  Kind kind = Kind::Triangles;
  BlendMode blend = BlendMode::Normal;
  std::optional<RectI> clip;
  /// The texture drawn (null for untextured triangles and clears), kept alive until the draw runs.
  std::shared_ptr<const Texture> texture;
  /// The clear colour or the quad's tint.
  Color color;
  Vec2 corners[4], uvs[4];
  std::optional<QuadFrame> frame;
  /// Set for a quad drawn as a plain copy of an opaque texture at its own size.
  std::optional<RectI> copyTo;
  uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
  /// Filled in by Cull: nothing of it shows; or it shows only the listed runs of cells; or it is
  /// drawn whole once within each of the listed rectangles of the target.
  bool hidden = false;
  bool inParts = false;
  uint32_t firstPart = 0, partCount = 0;
  uint32_t firstWindow = 0, windowCount = 0;
};

/// The draws of one target, recorded until they must reach it (a target switch, a read back or
/// the end of the frame), so that what later opaque draws paint over, and the fully transparent
/// parts of textures, need not be drawn at all.
class DrawList {
 public:
  bool Empty() const { return commands_.empty(); }
  void Clear();
  void AddClear(Color color);
  void AddTriangles(std::shared_ptr<const Texture> texture, std::span<const Vertex> vertices,
                    std::span<const int> indices, BlendMode blend, const std::optional<RectI>& clip);
  void AddQuad(std::shared_ptr<const Texture> texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color tint,
               BlendMode blend, const std::optional<RectI>& clip, std::optional<RectI> copyTo);

  /// Walks the draws from the last to the first over a grid of the target's tiles: a draw, or a
  /// cell of a textured quad, whose every tile later opaque draws cover is hidden, as are cells
  /// that are fully transparent under a blend that leaves the target alone there. A clear may be
  /// hidden only when `clearMayBeHidden` (it paints nothing outside the target). An upright
  /// stretched quad is drawn whole, unless `weighedAlikeInWindows` says it is sampled from the
  /// four texels round each pixel alike under any clip: then it is cut to windows as a turned one.
  void Cull(int targetWidth, int targetHeight, bool clearMayBeHidden,
            const std::function<bool(const DrawCommand&)>& weighedAlikeInWindows = nullptr);

  std::span<const DrawCommand> Commands() const { return commands_; }
  std::span<const Vertex> VerticesOf(const DrawCommand& command) const {
    return std::span(vertices_).subspan(command.firstVertex, command.vertexCount);
  }
  std::span<const int> IndicesOf(const DrawCommand& command) const {
    return std::span(indices_).subspan(command.firstIndex, command.indexCount);
  }
  std::span<const CellRun> PartsOf(const DrawCommand& command) const {
    return std::span(parts_).subspan(command.firstPart, command.partCount);
  }
  std::span<const RectI> WindowsOf(const DrawCommand& command) const {
    return std::span(windows_).subspan(command.firstWindow, command.windowCount);
  }
  /// Texture coordinates of a run of cells, within what the quad shows.
  static RectF RunUv(const DrawCommand& command, const CellRun& run);

  /// The pixels of the target (as last culled) that the draw may write, grown by the rasteriser's
  /// rounding, within its clip rectangle.
  RectI PaintBounds(const DrawCommand& command) const;
  /// Calls paint(RectI) with rectangles of the target that together hold every pixel the draw,
  /// as last culled, writes: the windows or the parts it is drawn in, else its PaintBounds.
  template <class Paint>
  void ForEachPaintedRect(const DrawCommand& command, Paint paint) const {
    if (command.windowCount > 0) {
      for (const RectI& window : WindowsOf(command)) paint(window);
    } else if (command.inParts) {
      for (const CellRun& run : PartsOf(command)) paint(PartBounds(command, run));
    } else {
      paint(PaintBounds(command));
    }
  }
  /// Sums up everything the draw's pixels depend on: its kind, blend, clip, texture (which one and
  /// which version of its pixels), colour, corners and vertices. Equal sums mean equal pixels.
  uint64_t Signature(const DrawCommand& command) const;
  /// Whether the draw, as last culled, writes each pixel alike whatever further clip rectangle it
  /// is drawn within, so that it can be drawn again in parts of the target only. A rasteriser
  /// works out each pixel of a triangle, a fill and a plain copy on its own; a textured picture
  /// it may take for an upright rectangle is stretched as one, which rounds anew under a clip.
  static bool DrawsAlikeWhenClipped(const DrawCommand& command);

 private:
  RectI PartBounds(const DrawCommand& command, const CellRun& run) const;
  void CullQuad(DrawCommand& command, RectI drawable, bool weighedAlikeInWindows);
  void CullQuadCells(DrawCommand& command, RectI drawable, const TextureCoverage& coverage);
  void CullQuadTiles(DrawCommand& command, RectI drawable, const TextureCoverage* coverage);
  void CoverByQuad(const DrawCommand& command, RectI drawable);
  static bool PaintsOverOpaque(const DrawCommand& command);
  RectI Drawable(const std::optional<RectI>& clip) const;

  std::vector<DrawCommand> commands_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<CellRun> parts_;
  std::vector<RectI> windows_;
  std::vector<size_t> openWindows_, stillOpen_;  // windows reaching the row above, and this one
  CoverageGrid grid_;
  int targetWidth_ = 0, targetHeight_ = 0;
};

}  // namespace engine
