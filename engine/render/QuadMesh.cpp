/*
 * Draws four free corners as a textured or plain quad. Draw settles on one source, the picture
 * before the texture and the look as fallback, and paints plain colour only when none is set.
 */
#include "engine/render/QuadMesh.h"

#include "engine/core/Node.h"

namespace engine {

QuadMesh::QuadMesh() { SetVertices({Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.5f}, Vec2{0.5f, 0.5f}, Vec2{-0.5f, 0.5f}}); }

void QuadMesh::SetVertices(const std::array<Vec2, 4>& vertices) {
  vertices_ = vertices;
  // Starting from a corner rather than zero keeps the bounds tight for a quad away from the
  // origin.
  Vec2 lo = vertices[0], hi = vertices[0];
  for (Vec2 v : vertices) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
  }
  bounds_ = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void QuadMesh::Draw(RenderContext& context) {
  if (color.a <= 0) return;
  const Affine2 world = GetNode().WorldMatrix();
  TexturePtr shown = texture;
  // A set picture replaces the texture even while it has no content; the look can then still step
  // in.
  if (picture) shown = picture->HasContent(context.Device()) ? picture->Existing() : nullptr;
  if (!shown && !look.empty()) shown = context.LookTextureFor(binding_, look, vertices_, world);
  if (shown) {
    context.DrawTextureQuad(*shown, vertices_, uvs, world, color, blend);
    return;
  }
  if (!look.empty() || picture) return;  // the picture is not there (yet); draw nothing rather than a block
  Mesh mesh;
  const Vec2 corners[4] = {vertices_[0], vertices_[1], vertices_[2], vertices_[3]};
  const Vec2 noUvs[4] = {};
  mesh.AddQuad(corners, noUvs, color);
  context.DrawLocalMesh(mesh, world, nullptr, blend);
}

}  // namespace engine
