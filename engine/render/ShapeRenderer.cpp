/*
 * Turns the current shape into a ring of outline points, and those into a mesh built afresh for
 * each draw. The setters only store numbers and the kind; OutlinePoints reads them, and both the
 * bounds and the drawing start from its result. Draw picks the number of segments from the size on
 * screen, fills, adds the optional outline and submits it all as one mesh. Circles and ring pieces
 * share radius_, so setting one overwrites the other's.
 */
#include "engine/render/ShapeRenderer.h"

#include <cmath>
#include <limits>

#include "engine/core/Node.h"

namespace engine {

void ShapeRenderer::SetPolygon(std::vector<Vec2> points) {
  kind_ = Kind::Polygon;
  polygon_ = std::move(points);
}

void ShapeRenderer::SetCircle(float radius, Vec2 center) {
  kind_ = Kind::Circle;
  radius_ = std::max(radius, 0.0f);
  center_ = center;
}

void ShapeRenderer::SetRoundedRect(Vec2 size, float cornerRadius) {
  kind_ = Kind::RoundedRect;
  rectSize_ = size;
  cornerRadius_ = std::max(cornerRadius, 0.0f);
}

void ShapeRenderer::SetAnnularSector(float innerRadius, float outerRadius, float fromDegrees, float toDegrees) {
  kind_ = Kind::AnnularSector;
  // The radii may come in either order: 0.5 and 0.2 give an inner radius of 0.2 and an outer one
  // of 0.5.
  innerRadius_ = std::max(0.0f, std::min(innerRadius, outerRadius));
  radius_ = std::max(innerRadius, outerRadius);
  fromDegrees_ = fromDegrees;
  toDegrees_ = toDegrees;
}

std::vector<Vec2> ShapeRenderer::OutlinePoints(int segmentsPerTurn) const {
  segmentsPerTurn = std::max(segmentsPerTurn, 8);
  switch (kind_) {
    case Kind::Polygon: return polygon_;
    case Kind::Circle: return Mesh::CirclePoints(center_, radius_, segmentsPerTurn);
    case Kind::RoundedRect:
      // The rectangle starts half its size left of and below the origin, which centres it on the
      // node. Each corner is a quarter turn, so 64 segments per turn give it 16.
      return Mesh::RoundedRectPoints({-rectSize_.x * 0.5f, -rectSize_.y * 0.5f, rectSize_.x, rectSize_.y},
                                     cornerRadius_, std::max(2, segmentsPerTurn / 4));
    case Kind::AnnularSector: break;
  }
  // Outer arc forwards, inner arc backwards: the first half of the points is the outer edge.
  const float sweep = (toDegrees_ - fromDegrees_) * kDeg2Rad;
  // The arc gets its share of a full turn, rounded up: 100 degrees at 64 segments is 17.8, so 18
  // steps and 38 points over both arcs. The absolute value lets a sweep run clockwise too.
  const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / (2 * kPi) * segmentsPerTurn)));
  std::vector<Vec2> points;
  points.reserve(2 * (steps + 1));
  for (int pass = 0; pass < 2; ++pass) {
    const float r = pass == 0 ? radius_ : innerRadius_;
    for (int i = 0; i <= steps; ++i) {
      // The second pass runs t from 1 back to 0, so the outline closes without crossing itself and
      // outer point i faces inner point size - 1 - i. AddSectorFill relies on that pairing.
      float t = static_cast<float>(pass == 0 ? i : steps - i) / static_cast<float>(steps);
      float angle = fromDegrees_ * kDeg2Rad + sweep * t;
      points.push_back(Vec2{std::cos(angle), std::sin(angle)} * r);
    }
  }
  return points;
}

RectF ShapeRenderer::LocalBounds() const {
  // A fixed segment count keeps the bounds, and the gradients laid over them, the same at any
  // zoom.
  std::vector<Vec2> points = OutlinePoints(64);
  if (points.empty()) return {};
  // Starts inside out, so the first point sets both corners.
  Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}, hi{-lo.x, -lo.y};
  for (Vec2 p : points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Color ShapeRenderer::ColorAt(Vec2 p, const RectF& bounds) const {
  switch (fill) {
    // The lower limit on the height avoids dividing by zero for a flat shape.
    case Fill::VerticalGradient: return Color::Lerp(color, gradientEnd, Clamp01((p.y - bounds.y) / std::max(bounds.height, 1e-6f)));
    case Fill::HorizontalGradient: return Color::Lerp(color, gradientEnd, Clamp01((p.x - bounds.x) / std::max(bounds.width, 1e-6f)));
    case Fill::Solid: break;
  }
  return color;
}

void ShapeRenderer::AddSectorFill(const std::vector<Vec2>& outline, float fringe) {
  // A ring piece is not convex: fill it as quads between matching outer and inner points.
  const RectF bounds = LocalBounds();
  const int half = static_cast<int>(outline.size() / 2);
  for (int i = 0; i + 1 < half; ++i) {
    // With 6 points, the first quad takes 0, 1, 4, 5 and the second 1, 2, 3, 4, so neighbours
    // share an edge.
    const Vec2 quad[4] = {outline[i], outline[i + 1], outline[outline.size() - 2 - i], outline[outline.size() - 1 - i]};
    if (fill == Fill::Solid) {
      mesh_.AddConvexPolygon(quad, color, 0);
    } else {
      // Indices count from the vertices already in the mesh; the quad becomes two triangles that
      // share its first corner.
      const int base = mesh_.VertexCount();
      for (Vec2 p : quad) mesh_.vertices.push_back({p, ColorAt(p, bounds), {}});
      mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
  }
  (void)fringe;  // edges of ring pieces are left hard; an outline covers them when wanted
}

void ShapeRenderer::Draw(RenderContext& context) {
  const Affine2 world = GetNode().WorldMatrix();
  const float pixelsPerUnit = context.PixelsPerLocalUnit(world);
  // The radius of the curved part sets the segment count. For a polygon the value has no effect,
  // as its points are returned as they are.
  const float extent = kind_ == Kind::RoundedRect ? cornerRadius_ : radius_;
  std::vector<Vec2> outline = OutlinePoints(Mesh::SegmentsForRadius(extent * pixelsPerUnit));
  if (outline.size() < 3) return;
  // One screen pixel in node units: 0.02 at 50 pixels per unit.
  const float fringe = 1.0f / pixelsPerUnit;
  mesh_.Clear();
  if (kind_ == Kind::AnnularSector) {
    AddSectorFill(outline, fringe);
  } else if (fill == Fill::Solid) {
    mesh_.AddConvexPolygon(outline, color, fringe);
  } else {
    const RectF b = LocalBounds();
    const bool vertical = fill == Fill::VerticalGradient;
    mesh_.AddGradientPolygon(outline, color, gradientEnd, {b.x, b.y}, vertical ? Vec2{b.x, b.Bottom()} : Vec2{b.Right(), b.y},
                             fringe);
  }
  // Added after the fill, so it comes later in the same mesh and covers the fill's edge.
  if (outlineWidth > 0) {
    mesh_.AddPolyline(outline, outlineWidth, outlineColor, true,
                      std::max(2, Mesh::SegmentsForRadius(outlineWidth * 0.5f * pixelsPerUnit) / 2));
  }
  context.DrawLocalMesh(mesh_, world, nullptr, blend);
}

}  // namespace engine
