#pragma once
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Texture;

/// A picture made at run time (a render target such as a camera's view or a photo) stretched
/// over the rect, tinted by the colour.
class RawImage : public Graphic {
 public:
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
  /// The part of the texture shown, in 0..1 texture coordinates with v up.
  UiRect uvRect() const { return uvRect_; }
  void SetUvRect(UiRect uv) { uvRect_ = uv; }

  void Paint(UiPainter& painter) const override;

 private:
  std::shared_ptr<Texture> texture_;
  UiRect uvRect_{{0, 0}, {1, 1}};
};

}  // namespace engine
