#pragma once
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/TextureCache.h"

namespace engine {

class Camera;
class Renderer;

/// Draws the world: each frame (step 8) every active camera with a render texture, then every
/// screen camera, then the screen passes (UI), then presents. Also advances particle systems at
/// step 6. Owns the device, the looks, the font and the text cache; find it with
/// Engine::Get().GetSystem<RenderSystem>().
class RenderSystem : public EngineSystem {
 public:
  explicit RenderSystem(std::unique_ptr<RenderDevice> device);
  ~RenderSystem() override;

  RenderDevice& Device() { return *device_; }
  TextureCache& Looks() { return looks_; }
  /// The CJK font, found on first use.
  FontLibrary& Fonts();
  TextRasterizer& Text();

  /// A drawing step on the screen after every screen camera (UI canvases, fades), in rising
  /// `order`. The pass gets the device with the screen as target.
  void AddScreenPass(int order, std::function<void(RenderDevice&)> pass);

  void Animate(float dt) override;
  void Render() override;
  /// Draws the frame as Render does but, instead of presenting it, reads the screen back as RGB
  /// (screenshots, photos, render tests). Headless: a blank image of the screen's size.
  Image CaptureScreen();

  /// Renderers drawn in the last frame, over all cameras (for tests and statistics).
  int LastDrawnRendererCount() const { return lastDrawn_; }

 private:
  struct Pass {
    int order;
    std::function<void(RenderDevice&)> draw;
  };
  void DrawFrame();
  void CollectRenderers();
  std::vector<Camera*> CollectCameras() const;
  void DrawCamera(Camera& camera, int targetWidth, int targetHeight);

  std::unique_ptr<RenderDevice> device_;
  TextureCache looks_;
  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<TextRasterizer> text_;
  std::vector<Pass> passes_;
  std::vector<Renderer*> sorted_;
  int lastDrawn_ = 0;
  std::set<std::string> warnedUndrawnSkeletons_;
};

}  // namespace engine
