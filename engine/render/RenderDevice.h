#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Mesh.h"
#include "engine/render/QuadPainter.h"
#include "engine/render/PreparedTexture.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/ScreenDamage.h"
#include "engine/render/Texture.h"

namespace engine {

/// The drawing surface: a window's screen plus textures and render targets. Coordinates are pixels
/// of the current target with the origin at the top-left and y down. Colours are straight alpha.
/// Call only from the thread that created the device.
///
/// A device that keeps pixels records the draws into a target and runs them when they must reach
/// it (a target switch, a read back, Present): what later opaque draws paint over, and the fully
/// transparent parts of textures, are then not drawn at all. Every pixel ends as it would have.
/// Where the screen keeps its pixels from one frame to the next, a frame on it draws again only
/// the parts of the screen where something changed (see ScreenDamage).
class RenderDevice {
 public:
  RenderDevice() = default;
  virtual ~RenderDevice() = default;
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  /// False for the headless device: textures keep their size but no pixels, so callers may skip
  /// producing pixels at all.
  virtual bool KeepsPixels() const = 0;
  /// Size of the screen in pixels.
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;
  /// Asks for a new screen size (the window's client area).
  virtual void Resize(int width, int height) = 0;
  /// Starts a frame: restores targets lost since the last frame (see TargetsGeneration) and
  /// draws to the screen again.
  void BeginFrame();
  /// Shows the finished frame on the screen.
  void Present();

  /// A texture from straight RGBA rows (width × height × 4 bytes), linearly filtered. An empty
  /// span makes a transparent texture of that size. Returns nullptr when the device refuses.
  TexturePtr CreateTexture(int width, int height, std::span<const uint8_t> rgba);
  TexturePtr CreateTexture(const Image& rgbaImage);
  /// A texture from texels already in this device's order (Prepare, or bytes a PreparedTexture of
  /// this kind of device left on disk): uploaded as they are, without another pass over them.
  /// Returns nullptr (logged) when the texels do not fit the size or are in another order.
  TexturePtr CreateTexture(PreparedTexture texels);
  /// Straight RGBA rows made ready for this device (see PreparedTexture::FromRgba).
  PreparedTexture Prepare(int width, int height, std::span<const uint8_t> rgba) const;
  /// The byte order this device keeps static textures in, for opaque ones and for the others.
  virtual TexelOrder StaticOrder(bool opaque) const {
    (void)opaque;
    return TexelOrder::Rgba;
  }
  /// A texture that can be drawn into, cleared to transparent.
  TexturePtr CreateRenderTarget(int width, int height);
  /// Draws from now on into the render target (made by this device), or into the screen when
  /// target is null. Lifts the clip rectangle. The device keeps the target alive while current.
  void SetTarget(const TexturePtr& target);
  const TexturePtr& CurrentTarget() const { return target_; }
  int TargetWidth() const;
  int TargetHeight() const;
  /// Fills the current target (ignoring the clip rectangle). The fill waits for the next drawing
  /// and is dropped when that drawing is an opaque copy over the whole target.
  void Clear(Color color);
  /// Limits drawing to a rectangle of the current target, or lifts the limit.
  void SetClipRect(std::optional<RectI> clip);
  const std::optional<RectI>& ClipRect() const { return clip_; }
  /// Pixels of the current target (rows top to bottom). The headless device answers a blank image
  /// of the right size.
  Image ReadPixels(PixelFormat format);
  /// Grows by one each time render targets lost their pixels (a fullscreen switch or a device
  /// reset); owners of pictures drawn once into a target redraw them when this changes.
  uint64_t TargetsGeneration() const { return targetsGeneration_; }

  /// Draws indexed triangles, textured when texture is not null.
  void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                     BlendMode blend);
  void DrawMesh(const Mesh& mesh, const Texture* texture, BlendMode blend);
  /// Draws the texture's part `uv` (0..1) stretched over `local`, mapped to pixels by toPixels.
  void DrawTexture(const Texture& texture, const Affine2& toPixels, RectF local, RectF uv, Color tint,
                   BlendMode blend);
  /// Textured quad with 4 arbitrary corners in pixels (in order around it) and their uvs. An
  /// opaque texture shown whole, upright, untinted and at its own pixel size is copied as it is
  /// (no blending, no scaling: the cheapest way to fill a screen with a background).
  void DrawTexturedQuad(const Texture* texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color tint,
                        BlendMode blend);
  /// Solid convex polygon in pixels with an antialiased edge.
  void DrawPolygon(std::span<const Vec2> points, Color color, BlendMode blend);
  /// Convex polygon in pixels, colour from `top` to `bottom` (vertical) or `left`→`right`
  /// (horizontal) across its bounds.
  void DrawGradientPolygon(std::span<const Vec2> points, Color first, Color second, bool vertical, BlendMode blend);
  /// Thick polyline in pixels with round joins and ends.
  void DrawPolyline(std::span<const Vec2> points, float width, Color color, bool closed, BlendMode blend);

  const DrawStats& Stats() const { return stats_; }
  void ResetStats() { stats_ = {}; }

  /// Whether each frame draws the whole screen, even where the screen already shows what it would
  /// draw (for comparing the two ways); off by default.
  void SetRedrawWholeFrames(bool whole);
  /// The next frame draws the whole screen: something other than this device drew on it.
  void ForgetScreen() { damage_.Forget(); }

 protected:
  /// The texels are in StaticOrder(texels.opaque) and of the right size (or empty: transparent);
  /// the backend may take their bytes.
  virtual TexturePtr DoCreateTexture(PreparedTexture& texels) = 0;
  virtual TexturePtr DoCreateRenderTarget(int width, int height) = 0;
  virtual void DoSetTarget(Texture* target) = 0;
  virtual void DoSetClipRect(std::optional<RectI> clip) = 0;
  virtual Image DoReadPixels(PixelFormat format) = 0;
  virtual void DoClear(Color color) = 0;
  /// Copies the texels `source` of an opaque static texture onto `destination` (target pixels, the
  /// same size) without blending; false when the backend cannot, and it is drawn as triangles instead.
  virtual bool DoCopyOpaque(const Texture& texture, RectI source, RectI destination);
  /// Whether an opaque copy over the whole target makes a pending clear unneeded (not when the
  /// clear also paints outside the target's drawn part, as a pillarboxed window's bars).
  virtual bool ClearIsCoveredByWholeTarget() const { return true; }
  virtual void DoDrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                               std::span<const int> indices, BlendMode blend) = 0;
  /// Whether the backend paints such a quad on the current target by its own means (DoPaintQuad)
  /// rather than as triangles.
  virtual bool CanPaintQuad(const Texture& texture, const QuadFrame& frame, BlendMode blend) const;
  /// Paints a quad that CanPaintQuad within `within` (target pixels). Each pixel must come out
  /// alike whatever `within` is.
  virtual void DoPaintQuad(const Texture& texture, const QuadFrame& frame, Color tint, BlendMode blend,
                           QuadPainter::Sampling sampling, RectI within);
  /// Sets a rectangle of the current target (within the clip) to the colour as it is, unblended,
  /// as a clear does there.
  virtual void DoFill(RectI rect, Color color) = 0;
  virtual void DoBeginFrame() = 0;
  virtual void DoPresent() = 0;
  /// Whether the screen still shows the last frame's pixels when the next frame begins, so that a
  /// frame may draw only what changed (a software renderer's window surface).
  virtual bool ScreenKeepsPixels() const { return false; }
  /// Backends call this when render targets have lost their content.
  void MarkTargetsLost();

 private:
  /// Whether draws are recorded and run later (devices that keep pixels).
  bool Records() const { return KeepsPixels(); }
  /// Where an opaque texture shown whole, upright, untinted and at its own size lands, if it is one.
  std::optional<RectI> OpaqueCopyDestination(const Texture* texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4],
                                             Color tint, BlendMode blend) const;
  bool TryOpaqueCopy(const Texture* texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color tint, BlendMode blend);
  void FlushClear();
  /// The current target's drawable rectangle: its bounds, within the clip rectangle.
  RectF DrawableRect(const std::optional<RectI>& clip) const;
  void CountTrianglePixels(std::span<const Vertex> vertices, std::span<const int> indices, RectF drawable);
  void CountCopyPixels(RectI destination, RectF drawable);
  /// Culls the recorded draws and sends what still shows to the backend.
  void RunRecorded();
  /// Plans a run of recorded draws onto the screen: true when only the screen's changed regions
  /// need drawing.
  bool PlanScreenRun();
  /// Runs a recorded draw within the clip rectangle given (its own, or that within a region).
  void RunCommand(const DrawCommand& command, const std::optional<RectI>& clip);
  /// Runs a recorded draw where it meets the screen's changed regions.
  void RunCommandInRegions(const DrawCommand& command);
  void RunQuad(const DrawCommand& command, const std::optional<RectI>& clip);
  void RunQuadParts(const DrawCommand& command, RectF drawable);
  /// How the backend paints a recorded quad itself, or nothing when it draws it as triangles:
  /// turned pictures with the nearest texel, as triangles sample, and stretched upright ones
  /// weighed, as a renderer stretches them. Pictures texel for pixel it copies as they are.
  std::optional<QuadPainter::Sampling> PaintedSampling(const DrawCommand& command) const;
  /// Has the backend paint the quad within the rectangle; false when it does not.
  bool TryPaintQuad(const DrawCommand& command, RectI within);
  /// Whether a recorded draw may be drawn within parts of the target only (see ScreenDamage).
  bool DrawsAlikeWhenClipped(const DrawCommand& command) const;
  void RunTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                    BlendMode blend, RectF drawable);
  void ApplyClip(const std::optional<RectI>& clip);

  TexturePtr target_;
  std::optional<RectI> clip_;
  std::optional<Color> pendingClear_;
  DrawStats stats_;
  uint64_t targetsGeneration_ = 0;
  Mesh scratch_;
  DrawList recorded_;
  /// The clip rectangle the backend has now (recorded draws bring their own).
  std::optional<RectI> appliedClip_;
  ScreenDamage damage_;
  bool redrawWholeFrames_ = false;
  /// Runs of recorded draws onto the screen since the frame began.
  int screenRunsThisFrame_ = 0;
};

}  // namespace engine
