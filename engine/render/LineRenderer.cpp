/*
 * Keeps a list of points and rebuilds a polyline mesh from it on each draw, with rounding as fine
 * as the on-screen width needs.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Node.h"

namespace engine {

void LineRenderer::SetPosition(size_t index, Vec2 position) {
  // Growing fills the gap with the new position: setting index 4 of two points makes points 2 to 4
  // equal.
  if (index >= points.size()) points.resize(index + 1, position);
  points[index] = position;
}

void LineRenderer::Draw(RenderContext& context) {
  if (points.empty() || width <= 0 || color.a <= 0) return;
  const Affine2 toWorld = useWorldSpace ? Affine2{} : GetNode().WorldMatrix();
  const float halfPixels = width * 0.5f * context.PixelsPerLocalUnit(toWorld);
  mesh_.Clear();
  mesh_.AddPolyline(points, width, color, loop, std::max(2, Mesh::SegmentsForRadius(halfPixels) / 2));
  context.DrawLocalMesh(mesh_, toWorld, nullptr, blend);
}

}  // namespace engine
