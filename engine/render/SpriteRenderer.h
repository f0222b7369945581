#pragma once
#include <string>

#include "engine/render/LookBinding.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"

namespace engine {

/// A picture on a quad of `size` world units around the pivot: a registered look (baked at the
/// size it shows on screen), a texture, or a render texture drawn by a camera.
class SpriteRenderer : public Renderer {
 public:
  std::string look;
  TexturePtr texture;
  RenderTexturePtr picture;
  Vec2 size{1, 1};
  /// 0..1 within the quad; (0.5, 0.5) is the centre.
  Vec2 pivot{0.5f, 0.5f};
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  BlendMode blend = BlendMode::Normal;

  /// The quad's corners in node space: bottom-left, bottom-right, top-right, top-left.
  std::array<Vec2, 4> LocalCorners() const;
  void Draw(RenderContext& context) override;

 private:
  LookBinding binding_;
};

}  // namespace engine
