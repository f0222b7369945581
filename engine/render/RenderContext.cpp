/*
 * Turns what a renderer component wants drawn, given in local units, into pixel-space calls on the
 * render device. Each method multiplies the camera's world-to-pixels map by the caller's
 * local-to-world one and works with the product. A look goes from its binding to a texture sized
 * for the quad's extent on the target, then down the same path as a plain texture.
 */
#include "engine/render/RenderContext.h"

#include <cmath>

namespace engine {

float RenderContext::PixelsPerLocalUnit(const Affine2& localToWorld) const {
  Affine2 m = worldToPixels_ * localToWorld;
  // The square root of the determinant's size is the geometric mean of both scales: 2 by 8 gives
  // 4. The floor keeps a collapsed transform's result at about 1e-6, so callers can divide by it.
  return std::sqrt(std::max(std::fabs(m.a * m.d - m.b * m.c), 1e-12f));
}

TexturePtr RenderContext::LookTextureFor(LookBinding& binding, std::string_view look, const std::array<Vec2, 4>& corners,
                                         const Affine2& localToWorld) {
  TextureCache::Handle handle = binding.Resolve(looks_, look);
  if (handle == nullptr) return nullptr;
  Affine2 toPixels = worldToPixels_ * localToWorld;
  // Measured along the mapped edges, so turning or mirroring the quad does not alter the size
  // asked for.
  float width = (toPixels.Apply(corners[1]) - toPixels.Apply(corners[0])).Length();
  float height = (toPixels.Apply(corners[3]) - toPixels.Apply(corners[0])).Length();
  return looks_.GetShown(handle, {width, height});
}

void RenderContext::DrawLookQuad(LookBinding& binding, std::string_view look, const std::array<Vec2, 4>& corners,
                                 const Affine2& localToWorld, Color tint, BlendMode blend) {
  TexturePtr texture = LookTextureFor(binding, look, corners, localToWorld);
  if (!texture) return;
  // Corners start at the bottom left while v runs down the texture, so the bottom corners take v =
  // 1.
  static constexpr std::array<Vec2, 4> kUvs{Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}};
  DrawTextureQuad(*texture, corners, kUvs, localToWorld, tint, blend);
}

void RenderContext::DrawTextureQuad(const Texture& texture, const std::array<Vec2, 4>& corners,
                                    const std::array<Vec2, 4>& uvs, const Affine2& localToWorld, Color tint,
                                    BlendMode blend) {
  Affine2 toPixels = worldToPixels_ * localToWorld;
  const Vec2 pixels[4] = {toPixels.Apply(corners[0]), toPixels.Apply(corners[1]), toPixels.Apply(corners[2]),
                          toPixels.Apply(corners[3])};
  const Vec2 coords[4] = {uvs[0], uvs[1], uvs[2], uvs[3]};
  device_.DrawTexturedQuad(&texture, pixels, coords, tint, blend);
}

void RenderContext::DrawLocalMesh(Mesh& mesh, const Affine2& localToWorld, const Texture* texture, BlendMode blend) {
  // This overwrites the vertices: build the mesh again before drawing it again, or it is mapped
  // twice.
  mesh.Transform(worldToPixels_ * localToWorld);
  device_.DrawMesh(mesh, texture, blend);
}

}  // namespace engine
