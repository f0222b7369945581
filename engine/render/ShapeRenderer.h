#pragma once
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

/// A procedural flat shape in node space: a convex polygon, a circle, a rounded rectangle or an
/// annular sector (a ring piece), filled solid or with a two-colour gradient and optionally
/// outlined. Edges are antialiased; curves get as many segments as their size on screen needs.
class ShapeRenderer : public Renderer {
 public:
  enum class Kind { Polygon, Circle, RoundedRect, AnnularSector };
  enum class Fill { Solid, VerticalGradient, HorizontalGradient };

  /// A convex polygon, points in order (either winding).
  void SetPolygon(std::vector<Vec2> points);
  void SetCircle(float radius, Vec2 center = {});
  /// A rectangle of that size centred on the node, with rounded corners.
  void SetRoundedRect(Vec2 size, float cornerRadius);
  /// The part of a ring between two radii and two angles (degrees, counter-clockwise from +x).
  void SetAnnularSector(float innerRadius, float outerRadius, float fromDegrees, float toDegrees);

  Kind GetKind() const { return kind_; }
  /// The shape's outline in node space with that many segments per full turn of a curve.
  std::vector<Vec2> OutlinePoints(int segmentsPerTurn) const;
  RectF LocalBounds() const;

  /// Solid colour, or the gradient's colour at the bottom (vertical) or left (horizontal).
  Color color = Color::White();
  /// The gradient's colour at the top or right.
  Color gradientEnd = Color::White();
  Fill fill = Fill::Solid;
  /// Outline width in node units; 0 for none.
  float outlineWidth = 0;
  Color outlineColor = Color::Black();
  BlendMode blend = BlendMode::Normal;

  void Draw(RenderContext& context) override;

 private:
  Color ColorAt(Vec2 p, const RectF& bounds) const;
  void AddSectorFill(const std::vector<Vec2>& outline, float fringe);

  Kind kind_ = Kind::Circle;
  std::vector<Vec2> polygon_;
  Vec2 center_{};
  float radius_ = 0.5f;
  Vec2 rectSize_{1, 1};
  float cornerRadius_ = 0;
  float innerRadius_ = 0.25f;
  float fromDegrees_ = 0;
  float toDegrees_ = 90;
  Mesh mesh_;
};

}  // namespace engine
