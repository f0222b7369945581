#pragma once
#include <optional>

#include "engine/render/RenderTypes.h"

namespace engine {

/// The affine map between a textured quad's texture coordinates and its pixels, for a quad that is
/// a parallelogram showing an upright rectangle of its texture (turned, scaled or mirrored as it
/// likes). Any rectangle of texture coordinates within the quad's maps to a smaller parallelogram
/// that its two triangles would draw the same way.
class QuadFrame {
 public:
  /// The frame of a quad (corners in order around it, as Mesh::AddQuad takes them), or nothing
  /// when the quad is not such a parallelogram.
  static std::optional<QuadFrame> Of(const Vec2 (&corners)[4], const Vec2 (&uvs)[4]);

  Vec2 ToPixels(Vec2 uv) const;
  Vec2 ToUv(Vec2 pixel) const;
  /// The rectangle of texture coordinates the quad shows.
  RectF UvBounds() const { return uvBounds_; }
  /// Whether its edges run along the pixel axes.
  bool Upright() const { return upright_; }
  /// Upright, unmirrored, one texel a pixel and on whole pixels, for a texture of that size: its
  /// parts along texel lines then land on whole pixels too.
  bool OnPixelGrid(int textureWidth, int textureHeight) const;
  /// Pixel bounds of the part showing `uv` (a rectangle of texture coordinates), grown to whole pixels.
  RectI PixelBounds(RectF uv) const;

 private:
  Vec2 origin_, edgeS_, edgeT_;  // pixels: corner 0 and the edges to corners 1 and 3
  Vec2 uvOrigin_, uvS_, uvT_;    // the same in texture coordinates
  float inverse_[4] = {};        // pixels back to (s, t)
  RectF uvBounds_;
  bool upright_ = false;
};

}  // namespace engine
