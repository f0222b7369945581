/*
 * Draws the engine's frames through SDL2, keeping one window and one renderer from creation to
 * destruction. Triangles are copied into a shared vertex buffer, filtered, cut up where the
 * software renderer needs it, and handed to SDL_RenderGeometry; suitable quads on a software-drawn
 * screen bypass SDL and go straight into the window's pixels. An event watch raises flags that the
 * start of the next frame reads and clears, rebuilding lost textures before drawing goes on.
 * Textures are tracked by weak pointers, so the device can give them new handles without keeping
 * them alive. Binding a target decides whether the pillarbox viewport applies, so clears, fills
 * and quads depend on the last target set.
 */
#include "engine/render/SdlRenderDevice.h"

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/render/SdlTexture.h"
#include "engine/render/QuadPainter.h"

namespace engine {
namespace {

// Rounds to the nearest step instead of cutting off: 0.5 gives 127.5 and so 128. Clamping comes
// first because a value outside 0 to 255 would not fit the byte.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }

// Worked per channel, a source of 0.5 over a destination of 0.5 gives 0.5 + 0.5 * (1 - 0.5) =
// 0.75. A renderer may refuse a composed mode, which DoDrawTriangles handles when it sets it.
SDL_BlendMode ScreenBlend() {
  // 1 - (1 - src)(1 - dst) = src + dst (1 - src); alpha keeps the destination's.
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
}

SDL_BlendMode ToSdl(BlendMode blend) {
  switch (blend) {
    case BlendMode::Additive: return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply: return SDL_BLENDMODE_MUL;
    case BlendMode::Screen: return ScreenBlend();
    // Normal leaves the switch and shares the final return, so a value outside the enum also ends
    // up as ordinary alpha blending.
    case BlendMode::Normal: break;
  }
  return SDL_BLENDMODE_BLEND;
}

// Needs SDL video to be started already: before that SDL reports no driver, the name becomes empty
// and the answer is false.
bool DriverNeedsSoftware() {
  const char* driver = SDL_GetCurrentVideoDriver();
  std::string_view name = driver ? driver : "";
  return name == "offscreen" || name == "dummy";
}

// Tries an accelerated renderer first unless software is asked for or the driver requires it, and
// falls back to software when that fails. Both kinds ask for render target support, which
// MakeTargetHandle depends on. Vsync is requested for the accelerated one alone. The result is
// null when the software renderer cannot be created either.
SDL_Renderer* OpenRenderer(SDL_Window* window, const SdlDeviceOptions& options) {
  const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  if (!options.software && !DriverNeedsSoftware()) {
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync)) {
      return r;
    }
    Log::Warning(std::string("no accelerated renderer (") + SDL_GetError() + "); using the software renderer");
  }
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

}  // namespace

// Acquires video, window and renderer in that order; a failure at one step releases what the
// earlier steps took, in reverse, before returning nullptr. SDL counts subsystem starts, so each
// successful start needs its own quit. The error text is logged before the cleanup calls, which
// could replace it.
std::unique_ptr<SdlRenderDevice> SdlRenderDevice::Create(const SdlDeviceOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("cannot start SDL video: ") + SDL_GetError() +
               " (without a display, set SDL_VIDEODRIVER=offscreen or run under xvfb-run)");
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // Whenever the frame ends up drawn by the software renderer (asked for, needed by the video
  // driver, SDL_RENDER_DRIVER=software, or SDL's own fallback when there is no GPU), it goes to
  // the window as it is instead of through a hidden OpenGL renderer of SDL's own. The hint only
  // concerns the window surface, which accelerated renderers never use.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // With high DPI allowed, the drawable size in pixels can exceed the window size: a 540 by 960
  // window on a display scaled by two may have 1080 by 1920 pixels. Viewport() therefore asks the
  // renderer for its output size, not the window.
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        std::max(1, options.width), std::max(1, options.height), flags);
  if (!window) {
    Log::Error(std::string("cannot open the window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_Renderer* renderer = OpenRenderer(window, options);
  if (!renderer) {
    Log::Error(std::string("cannot create a renderer: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // The constructor is private, which std::make_unique cannot reach, so the object is created with
  // new. From here the device owns both window and renderer.
  return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(window, renderer, options.pillarbox));
}

SdlRenderDevice::SdlRenderDevice(SDL_Window* window, SDL_Renderer* renderer, bool pillarbox)
    : window_(window), renderer_(renderer), pillarbox_(pillarbox) {
  // SDL keeps the raw this pointer until the destructor removes the watch, so the device must stay
  // at the same address.
  SDL_AddEventWatch(&SdlRenderDevice::WatchEvents, this);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  // Asks the renderer what it is instead of trusting the options, since SDL can end up with
  // software drawing by itself. If the query fails the flag stays false, and the software-only
  // paths (quad painting, triangle splitting, kept screen pixels) are off.
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The order matters: the watch goes first so that no event reaches a half-destroyed device, then
// the target is released while the renderer still exists. The renderer goes before the window it
// draws to, and the subsystem last.
SdlRenderDevice::~SdlRenderDevice() {
  SDL_DelEventWatch(&SdlRenderDevice::WatchEvents, this);
  SetTarget(nullptr);
  alive_.reset();  // textures still held elsewhere must not free handles the renderer frees now
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// May run on another thread than the one drawing, which is why the flags are atomic. It raises
// them and DoBeginFrame lowers them, so several events between two frames lead to one repair.
int SdlRenderDevice::WatchEvents(void* self, SDL_Event* event) {
  auto* device = static_cast<SdlRenderDevice*>(self);
  // Only flags here: the watch may run inside SDL calls, so the repair waits for BeginFrame().
  if (event->type == SDL_RENDER_TARGETS_RESET) device->targetsReset_ = true;
  if (event->type == SDL_RENDER_DEVICE_RESET) device->deviceReset_ = true;
  // Events of other windows are ignored; only this window's pixels matter for the kept screen.
  if (event->type == SDL_WINDOWEVENT && event->window.windowID == SDL_GetWindowID(device->window_)) {
    switch (event->window.event) {
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_RESIZED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_RESTORED: device->screenExposed_ = true; break;
      default: break;
    }
  }
  // SDL ignores what an event watch returns.
  return 0;
}

// Computed from the current output size on each call and not cached, so a resize takes effect
// without an event. The minimum of 1 keeps the plain viewport from being empty when SDL reports a
// size of zero.
ViewportRect SdlRenderDevice::Viewport() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (!pillarbox_) return {0, 0, std::max(1, w), std::max(1, h)};
  return GameViewport::Fit(w, h);
}

// Uses the same minimum of 1 as Viewport(), so without a pillarbox the two agree even for an
// output of size zero.
bool SdlRenderDevice::IsWholeWindow(const ViewportRect& viewport) const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return viewport == ViewportRect{0, 0, std::max(1, w), std::max(1, h)};
}

int SdlRenderDevice::ScreenWidth() const { return Viewport().width; }

int SdlRenderDevice::ScreenHeight() const { return Viewport().height; }

void SdlRenderDevice::Resize(int width, int height) { SDL_SetWindowSize(window_, std::max(1, width), std::max(1, height)); }

// Desktop fullscreen keeps the display's own mode and stretches the window over it, so the output
// size changes and Viewport() follows. A refusal is logged and the window stays as it was.
void SdlRenderDevice::SetFullscreen(bool fullscreen) {
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("cannot switch fullscreen: ") + SDL_GetError());
  }
}

// SDL's desktop fullscreen value includes the plain fullscreen bit, so this one test recognises
// both kinds.
bool SdlRenderDevice::IsFullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

// Repairs come before drawing: the kept screen is forgotten if the window changed, lost textures
// get new handles, and then the screen is bound with a fresh viewport.
void SdlRenderDevice::DoBeginFrame() {
  // A window shown, uncovered or resized may no longer hold the last frame as it was drawn.
  if (screenExposed_.exchange(false)) ForgetScreen();
  // Both flags are taken before either is tested. Reading them inside the condition would skip the
  // second when the first is set, and the same loss would be repaired again next frame. Exchange
  // reads and clears in one step, so an event arriving meanwhile is kept for the next frame.
  const bool deviceReset = deviceReset_.exchange(false);
  const bool targetsReset = targetsReset_.exchange(false);
  if (deviceReset || targetsReset) {
    Log::Info(deviceReset ? "render device reset: rebuilding textures" : "render targets lost: rebuilding them");
    RebuildTextures(deviceReset);
    MarkTargetsLost();
  }
  SetTarget(nullptr);
}

// Gives existing texture objects new SDL handles, so pointers held elsewhere stay usable. Render
// targets come back transparent because their drawn content exists nowhere else; static textures
// are uploaded again from their kept texels, and only after a device reset.
void SdlRenderDevice::RebuildTextures(bool staticTexturesToo) {
  // Expired entries go first, so lock() below yields a texture as long as nothing drops the last
  // reference in between.
  std::erase_if(textures_, [](const std::weak_ptr<SdlTexture>& t) { return t.expired(); });
  for (const auto& weak : textures_) {
    std::shared_ptr<SdlTexture> texture = weak.lock();
    if (texture->IsRenderTarget()) {
      texture->Replace(MakeTargetHandle(texture->Width(), texture->Height()));
    } else if (staticTexturesToo) {
      const Bytes& texels = texture->Texels();
      texture->Replace(MakeStaticHandle(texture->Width(), texture->Height(), texels.empty() ? nullptr : texels.data(),
                                        texture->Order()));
    }
  }
}

// No clip and an empty clip differ: nullopt switches clipping off, while a rectangle with negative
// sides is reduced to size zero and clipping stays on.
void SdlRenderDevice::DoSetClipRect(std::optional<RectI> clip) {
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect rect{clip->x, clip->y, std::max(0, clip->width), std::max(0, clip->height)};
  SDL_RenderSetClipRect(renderer_, &rect);
}

// Reads the current target into rows without padding: a row of 540 RGB pixels takes 540 * 3 = 1620
// bytes. A failed read is logged and the image is still returned, so callers get one of the right
// size either way.
Image SdlRenderDevice::DoReadPixels(PixelFormat format) {
  const int channels = format == PixelFormat::Rgba ? 4 : 3;
  Image image = Image::Blank(TargetWidth(), TargetHeight(), channels);
  const Uint32 sdlFormat = channels == 4 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
  if (SDL_RenderReadPixels(renderer_, nullptr, sdlFormat, image.pixels.data(), image.width * channels) != 0) {
    Log::Error(std::string("cannot read back pixels: ") + SDL_GetError());
  }
  return image;
}

// Returns nullptr after logging when SDL cannot create the texture. Texels must be packed at four
// bytes a pixel, as the pitch of width * 4 says; the order only selects how SDL reads those bytes.
SDL_Texture* SdlRenderDevice::MakeStaticHandle(int width, int height, const uint8_t* texels, TexelOrder order) {
  const Uint32 format = order == TexelOrder::Argb32 ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32;
  SDL_Texture* handle = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!handle) {
    Log::Error(std::string("cannot create a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
  if (texels) {
    SDL_UpdateTexture(handle, nullptr, texels, width * 4);
  } else {
    // A new SDL texture has undefined content, so zeros are uploaded to make it transparent. The
    // cast makes the size computation run in size_t, beyond the range of int.
    std::vector<uint8_t> transparent(static_cast<size_t>(width) * height * 4, 0);
    SDL_UpdateTexture(handle, nullptr, transparent.data(), width * 4);
  }
  return handle;
}

// Leaves the bound target as it found it but not the draw colour, which stays transparent black.
// DoClear and DoFill set their own colour before drawing, so they do not depend on it.
SDL_Texture* SdlRenderDevice::MakeTargetHandle(int width, int height) {
  SDL_Texture* handle = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!handle) {
    Log::Error(std::string("cannot create a render target: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
  // A new target holds garbage until cleared; clear it without disturbing the current target.
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, handle);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  SDL_SetRenderTarget(renderer_, previous);
  return handle;
}

void SdlRenderDevice::Track(const std::shared_ptr<SdlTexture>& texture) {
  // Sweeps expired entries now and then instead of on each call. The list is first swept at 128
  // entries, then whenever a new texture finds it at a higher multiple of 64; at exactly 64
  // nothing happens yet.
  if (textures_.size() > 64 && textures_.size() % 64 == 0) {
    std::erase_if(textures_, [](const std::weak_ptr<SdlTexture>& t) { return t.expired(); });
  }
  textures_.push_back(texture);
}

// The bytes are moved out of the argument only after the handle exists, so a failed creation
// leaves the caller's texels untouched.
TexturePtr SdlRenderDevice::DoCreateTexture(PreparedTexture& texels) {
  const int width = texels.width, height = texels.height;
  SDL_Texture* handle = MakeStaticHandle(width, height, texels.bytes.empty() ? nullptr : texels.bytes.data(), texels.order);
  if (!handle) return nullptr;
  // The texels are kept (not copied) for rebuilding the texture after a device reset.
  auto texture =
      std::make_shared<SdlTexture>(handle, width, height, false, std::move(texels.bytes), texels.order, alive_);
  Track(texture);
  return texture;
}

TexturePtr SdlRenderDevice::DoCreateRenderTarget(int width, int height) {
  SDL_Texture* handle = MakeTargetHandle(width, height);
  if (!handle) return nullptr;
  auto texture = std::make_shared<SdlTexture>(handle, width, height, true, Bytes{}, TexelOrder::Rgba, alive_);
  Track(texture);
  return texture;
}

// A null target, or a texture without a handle, binds the screen. The viewport belongs to whatever
// is bound, so it is set after the switch and for the screen only.
void SdlRenderDevice::DoSetTarget(Texture* target) {
  SDL_Texture* handle = target ? static_cast<SdlTexture*>(target)->Handle() : nullptr;
  if (SDL_SetRenderTarget(renderer_, handle) != 0) {
    Log::Error(std::string("cannot draw into the render target: ") + SDL_GetError());
  }
  drawingOnScreen_ = handle == nullptr;
  if (!drawingOnScreen_) return;
  // The window's size is read anew each time: a resize or fullscreen switch that sent no event
  // (no window manager) still gets the whole picture.
  const ViewportRect v = Viewport();
  const SDL_Rect rect{v.x, v.y, v.width, v.height};
  SDL_RenderSetViewport(renderer_, &rect);
}

void SdlRenderDevice::DoClear(Color color) {
  const ViewportRect v = Viewport();
  // An off-screen target has no bars, and neither does a viewport that fills the window, so one
  // clear does for both.
  if (!drawingOnScreen_ || IsWholeWindow(v)) {
    SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    SDL_RenderClear(renderer_);
    return;
  }
  // A pillarboxed window: black bars, the colour inside the game's column only (SDL clears the
  // whole window whatever the viewport).
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
  // Blending is off so that the colour replaces the black, alpha included, instead of mixing with
  // it. The fill without a rectangle covers the current viewport, which DoSetTarget placed on the
  // game's column.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Steps depend on each other: vertices are converted first, the nudge changes them, dropping reads
// the final positions, and splitting relies on the indices that dropping has checked.
void SdlRenderDevice::DoDrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                      std::span<const int> indices, BlendMode blend) {
  // The buffer is reused between calls; resizing also cuts off midpoints that SplitLargeTriangles
  // appended last time.
  sdlVertices_.resize(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vertex& v = vertices[i];
    sdlVertices_[i] = SDL_Vertex{{v.position.x, v.position.y},
                                 {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                                 {v.uv.x, v.uv.y}};
  }
  SDL_Texture* handle = texture ? static_cast<const SdlTexture*>(texture)->Handle() : nullptr;
  // Going on with a null handle would make SDL draw plain coloured triangles in place of the
  // picture.
  if (texture && !handle) return;  // its creation failed and was logged then
  if (!handle && blend != BlendMode::Normal && software_) KeepRectanglesAsTriangles();
  // SDL takes the blend mode from the texture for textured triangles and from the renderer for
  // plain ones, so it must be set on the matching one.
  const int refused = handle ? SDL_SetTextureBlendMode(handle, ToSdl(blend)) : SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
  if (refused != 0) {
    // Reported once per device, since the same refusal would otherwise fill the log on each draw.
    if (!reportedBlendFallback_) {
      reportedBlendFallback_ = true;
      Log::Info("this renderer cannot compose a blend mode; drawing it as additive");
    }
    if (handle) SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_ADD);
    else SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_ADD);
  }
  std::span<const int> drawn = DropUnsafeTriangles(indices);
  if (drawn.empty()) return;
  if (handle && software_) drawn = SplitLargeTriangles(drawn);
  // Vertex pointer and count are read after the split, because added midpoints lengthen the buffer
  // and may move it.
  if (SDL_RenderGeometry(renderer_, handle, sdlVertices_.data(), static_cast<int>(sdlVertices_.size()), drawn.data(),
                         static_cast<int>(drawn.size())) != 0) {
    Log::Error(std::string("cannot draw triangles: ") + SDL_GetError());
  }
}

void SdlRenderDevice::KeepRectanglesAsTriangles() {
  // SDL's software renderer draws an untextured axis-aligned rectangle as a fill that knows only
  // normal blending. Nudging each vertex by a distinct thousandth of a pixel keeps it triangles.
  for (size_t i = 0; i < sdlVertices_.size(); ++i) {
    // The remainders 7 and 5 share no factor, so the pair of offsets repeats only after 35
    // vertices. Vertex 8, for example, moves by 0.001 in x and 0.003 in y, far too little to see.
    sdlVertices_[i].position.x += 1e-3f * static_cast<float>(i % 7);
    sdlVertices_[i].position.y += 1e-3f * static_cast<float>(i % 5);
  }
}

// Returns the given indices when they all pass, without copying; otherwise the good triangles are
// gathered in safeIndices_, and the result is valid until the next call. Leftover indices that
// form no whole triangle are cut off: 8 indices become 6.
std::span<const int> SdlRenderDevice::DropUnsafeTriangles(std::span<const int> indices) {
  // A triangle with a non-finite corner (art scaled to nothing) or no area draws nothing, and
  // SDL's software rasteriser has been seen to read out of bounds on such input.
  auto finite = [](const SDL_Vertex& v) { return std::isfinite(v.position.x) && std::isfinite(v.position.y); };
  auto safe = [&](int a, int b, int c) {
    const size_t n = sdlVertices_.size();
    // The range is checked before the vertices are looked up, as a bad index would read outside
    // the buffer.
    if (a < 0 || b < 0 || c < 0 || static_cast<size_t>(a) >= n || static_cast<size_t>(b) >= n ||
        static_cast<size_t>(c) >= n)
      return false;
    const SDL_Vertex &p = sdlVertices_[static_cast<size_t>(a)], &q = sdlVertices_[static_cast<size_t>(b)],
                     &r = sdlVertices_[static_cast<size_t>(c)];
    if (!finite(p) || !finite(q) || !finite(r)) return false;
    // This cross product is twice the signed area. Its absolute value is compared, so both
    // windings pass and only triangles with practically no area are dropped.
    const float doubled = (q.position.x - p.position.x) * (r.position.y - p.position.y) -
                          (r.position.x - p.position.x) * (q.position.y - p.position.y);
    return std::fabs(doubled) > 1e-6f;
  };
  bool allSafe = true;
  for (size_t i = 0; i + 2 < indices.size() && allSafe; i += 3) allSafe = safe(indices[i], indices[i + 1], indices[i + 2]);
  if (allSafe) return indices.first(indices.size() - indices.size() % 3);
  safeIndices_.clear();
  for (size_t i = 0; i + 2 < indices.size(); i += 3)
    if (safe(indices[i], indices[i + 1], indices[i + 2])) safeIndices_.insert(safeIndices_.end(), {indices[i], indices[i + 1], indices[i + 2]});
  return safeIndices_;
}

// Expects indices from DropUnsafeTriangles: they are used here without a range check, and a corner
// that is not finite would have an area that no halving brings under the limit. Half of a 540 by
// 960 picture covers 259200 pixels; one split makes quarters of 64800, a second makes 16200, so it
// ends as 16 triangles.
std::span<const int> SdlRenderDevice::SplitLargeTriangles(std::span<const int> indices) {
  // SDL 2.26's software renderer overflows its texture interpolation on large textured triangles
  // (the picture wraps, or it reads outside the texture): halve their sides until each is small.
  constexpr float kMaxArea = 40000;  // pixels
  auto area = [this](int a, int b, int c) {
    const SDL_FPoint p = sdlVertices_[static_cast<size_t>(a)].position, q = sdlVertices_[static_cast<size_t>(b)].position,
                     r = sdlVertices_[static_cast<size_t>(c)].position;
    return std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
  };
  bool large = false;
  for (size_t i = 0; i + 2 < indices.size() && !large; i += 3) large = area(indices[i], indices[i + 1], indices[i + 2]) > kMaxArea;
  if (!large) return indices;
  auto midpoint = [this](int a, int b) {
    const SDL_Vertex& u = sdlVertices_[static_cast<size_t>(a)];
    const SDL_Vertex& v = sdlVertices_[static_cast<size_t>(b)];
    auto mix = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
    // The new vertex is complete before push_back can move the buffer, so the references u and v
    // are not read after a move. Positions and texture coordinates are averaged alike, which keeps
    // the picture in place across the cut.
    sdlVertices_.push_back(SDL_Vertex{{(u.position.x + v.position.x) * 0.5f, (u.position.y + v.position.y) * 0.5f},
                                      {mix(u.color.r, v.color.r), mix(u.color.g, v.color.g), mix(u.color.b, v.color.b),
                                       mix(u.color.a, v.color.a)},
                                      {(u.tex_coord.x + v.tex_coord.x) * 0.5f, (u.tex_coord.y + v.tex_coord.y) * 0.5f}});
    return static_cast<int>(sdlVertices_.size() - 1);
  };
  splitIndices_.assign(indices.begin(), indices.end());
  // The position advances only past a triangle that is small enough. A split one is replaced by
  // its first quarter and looked at again, and the quarters appended at the end are reached later
  // by the same loop.
  for (size_t i = 0; i + 2 < splitIndices_.size();) {
    const int a = splitIndices_[i], b = splitIndices_[i + 1], c = splitIndices_[i + 2];
    if (area(a, b, c) <= kMaxArea) {
      i += 3;
      continue;
    }
    const int ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
    splitIndices_[i] = a, splitIndices_[i + 1] = ab, splitIndices_[i + 2] = ca;  // checked again on the next pass
    // These are the quarters at b and c and the middle one, in the same winding as the original.
    splitIndices_.insert(splitIndices_.end(), {ab, b, bc, ca, bc, c, ab, bc, ca});
  }
  return splitIndices_;
}

// Returns true on each path, including a logged failure. The blend mode is set here on each copy
// because an earlier draw may have left another one on the texture.
bool SdlRenderDevice::DoCopyOpaque(const Texture& texture, RectI source, RectI destination) {
  SDL_Texture* handle = static_cast<const SdlTexture&>(texture).Handle();
  if (!handle) return true;  // its creation failed and was logged then
  SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_NONE);
  const SDL_Rect from{source.x, source.y, source.width, source.height};
  const SDL_Rect rect{destination.x, destination.y, destination.width, destination.height};
  if (SDL_RenderCopy(renderer_, handle, &from, &rect) != 0) {
    Log::Error(std::string("cannot copy a picture: ") + SDL_GetError());
  }
  return true;
}

// On a pillarboxed screen DoClear also paints the bars outside the viewport, which drawing inside
// the viewport cannot replace, so there the answer is false.
bool SdlRenderDevice::ClearIsCoveredByWholeTarget() const { return !drawingOnScreen_ || IsWholeWindow(Viewport()); }

// Overwrites the pixels, alpha included, instead of blending, then restores normal blending.
// Negative sides count as zero.
void SdlRenderDevice::DoFill(RectI rect, Color color) {
  const SDL_Rect area{rect.x, rect.y, std::max(0, rect.width), std::max(0, rect.height)};
  SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRect(renderer_, &area);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The surface is fetched anew on each call, since SDL makes a resized window a new one and old
// pixel pointers then go stale. Surfaces of another layout, or ones that need locking, give
// nullopt.
std::optional<PixelRows> SdlRenderDevice::ScreenRows() const {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr || surface->format->BytesPerPixel != 4 || surface->format->Rmask != 0x00ff0000 ||
      surface->format->Gmask != 0x0000ff00 || surface->format->Bmask != 0x000000ff || SDL_MUSTLOCK(surface))
    return std::nullopt;
  const ViewportRect v = Viewport();
  if (v.x < 0 || v.y < 0 || v.x >= surface->w || v.y >= surface->h) return std::nullopt;
  // SDL gives the pitch in bytes, while the rows count in pixels. With a pitch of 3200 bytes, 800
  // pixels, a viewport at x 100 and y 2 starts at pixel 2 * 800 + 100 = 1700.
  const int pitch = surface->pitch / 4;
  PixelRows rows;
  rows.first = static_cast<uint32_t*>(surface->pixels) + static_cast<ptrdiff_t>(v.y) * pitch + v.x;
  rows.pitch = pitch;
  // The viewport and the surface may disagree for a moment around a resize, so the size is cut to
  // what the surface holds.
  rows.width = std::min(v.width, surface->w - v.x);
  rows.height = std::min(v.height, surface->h - v.y);
  return rows;
}

// The painter reads texels from memory, so the kept bytes must be complete: a 64 by 32 picture
// needs 64 * 32 * 4 = 8192. Render targets are excluded, as their content lives in SDL alone.
bool SdlRenderDevice::CanPaintQuad(const Texture& texture, const QuadFrame& frame, BlendMode blend) const {
  if (!software_ || !drawingOnScreen_ || !QuadPainter::Paints(blend) || texture.IsRenderTarget()) return false;
  const auto& picture = static_cast<const SdlTexture&>(texture);
  if (picture.Texels().size() != static_cast<size_t>(picture.Width()) * picture.Height() * 4) return false;
  const std::optional<PixelRows> rows = ScreenRows();
  return rows && QuadPainter::Fits(frame, picture.Width(), picture.Height(), rows->width, rows->height);
}

void SdlRenderDevice::DoPaintQuad(const Texture& texture, const QuadFrame& frame, Color tint, BlendMode blend,
                                  QuadPainter::Sampling sampling, RectI within) {
  const std::optional<PixelRows> rows = ScreenRows();
  if (!rows) return;  // CanPaintQuad said otherwise a moment ago
  const auto& picture = static_cast<const SdlTexture&>(texture);
  // What SDL has queued lands first, as the draws were made.
  SDL_RenderFlush(renderer_);
  const TexelRows texels{picture.Texels().data(), picture.Width(), picture.Height(), picture.Order()};
  QuadPainter::Paint(*rows, texels, frame, tint, blend, sampling, within);
}

// Runs what SDL still has queued and shows the frame. With the software renderer that is the
// window surface, which already holds the quads painted into it directly.
void SdlRenderDevice::DoPresent() { SDL_RenderPresent(renderer_); }

}  // namespace engine
