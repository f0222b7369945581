#pragma once
#include <array>
#include <span>
#include <string_view>

#include "engine/render/LookBinding.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/TextureCache.h"

namespace engine {

/// What a renderer component gets while one camera draws: the device, the looks, and the map
/// from world units to the pixels of the camera's target. Valid only during the draw call.
class RenderContext {
 public:
  RenderContext(RenderDevice& device, TextureCache& looks, const Affine2& worldToPixels, float pixelsPerUnit)
      : device_(device), looks_(looks), worldToPixels_(worldToPixels), pixelsPerUnit_(pixelsPerUnit) {}

  RenderDevice& Device() const { return device_; }
  TextureCache& Looks() const { return looks_; }
  const Affine2& WorldToPixels() const { return worldToPixels_; }
  /// Screen pixels per world unit of the camera.
  float PixelsPerUnit() const { return pixelsPerUnit_; }

  /// The look's texture baked for a quad whose corners (bottom-left, bottom-right, top-right,
  /// top-left in local space) are mapped by localToWorld. Sizes are rounded up to a ladder of
  /// steps so squash and stretch reuse a few bakes (TextureCache::GetShown). The binding keeps
  /// the look resolved from one frame to the next.
  TexturePtr LookTextureFor(LookBinding& binding, std::string_view look, const std::array<Vec2, 4>& corners,
                            const Affine2& localToWorld);
  /// Draws a look over 4 local corners (bottom-left, bottom-right, top-right, top-left).
  void DrawLookQuad(LookBinding& binding, std::string_view look, const std::array<Vec2, 4>& corners,
                    const Affine2& localToWorld, Color tint, BlendMode blend);
  /// Draws a texture over 4 local corners with their texture coordinates.
  void DrawTextureQuad(const Texture& texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
                       const Affine2& localToWorld, Color tint, BlendMode blend);
  /// Draws a mesh built in local space; its vertices are mapped to pixels in place.
  void DrawLocalMesh(Mesh& mesh, const Affine2& localToWorld, const Texture* texture, BlendMode blend);
  /// Pixels per local unit under that transform (for fringes and segment counts).
  float PixelsPerLocalUnit(const Affine2& localToWorld) const;

  /// The ladder step at or above a pixel length: powers of 2^(1/4), at least 4.
  static int LadderStep(float pixels) { return TextureCache::LadderStep(pixels); }

 private:
  RenderDevice& device_;
  TextureCache& looks_;
  Affine2 worldToPixels_;
  float pixelsPerUnit_;
};

}  // namespace engine
