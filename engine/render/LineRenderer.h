#pragma once
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

/// A thick polyline with round joins and ends, through points in node space or in world space.
class LineRenderer : public Renderer {
 public:
  void SetPositions(std::vector<Vec2> positions) { points = std::move(positions); }
  void SetPosition(size_t index, Vec2 position);

  std::vector<Vec2> points;
  /// Width in the units of the points' space.
  float width = 0.1f;
  Color color = Color::White();
  /// Points are world positions (the node's transform is ignored).
  bool useWorldSpace = false;
  /// Joins the last point back to the first.
  bool loop = false;
  BlendMode blend = BlendMode::Normal;

  void Draw(RenderContext& context) override;

 private:
  Mesh mesh_;
};

}  // namespace engine
