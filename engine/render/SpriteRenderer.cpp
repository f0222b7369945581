/*
 * Draws one textured quad, choosing its source at draw time: a render texture if set, otherwise
 * the plain texture, and the look when that choice yields nothing.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Node.h"

namespace engine {

std::array<Vec2, 4> SpriteRenderer::LocalCorners() const {
  // Size (2, 4) with pivot (0.5, 0) spans x from -1 to 1 and y from 0 to 4.
  const float left = -pivot.x * size.x, bottom = -pivot.y * size.y;
  const float right = left + size.x, top = bottom + size.y;
  return {Vec2{left, bottom}, Vec2{right, bottom}, Vec2{right, top}, Vec2{left, top}};
}

void SpriteRenderer::Draw(RenderContext& context) {
  if (color.a <= 0) return;
  const Affine2 world = GetNode().WorldMatrix();
  const std::array<Vec2, 4> corners = LocalCorners();
  TexturePtr shown = texture;
  if (picture) shown = picture->HasContent(context.Device()) ? picture->Existing() : nullptr;
  if (!shown && !look.empty()) shown = context.LookTextureFor(binding_, look, corners, world);
  if (!shown) return;
  const float u0 = flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
  // Unflipped, the bottom corners take v = 1, the image's last row.
  const float vBottom = flipY ? 0.0f : 1.0f, vTop = 1.0f - vBottom;
  const std::array<Vec2, 4> uvs{Vec2{u0, vBottom}, Vec2{u1, vBottom}, Vec2{u1, vTop}, Vec2{u0, vTop}};
  context.DrawTextureQuad(*shown, corners, uvs, world, color, blend);
}

}  // namespace engine
