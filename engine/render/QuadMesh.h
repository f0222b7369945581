#pragma once
#include <array>
#include <string>

#include "engine/render/LookBinding.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"

namespace engine {

/// Four free vertices in node space (in order around the quad), drawn as two triangles
/// (0, 1, 2) and (0, 2, 3): solid, or showing a look, texture or render texture.
class QuadMesh : public Renderer {
 public:
  QuadMesh();

  /// Sets the corners and recomputes the bounds.
  void SetVertices(const std::array<Vec2, 4>& vertices);
  const std::array<Vec2, 4>& Vertices() const { return vertices_; }
  /// Axis-aligned bounds of the vertices in node space.
  const RectF& Bounds() const { return bounds_; }

  Color color = Color::White();
  std::string look;
  TexturePtr texture;
  RenderTexturePtr picture;
  /// Texture coordinates of the four vertices (v = 0 at the top of the picture).
  std::array<Vec2, 4> uvs{Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}};
  BlendMode blend = BlendMode::Normal;

  void Draw(RenderContext& context) override;

 private:
  LookBinding binding_;
  std::array<Vec2, 4> vertices_;
  RectF bounds_;
};

}  // namespace engine
