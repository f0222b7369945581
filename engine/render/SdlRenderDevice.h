#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GameViewport.h"
#include "engine/render/RenderDevice.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;
struct SDL_Vertex;

namespace engine {

class SdlTexture;

/// How to open the SDL device.
struct SdlDeviceOptions {
  std::string title = "Grainfall";
  int width = 540;
  int height = 960;
  bool resizable = true;
  /// A window that is never shown (screenshots, render tests).
  bool hidden = false;
  bool vsync = true;
  /// Use SDL's software renderer; chosen anyway on the offscreen and dummy video drivers.
  bool software = false;
  /// Draw into a centred 9:16 column of a wider window (GameViewport); else the whole window.
  bool pillarbox = false;
};

/// The SDL2 renderer backend: a window (shown, hidden, or on SDL_VIDEODRIVER=offscreen) and its
/// renderer. Drawing goes through SDL_RenderGeometry. Lost render targets and device resets are
/// caught by an SDL event watch and repaired at the next BeginFrame().
class SdlRenderDevice final : public RenderDevice {
 public:
  /// Opens the window and renderer; logs the reason and returns nullptr when SDL cannot.
  static std::unique_ptr<SdlRenderDevice> Create(const SdlDeviceOptions& options);
  ~SdlRenderDevice() override;

  bool KeepsPixels() const override { return true; }
  /// Opaque pictures in the window's own layout (copied as they are), the others as RGBA bytes.
  TexelOrder StaticOrder(bool opaque) const override { return opaque ? TexelOrder::Argb32 : TexelOrder::Rgba; }
  int ScreenWidth() const override;
  int ScreenHeight() const override;
  void Resize(int width, int height) override;

  void SetFullscreen(bool fullscreen);
  bool IsFullscreen() const;
  /// For the input layer (window ids, sizes); owned by the device.
  SDL_Window* Window() const { return window_; }

 protected:
  TexturePtr DoCreateTexture(PreparedTexture& texels) override;
  TexturePtr DoCreateRenderTarget(int width, int height) override;
  void DoSetTarget(Texture* target) override;
  void DoSetClipRect(std::optional<RectI> clip) override;
  Image DoReadPixels(PixelFormat format) override;
  void DoClear(Color color) override;
  bool DoCopyOpaque(const Texture& texture, RectI source, RectI destination) override;
  bool ClearIsCoveredByWholeTarget() const override;
  void DoDrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                       BlendMode blend) override;
  void DoFill(RectI rect, Color color) override;
  /// On the software renderer's screen, turned and stretched pictures are painted straight into
  /// the window's pixels (QuadPainter): SDL's own rasteriser takes many times longer a pixel.
  bool CanPaintQuad(const Texture& texture, const QuadFrame& frame, BlendMode blend) const override;
  void DoPaintQuad(const Texture& texture, const QuadFrame& frame, Color tint, BlendMode blend,
                   QuadPainter::Sampling sampling, RectI within) override;
  void DoBeginFrame() override;
  void DoPresent() override;
  /// The software renderer draws into the window's own surface, which stays as it was drawn.
  bool ScreenKeepsPixels() const override { return software_; }

 private:
  SdlRenderDevice(SDL_Window* window, SDL_Renderer* renderer, bool pillarbox);
  static int WatchEvents(void* self, SDL_Event* event);
  /// A static texture of texels in that order (a transparent one when texels is null).
  SDL_Texture* MakeStaticHandle(int width, int height, const uint8_t* texels, TexelOrder order);
  SDL_Texture* MakeTargetHandle(int width, int height);
  void Track(const std::shared_ptr<SdlTexture>& texture);
  /// The game's part of the window now (GameViewport of the renderer's output size).
  ViewportRect Viewport() const;
  bool IsWholeWindow(const ViewportRect& viewport) const;
  void RebuildTextures(bool staticTexturesToo);
  void KeepRectanglesAsTriangles();
  /// The game's part of the window surface as 32-bit pixels 0xAARRGGBB, or nothing when the
  /// surface is laid out otherwise.
  std::optional<PixelRows> ScreenRows() const;
  /// The indices to draw, with large textured triangles cut into small ones (software renderer).
  std::span<const int> DropUnsafeTriangles(std::span<const int> indices);
  std::span<const int> SplitLargeTriangles(std::span<const int> indices);

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  std::vector<std::weak_ptr<SdlTexture>> textures_;
  bool software_ = false;
  bool reportedBlendFallback_ = false;
  bool drawingOnScreen_ = true;
  bool pillarbox_ = false;
  std::vector<SDL_Vertex> sdlVertices_;
  std::vector<int> splitIndices_;
  std::vector<int> safeIndices_;
  std::atomic<bool> targetsReset_{false};
  std::atomic<bool> deviceReset_{false};
  std::atomic<bool> screenExposed_{false};
};

}  // namespace engine
