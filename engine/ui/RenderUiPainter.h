#pragma once
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/ui/UiPainter.h"

namespace engine {

class RenderDevice;
class TextRasterizer;
class TextureCache;

/// Draws the UI with the render layer: looks from the texture cache (baked at the size shown,
/// rounded up the render layer's ladder of sizes so animated sizes reuse bakes), text from the
/// rasteriser, into the device's current target. The three must outlive the painter.
class RenderUiPainter final : public UiPainter {
 public:
  RenderUiPainter(RenderDevice& device, TextureCache& looks, TextRasterizer& text);

  float LineWidth(std::string_view utf8, float size) override;
  float LineHeight(float size) override;
  void SetClip(std::optional<UiRect> screenClip) override;
  void DrawLook(const UiMesh& mesh, const std::string& look, Vec2 pixelSize) override;
  void DrawBoundLook(const UiMesh& mesh, LookBinding& binding, const std::string& look, Vec2 pixelSize) override;
  void DrawTexture(const UiMesh& mesh, const Texture* texture) override;
  void DrawTextLine(const UiTextLine& line) override;
  Vec2 LookSize(const std::string& look) override;

 private:
  void Draw(const UiMesh& mesh, const Texture* texture);
  /// A plain textured quad (four corners, two triangles, one colour) goes to the device as a quad,
  /// which copies an opaque picture shown at its own size instead of blending it and skips the
  /// transparent parts of any picture.
  bool DrawAsQuad(const UiMesh& mesh, const Texture* texture);

  RenderDevice& device_;
  TextureCache& looks_;
  TextRasterizer& text_;
  std::vector<Vertex> vertices_;
};

}  // namespace engine
