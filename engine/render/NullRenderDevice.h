#pragma once
#include "engine/render/RenderDevice.h"

namespace engine {

/// The headless device: accepts every call and records it in Stats(); textures have a size but no
/// pixels and reading back answers a blank image. Deterministic and needs no video driver.
class NullRenderDevice final : public RenderDevice {
 public:
  NullRenderDevice(int screenWidth, int screenHeight);

  bool KeepsPixels() const override { return false; }
  int ScreenWidth() const override { return width_; }
  int ScreenHeight() const override { return height_; }
  void Resize(int width, int height) override;
  /// Behaves as a lost-targets event would on a real device (for tests of owners that redraw).
  void SimulateTargetsLost() { MarkTargetsLost(); }

 protected:
  TexturePtr DoCreateTexture(PreparedTexture& texels) override;
  TexturePtr DoCreateRenderTarget(int width, int height) override;
  void DoSetTarget(Texture*) override {}
  void DoSetClipRect(std::optional<RectI>) override {}
  Image DoReadPixels(PixelFormat format) override;
  bool DoCopyOpaque(const Texture&, RectI, RectI) override { return true; }
  void DoClear(Color) override {}
  void DoDrawTriangles(const Texture*, std::span<const Vertex>, std::span<const int>, BlendMode) override {}
  void DoFill(RectI, Color) override {}
  void DoBeginFrame() override { SetTarget(nullptr); }
  void DoPresent() override {}

 private:
  int width_;
  int height_;
};

}  // namespace engine
