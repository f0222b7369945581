/*
 * Takes draw calls in target pixels and hands them to a backend through the Do... methods, keeping
 * the counters as it goes. A backend for which Records() holds gets its draws late: they gather in
 * recorded_ and run when the target changes, pixels are read or the frame is presented, or at once
 * when a texture has no shared owner. Other backends draw straight away, with just a clear held
 * back. A recorded run first culls, then for the screen may redraw damaged regions alone, and
 * picks for each quad a copy, the quad painter or triangles. Shapes are built in one shared
 * scratch mesh, which the next shape overwrites.
 */
#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Edge softening for untextured shapes, in pixels.
constexpr float kFringePixels = 1.0f;
// Largest texture side we ask any backend for; bigger requests are refused with a log line.
constexpr int kMaxTextureSide = 8192;

// Zero, negative and oversized sides all end here, before the backend is asked; callers then
// return a null texture.
bool ValidSize(int width, int height, const char* what) {
  if (width > 0 && height > 0 && width <= kMaxTextureSide && height <= kMaxTextureSide) return true;
  Log::Error(std::string(what) + ": size " + std::to_string(width) + "x" + std::to_string(height) +
             " must be within 1.." + std::to_string(kMaxTextureSide));
  return false;
}

/// Area of the triangle's part inside the rectangle (clipped edge by edge).
double ClippedTriangleArea(Vec2 a, Vec2 b, Vec2 c, RectF r) {
  // Half the absolute sum of cross products, so winding does not matter: (0,0), (4,0), (0,3) sums
  // to 12 and gives 6. Doubles keep the cancelling products precise far from the origin.
  auto shoelace = [](const Vec2* p, size_t n) {
    double twice = 0;
    for (size_t i = 0; i < n; ++i) {
      const Vec2 u = p[i], v = p[(i + 1) % n];
      twice += static_cast<double>(u.x) * v.y - static_cast<double>(v.x) * u.y;
    }
    return std::fabs(twice) * 0.5;
  };
  const float left = r.x, top = r.y, right = r.Right(), bottom = r.Bottom();
  auto inside = [&](Vec2 p) { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; };
  // A triangle wholly inside needs no clipping, which spares the usual case four passes.
  if (inside(a) && inside(b) && inside(c)) {
    const Vec2 tri[3] = {a, b, c};
    return shoelace(tri, 3);
  }
  // Each clipping edge adds at most one point: 3 + 4.
  Vec2 bufferA[8] = {a, b, c}, bufferB[8];
  Vec2* in = bufferA;
  Vec2* out = bufferB;
  size_t count = 3;
  // One pass cuts the polygon against one edge: it keeps the corners inside and adds a crossing
  // wherever a side changes from in to out or back. The swap makes this pass's output the next
  // pass's input.
  auto clip = [&](auto keep, auto cross) {
    size_t n = 0;
    for (size_t i = 0; i < count; ++i) {
      const Vec2 p = in[i], q = in[(i + 1) % count];
      const bool pIn = keep(p), qIn = keep(q);
      if (pIn) out[n++] = p;
      if (pIn != qIn) out[n++] = cross(p, q);
    }
    std::swap(in, out);
    count = n;
  };
  // Called for sides whose ends lie on different sides of the line, so the ends differ in that
  // coordinate and the divisor is not zero.
  auto atX = [](Vec2 p, Vec2 q, float x) { return Vec2{x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x)}; };
  auto atY = [](Vec2 p, Vec2 q, float y) { return Vec2{p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y), y}; };
  clip([&](Vec2 p) { return p.x >= left; }, [&](Vec2 p, Vec2 q) { return atX(p, q, left); });
  if (count > 0) clip([&](Vec2 p) { return p.x <= right; }, [&](Vec2 p, Vec2 q) { return atX(p, q, right); });
  if (count > 0) clip([&](Vec2 p) { return p.y >= top; }, [&](Vec2 p, Vec2 q) { return atY(p, q, top); });
  if (count > 0) clip([&](Vec2 p) { return p.y <= bottom; }, [&](Vec2 p, Vec2 q) { return atY(p, q, bottom); });
  // Fewer than three points left means the triangle lies outside or touches the rectangle at most
  // along an edge.
  return count < 3 ? 0.0 : shoelace(in, count);
}

// The tolerance itself still counts as near, and a NaN on either side does not, so callers turn
// down quads with broken coordinates.
bool Near(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; }

RectF ToRectF(RectI r) {
  return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width), static_cast<float>(r.height)};
}

/// Whether nothing a draw of these vertices could write changes the target: every vertex fully
/// transparent under a blend that then leaves the destination alone.
bool DrawsNothing(std::span<const Vertex> vertices, BlendMode blend) {
  if (blend != BlendMode::Normal && blend != BlendMode::Additive) return false;
  // Written as not-greater so that a NaN alpha counts as transparent too.
  return std::all_of(vertices.begin(), vertices.end(), [](const Vertex& v) { return !(v.color.a > 0); });
}

/// A shared owner for a texture being recorded; a texture that no shared pointer owns gets a
/// pointer that does not own it (and the caller runs the draw at once).
std::shared_ptr<const Texture> KeepAlive(const Texture* texture, bool& owned) {
  // No texture means nothing to keep alive, so an untextured draw counts as owned and can wait in
  // the list.
  owned = true;
  if (texture == nullptr) return nullptr;
  std::shared_ptr<const Texture> kept = texture->weak_from_this().lock();
  if (kept) return kept;
  owned = false;
  // The aliasing constructor with an empty owner yields a pointer that keeps no count. It dangles
  // once the caller frees the texture, hence the immediate run that owned = false asks for.
  return std::shared_ptr<const Texture>(std::shared_ptr<const Texture>(), texture);
}

}  // namespace

void RenderDevice::BeginFrame() {
  // PlanScreenRun counts from here to tell a frame's first run to the screen from later ones.
  screenRunsThisFrame_ = 0;
  DoBeginFrame();
}

void RenderDevice::SetRedrawWholeFrames(bool whole) {
  redrawWholeFrames_ = whole;
  // While whole frames are drawn, PlanScreenRun returns before it consults damage_, so what
  // damage_ remembers would go stale; it starts afresh on either switch.
  damage_.Forget();
}

void RenderDevice::MarkTargetsLost() {
  ++targetsGeneration_;
  // The screen's old pixels can no longer be built upon, so a partial redraw must not be planned
  // against them.
  damage_.Forget();
}

void RenderDevice::Present() {
  // Whatever still waits has to reach the backend first; a frame made of nothing but a clear would
  // otherwise not show it.
  if (Records()) RunRecorded();
  else FlushClear();
  ++stats_.presents;
  DoPresent();
}

TexturePtr RenderDevice::CreateTexture(int width, int height, std::span<const uint8_t> rgba) {
  if (!ValidSize(width, height, "texture")) return nullptr;
  // An empty span is let through and makes a texture without initial pixels; any other length must
  // be four bytes a pixel, so 2x3 needs exactly 24.
  if (!rgba.empty() && rgba.size() != static_cast<size_t>(width) * height * 4) {
    Log::Error("texture: " + std::to_string(rgba.size()) + " bytes of pixels do not match " + std::to_string(width) +
               "x" + std::to_string(height) + " RGBA");
    return nullptr;
  }
  return CreateTexture(Prepare(width, height, rgba));
}

PreparedTexture RenderDevice::Prepare(int width, int height, std::span<const uint8_t> rgba) const {
  // Passes this device's texel order for opaque pictures and for the rest, the same choice that
  // CreateTexture checks the result against.
  return PreparedTexture::FromRgba(width, height, rgba, StaticOrder(true), StaticOrder(false), KeepsPixels());
}

TexturePtr RenderDevice::CreateTexture(PreparedTexture texels) {
  const int width = texels.width, height = texels.height;
  // Checked here as well, since prepared texels can come straight from a caller without passing
  // the RGBA overload.
  if (!ValidSize(width, height, "texture")) return nullptr;
  if (!texels.bytes.empty() && texels.bytes.size() != static_cast<size_t>(width) * height * 4) {
    Log::Error("texture: " + std::to_string(texels.bytes.size()) + " bytes of texels do not match " +
               std::to_string(width) + "x" + std::to_string(height));
    return nullptr;
  }
  // Texels prepared for a device with another order are refused rather than shown with swapped
  // channels. A claim of opacity also needs texels to back it, so an empty opaque texture is
  // refused.
  if (texels.order != StaticOrder(texels.opaque) || (texels.opaque && texels.bytes.empty())) {
    Log::Error("texture: texels in an order this device does not keep");
    return nullptr;
  }
  // Must come before DoCreateTexture, which may take the bytes that the conversion to RGBA needs.
  if (KeepsPixels() && !texels.coverage) {
    // Texels prepared for a device that keeps none: worked out here, as from RGBA rows.
    texels.coverage = texels.opaque ? TextureCoverage::Opaque(width, height)
                                    : TextureCoverage::FromRgba(width, height, texels.ToRgba());
  }
  TexturePtr texture = DoCreateTexture(texels);  // may take the bytes, leaves the rest
  if (!texture) return nullptr;
  ++stats_.texturesCreated;
  // OpaqueCopyDestination relies on this flag to replace blending with a plain copy, so it must be
  // true of every texel.
  texture->SetOpaque(texels.opaque);
  if (KeepsPixels() && texels.coverage) texture->SetCoverage(std::move(*texels.coverage));
  return texture;
}

TexturePtr RenderDevice::CreateTexture(const Image& rgbaImage) {
  if (rgbaImage.channels != 4) {
    Log::Error("texture: image must be RGBA (got " + std::to_string(rgbaImage.channels) + " channels)");
    return nullptr;
  }
  return CreateTexture(rgbaImage.width, rgbaImage.height, rgbaImage.pixels);
}

TexturePtr RenderDevice::CreateRenderTarget(int width, int height) {
  if (!ValidSize(width, height, "render target")) return nullptr;
  TexturePtr texture = DoCreateRenderTarget(width, height);
  // Render targets share the counter with ordinary textures, and a failed creation is not counted.
  if (texture) ++stats_.texturesCreated;
  return texture;
}

void RenderDevice::SetTarget(const TexturePtr& target) {
  // A clear still waiting stays waiting while the target stays the same.
  if (target != target_) {
    if (Records()) RunRecorded();
    else FlushClear();
  }
  if (target && !target->IsRenderTarget()) {
    Log::Error("SetTarget: the texture is not a render target; drawing to the screen instead");
    target_ = nullptr;
  } else {
    target_ = target;
  }
  ++stats_.targetSwitches;
  DoSetTarget(target_.get());
  if (Records()) {
    // Recorded draws bring their clip rectangles along; the backend starts without one.
    DoSetClipRect(std::nullopt);
    // Keeps the remembered clip in step with the backend's; otherwise ApplyClip could skip a
    // change that is needed.
    appliedClip_.reset();
  }
  // Every call drops the clip, even one that names the current target, so callers set their clip
  // after the target.
  SetClipRect(std::nullopt);
}

int RenderDevice::TargetWidth() const { return target_ ? target_->Width() : ScreenWidth(); }
int RenderDevice::TargetHeight() const { return target_ ? target_->Height() : ScreenHeight(); }

void RenderDevice::SetClipRect(std::optional<RectI> clip) {
  clip_ = clip;
  // When recording, the clip is just remembered here; each draw takes a copy along and ApplyClip
  // sets it during the run.
  if (!Records()) DoSetClipRect(clip);
}

Image RenderDevice::ReadPixels(PixelFormat format) {
  // Draws and clears issued before the read have to be in the target by now, or the image would
  // lack them.
  if (Records()) RunRecorded();
  else FlushClear();
  return DoReadPixels(format);
}

void RenderDevice::Clear(Color color) {
  ++stats_.clears;
  if (Records()) {
    recorded_.AddClear(color);
    return;
  }
  // A clear ignores the clip and covers everything: an earlier one still waiting is overdrawn.
  pendingClear_ = color;
}

void RenderDevice::FlushClear() {
  if (!pendingClear_) return;
  const Color color = *pendingClear_;
  pendingClear_.reset();
  // Counts the full target whatever the clip, because a clear ignores the clip.
  stats_.pixels += static_cast<int64_t>(TargetWidth()) * TargetHeight();
  DoClear(color);
}

RectF RenderDevice::DrawableRect(const std::optional<RectI>& clip) const {
  RectF bounds{0, 0, static_cast<float>(TargetWidth()), static_cast<float>(TargetHeight())};
  if (!clip) return bounds;
  const float left = std::max(bounds.x, static_cast<float>(clip->x));
  const float top = std::max(bounds.y, static_cast<float>(clip->y));
  const float right = std::min(bounds.Right(), static_cast<float>(clip->x + clip->width));
  const float bottom = std::min(bounds.Bottom(), static_cast<float>(clip->y + clip->height));
  // A clip outside the target gives a size of zero, never a negative one. On a 100x50 target, a
  // clip at (-10, 40) sized 30x20 becomes (0, 40) sized 20x10.
  return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

void RenderDevice::CountTrianglePixels(std::span<const Vertex> vertices, std::span<const int> indices,
                                       RectF drawable) {
  double area = 0;
  const size_t n = vertices.size();
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // Bad indices and non-finite positions are left out of the count alone; the backend still
    // receives the full lists.
    if (a < 0 || b < 0 || c < 0 || static_cast<size_t>(a) >= n || static_cast<size_t>(b) >= n ||
        static_cast<size_t>(c) >= n)
      continue;
    const Vec2 p = vertices[static_cast<size_t>(a)].position, q = vertices[static_cast<size_t>(b)].position,
               r = vertices[static_cast<size_t>(c)].position;
    if (!std::isfinite(p.x + p.y + q.x + q.y + r.x + r.y)) continue;
    area += ClippedTriangleArea(p, q, r, drawable);
  }
  // Rounded once for the whole draw: the two halves of a 5x5 quad are 12.5 each and make 25, where
  // rounding each would make 26. Overlapping triangles count each time.
  stats_.pixels += std::llround(area);
}

void RenderDevice::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                 std::span<const int> indices, BlendMode blend) {
  if (indices.empty() || vertices.empty()) return;
  if (DrawsNothing(vertices, blend)) return;
  if (Records()) {
    bool owned = true;
    // The clip in force now goes into the record, so a later SetClipRect does not affect this
    // draw.
    recorded_.AddTriangles(KeepAlive(texture, owned), vertices, indices, blend, clip_);
    // Runs the whole list, not this draw alone, so earlier draws still land beneath it.
    if (!owned) RunRecorded();
    return;
  }
  FlushClear();
  RunTriangles(texture, vertices, indices, blend, DrawableRect(clip_));
}

// The one place that calls DoDrawTriangles, so the counters cover each triangle draw. The caller
// must have applied the clip already; drawable serves the pixel count alone.
void RenderDevice::RunTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                                BlendMode blend, RectF drawable) {
  ++stats_.drawCalls;
  stats_.triangles += static_cast<int>(indices.size() / 3);
  CountTrianglePixels(vertices, indices, drawable);
  DoDrawTriangles(texture, vertices, indices, blend);
}

// A backend without a copy of its own declines, and callers fall back to triangles.
bool RenderDevice::DoCopyOpaque(const Texture&, RectI, RectI) { return false; }

std::optional<RectI> RenderDevice::OpaqueCopyDestination(const Texture* texture, const Vec2 (&corners)[4],
                                                         const Vec2 (&uvs)[4], Color tint, BlendMode blend) const {
  if (texture == nullptr || !texture->IsOpaque() || texture->IsRenderTarget() || blend != BlendMode::Normal)
    return std::nullopt;
  // Half a step below full in 8 bits: a tint of 0.9985 is 254.6 of 255 and still rounds to white,
  // so the copy looks the same as the tinted draw.
  constexpr float kWhite = 254.5f / 255.0f;
  if (tint.r < kWhite || tint.g < kWhite || tint.b < kWhite || tint.a < kWhite) return std::nullopt;
  float left = corners[0].x, top = corners[0].y, right = left, bottom = top;
  for (const Vec2& c : corners) {
    left = std::min(left, c.x), right = std::max(right, c.x);
    top = std::min(top, c.y), bottom = std::max(bottom, c.y);
  }
  const float width = right - left, height = bottom - top;
  // At its own size (to half a pixel), so nothing is scaled.
  if (!Near(width, static_cast<float>(texture->Width()), 0.5f) || !Near(height, static_cast<float>(texture->Height()), 0.5f))
    return std::nullopt;
  // Upright and whole: each corner sits on the rectangle's corner with the matching uv.
  for (int i = 0; i < 4; ++i) {
    const Vec2 c = corners[i];
    const bool atLeft = Near(c.x, left, 0.01f), atTop = Near(c.y, top, 0.01f);
    if (!atLeft && !Near(c.x, right, 0.01f)) return std::nullopt;
    if (!atTop && !Near(c.y, bottom, 0.01f)) return std::nullopt;
    // Ties u to left or right and v to top or bottom, so mirrored, turned or cropped pictures are
    // rejected although their outline fits.
    if (!Near(uvs[i].x, atLeft ? 0.0f : 1.0f, 1e-4f) || !Near(uvs[i].y, atTop ? 0.0f : 1.0f, 1e-4f)) return std::nullopt;
  }
  // Keeps the rounding below within the range of int.
  if (!(std::fabs(left) < 1e8f && std::fabs(top) < 1e8f)) return std::nullopt;
  return RectI{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)), texture->Width(),
               texture->Height()};
}

bool RenderDevice::TryOpaqueCopy(const Texture* texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color tint,
                                 BlendMode blend) {
  const std::optional<RectI> copyTo = OpaqueCopyDestination(texture, corners, uvs, tint, blend);
  if (!copyTo) return false;
  const RectI destination = *copyTo;
  const bool coversTarget = !clip_ && destination.x <= 0 && destination.y <= 0 &&
                            destination.x + destination.width >= TargetWidth() &&
                            destination.y + destination.height >= TargetHeight();
  // An opaque picture over an 800x600 target replaces each pixel, so clearing first would be
  // wasted. A clip rules this out, since the clear would still show around it, and the backend
  // must agree.
  if (coversTarget && pendingClear_ && ClearIsCoveredByWholeTarget()) pendingClear_.reset();
  FlushClear();
  // On refusal nothing has been counted yet; the caller goes on to draw the same quad as
  // triangles.
  if (!DoCopyOpaque(*texture, RectI{0, 0, texture->Width(), texture->Height()}, destination)) return false;
  ++stats_.drawCalls;
  ++stats_.opaqueCopies;
  stats_.triangles += 2;
  CountCopyPixels(destination, DrawableRect(clip_));
  return true;
}

void RenderDevice::CountCopyPixels(RectI destination, RectF drawable) {
  // Overlap of the copy with the drawable area, zero when they miss each other: 64 columns
  // starting at x = -10 count as 54.
  const float w = std::max(0.0f, std::min(drawable.Right(), static_cast<float>(destination.x + destination.width)) -
                                     std::max(drawable.x, static_cast<float>(destination.x)));
  const float h = std::max(0.0f, std::min(drawable.Bottom(), static_cast<float>(destination.y + destination.height)) -
                                     std::max(drawable.y, static_cast<float>(destination.y)));
  stats_.pixels += static_cast<int64_t>(w) * static_cast<int64_t>(h);
}

void RenderDevice::ApplyClip(const std::optional<RectI>& clip) {
  // Neighbouring draws often share a clip, so the backend is told just when it changes.
  if (clip == appliedClip_) return;
  DoSetClipRect(clip);
  appliedClip_ = clip;
}

void RenderDevice::RunRecorded() {
  if (recorded_.Empty()) return;
  // Culling comes before planning, so the damage plan sees the list with its hidden draws already
  // marked. The callback names quads that will be painted with Linear sampling, whose pixels also
  // take in neighbouring texels.
  recorded_.Cull(TargetWidth(), TargetHeight(), ClearIsCoveredByWholeTarget(), [this](const DrawCommand& command) {
    return PaintedSampling(command) == QuadPainter::Sampling::Linear;
  });
  // The order of the test matters: PlanScreenRun changes counters and damage state, so it must not
  // be called for a texture target.
  const bool inRegions = target_ == nullptr && PlanScreenRun();
  if (target_) target_->MarkContentChanged();
  for (const DrawCommand& command : recorded_.Commands()) {
    if (command.hidden) continue;
    if (inRegions) RunCommandInRegions(command);
    else RunCommand(command, command.clip);
  }
  // Commands refer to vertices, windows and parts held in recorded_, so it is emptied after the
  // last one has run.
  recorded_.Clear();
}

bool RenderDevice::PlanScreenRun() {
  // Redrawing regions works only on a screen that still holds the previous frame's pixels.
  if (!ScreenKeepsPixels() || redrawWholeFrames_) return false;
  ++stats_.screenFrames;
  // A second run in one frame draws over the first: what the screen shows then is no single run's.
  if (++screenRunsThisFrame_ > 1) {
    damage_.Forget();
    stats_.screenRedrawn += static_cast<int64_t>(TargetWidth()) * TargetHeight();
    return false;
  }
  // The callback is the same test RunCommandInRegions makes later; the two must agree, or a draw
  // planned as divisible would not be divided.
  const bool inRegions = damage_.Plan(recorded_, TargetWidth(), TargetHeight(),
                                      [this](const DrawCommand& command) { return DrawsAlikeWhenClipped(command); });
  stats_.partialFrames += inRegions ? 1 : 0;
  // The area drawn again is that of the regions, or the full screen when the plan falls back to a
  // whole redraw.
  stats_.screenRedrawn += inRegions ? damage_.RegionArea() : static_cast<int64_t>(TargetWidth()) * TargetHeight();
  return inRegions;
}

void RenderDevice::RunCommandInRegions(const DrawCommand& command) {
  const std::span<const RectI> regions = damage_.Regions();
  if (command.kind == DrawCommand::Kind::Clear) {
    for (const RectI& region : regions) {
      ApplyClip(region);
      stats_.pixels += static_cast<int64_t>(region.width) * region.height;
      // DoClear would ignore the clip and wipe pixels outside the regions that are meant to stay,
      // so each region is filled instead.
      DoFill(region, command.color);
    }
    return;
  }
  const RectI bounds = recorded_.PaintBounds(command);
  auto meets = [&](const RectI& region) { return !IsEmpty(Intersect(region, bounds)); };
  if (!DrawsAlikeWhenClipped(command)) {
    // Every tile it touches is being drawn again, or none is.
    if (std::any_of(regions.begin(), regions.end(), meets)) RunCommand(command, command.clip);
    return;
  }
  const RectI target{0, 0, TargetWidth(), TargetHeight()};
  const RectI drawable = command.clip ? Intersect(*command.clip, target) : target;
  for (const RectI& region : regions)
    if (meets(region)) RunCommand(command, Intersect(drawable, region));
}

void RenderDevice::RunCommand(const DrawCommand& command, const std::optional<RectI>& clip) {
  ApplyClip(clip);
  const RectF drawable = DrawableRect(clip);
  switch (command.kind) {
    case DrawCommand::Kind::Clear:
      stats_.pixels += static_cast<int64_t>(TargetWidth()) * TargetHeight();
      DoClear(command.color);
      break;
    case DrawCommand::Kind::Triangles:
      RunTriangles(command.texture.get(), recorded_.VerticesOf(command), recorded_.IndicesOf(command), command.blend,
                   drawable);
      break;
    case DrawCommand::Kind::Quad:
      RunQuad(command, clip);
      break;
  }
}

// Tries the forms in a fixed order: parts, windows, a plain copy, the quad painter, and triangles
// as the last resort. The texture can be dereferenced because DrawTexturedQuad records a quad only
// with a texture.
void RenderDevice::RunQuad(const DrawCommand& command, const std::optional<RectI>& clip) {
  const Texture& texture = *command.texture;
  const RectF drawable = DrawableRect(clip);
  if (command.inParts) {
    RunQuadParts(command, drawable);
    return;
  }
  if (command.windowCount > 0) {
    // Filled once for all windows. TryPaintQuad refills scratch_ too, but with this same command's
    // quad, so the mesh stays right through the loop.
    scratch_.Clear();
    scratch_.AddQuad(command.corners, command.uvs, command.color);
    for (const RectI& whole : recorded_.WindowsOf(command)) {
      // The windows lie within the draw's own clip; a region's clip cuts them further.
      const RectI window = clip ? Intersect(whole, *clip) : whole;
      if (IsEmpty(window) || TryPaintQuad(command, window)) continue;
      // Triangles are cut by the backend's clip, so it has to be set for each window; the painter
      // gets the window as an argument instead.
      ApplyClip(window);
      RunTriangles(&texture, scratch_.vertices, scratch_.indices, command.blend, ToRectF(window));
    }
    return;
  }
  // Passes the whole texture even for a partial redraw; the clip set by RunCommand confines the
  // copy.
  if (command.copyTo && DoCopyOpaque(texture, RectI{0, 0, texture.Width(), texture.Height()}, *command.copyTo)) {
    ++stats_.drawCalls;
    ++stats_.opaqueCopies;
    stats_.triangles += 2;
    CountCopyPixels(*command.copyTo, drawable);
    return;
  }
  const RectI target{0, 0, TargetWidth(), TargetHeight()};
  if (TryPaintQuad(command, clip ? Intersect(*clip, target) : target)) return;
  scratch_.Clear();
  scratch_.AddQuad(command.corners, command.uvs, command.color);
  RunTriangles(&texture, scratch_.vertices, scratch_.indices, command.blend, drawable);
}

// Decides whether the painter draws a quad, and how. Culling, planning and drawing all ask here,
// so the answer must not change between them within a run.
std::optional<QuadPainter::Sampling> RenderDevice::PaintedSampling(const DrawCommand& command) const {
  if (command.kind != DrawCommand::Kind::Quad || !command.frame || !command.texture || command.copyTo) return std::nullopt;
  // Quads that sit texel for pixel on the grid are left to copies and triangles, as they need no
  // resampling.
  if (command.frame->OnPixelGrid(command.texture->Width(), command.texture->Height())) return std::nullopt;
  if (!CanPaintQuad(*command.texture, *command.frame, command.blend)) return std::nullopt;
  return command.frame->Upright() ? QuadPainter::Sampling::Linear : QuadPainter::Sampling::Nearest;
}

bool RenderDevice::DrawsAlikeWhenClipped(const DrawCommand& command) const {
  // A painted pixel depends on its own place alone, so the painter's quads can be cut at region
  // borders even where DrawList says no.
  return DrawList::DrawsAlikeWhenClipped(command) || PaintedSampling(command).has_value();
}

bool RenderDevice::TryPaintQuad(const DrawCommand& command, RectI within) {
  const std::optional<QuadPainter::Sampling> sampling = PaintedSampling(command);
  if (!sampling) return false;
  DoPaintQuad(*command.texture, *command.frame, command.color, command.blend, *sampling, within);
  // Counted as the two triangles it replaces, with the same area, so the figures do not depend on
  // which way the quad was drawn.
  ++stats_.drawCalls;
  stats_.triangles += 2;
  scratch_.Clear();
  scratch_.AddQuad(command.corners, command.uvs, command.color);
  CountTrianglePixels(scratch_.vertices, scratch_.indices, ToRectF(within));
  return true;
}

// A backend that overrides this must override DoPaintQuad as well: the default there draws
// nothing, while TryPaintQuad would report the quad as painted.
bool RenderDevice::CanPaintQuad(const Texture&, const QuadFrame&, BlendMode) const { return false; }

void RenderDevice::DoPaintQuad(const Texture&, const QuadFrame&, Color, BlendMode, QuadPainter::Sampling, RectI) {}

void RenderDevice::RunQuadParts(const DrawCommand& command, RectF drawable) {
  const Texture& texture = *command.texture;
  const std::span<const CellRun> runs = recorded_.PartsOf(command);
  const float w = static_cast<float>(texture.Width()), h = static_cast<float>(texture.Height());
  if (command.copyTo) {
    bool copied = true;
    for (const CellRun& run : runs) {
      const RectF uv = DrawList::RunUv(command, run);
      const int x = static_cast<int>(std::lround(uv.x * w)), y = static_cast<int>(std::lround(uv.y * h));
      // Both edges are rounded and the size is their difference, so parts that share an edge meet
      // without a gap. On a 100-texel width, u from 0.25 to 0.5 gives x = 25 and width 25.
      const RectI source{x, y, static_cast<int>(std::lround(uv.Right() * w)) - x,
                         static_cast<int>(std::lround(uv.Bottom() * h)) - y};
      // The copy is unscaled, so a texel's offset is also its pixel offset: with copyTo at (10,
      // 20), the part at texel (25, 0) lands at (35, 20).
      const RectI destination{command.copyTo->x + x, command.copyTo->y + y, source.width, source.height};
      copied = DoCopyOpaque(texture, source, destination);
      // After a refusal all parts are drawn again as triangles. Those already copied are covered
      // by the same texels, as a copy is offered just for opaque pictures under a normal blend.
      if (!copied) break;
      CountCopyPixels(destination, drawable);
    }
    if (copied) {
      ++stats_.drawCalls;
      ++stats_.opaqueCopies;
      stats_.triangles += 2 * static_cast<int>(runs.size());
      return;
    }
  }
  scratch_.Clear();
  const QuadFrame& frame = *command.frame;
  for (const CellRun& run : runs) {
    const RectF uv = DrawList::RunUv(command, run);
    const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.Right(), uv.y}, {uv.Right(), uv.Bottom()}, {uv.x, uv.Bottom()}};
    // Parts are cut from quads drawn texel for pixel, so they lie on whole pixels: rounding only
    // takes out the frame's float error, which a rasteriser cutting positions down to whole
    // pixels would turn into a missing row or column between two parts.
    auto whole = [&frame](Vec2 uvAt) {
      const Vec2 p = frame.ToPixels(uvAt);
      return Vec2{std::round(p.x), std::round(p.y)};
    };
    const Vec2 corners[4] = {whole(uvs[0]), whole(uvs[1]), whole(uvs[2]), whole(uvs[3])};
    scratch_.AddQuad(corners, uvs, command.color);
  }
  // All parts go out as one mesh and count as one draw call.
  RunTriangles(&texture, scratch_.vertices, scratch_.indices, command.blend, drawable);
}

void RenderDevice::DrawMesh(const Mesh& mesh, const Texture* texture, BlendMode blend) {
  DrawTriangles(texture, mesh.vertices, mesh.indices, blend);
}

void RenderDevice::DrawTexture(const Texture& texture, const Affine2& toPixels, RectF local, RectF uv, Color tint,
                               BlendMode blend) {
  // Corners and uvs run in the same order, around the rectangle from its origin; entry i of one
  // belongs to entry i of the other.
  const Vec2 corners[4] = {toPixels.Apply({local.x, local.y}), toPixels.Apply({local.Right(), local.y}),
                           toPixels.Apply({local.Right(), local.Bottom()}), toPixels.Apply({local.x, local.Bottom()})};
  const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.Right(), uv.y}, {uv.Right(), uv.Bottom()}, {uv.x, uv.Bottom()}};
  DrawTexturedQuad(&texture, corners, uvs, tint, blend);
}

void RenderDevice::DrawTexturedQuad(const Texture* texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4],
                                    Color tint, BlendMode blend) {
  if (Records() && texture != nullptr) {
    // Same rule as DrawsNothing, applied before anything is recorded. Multiply is not dropped,
    // because a transparent tint is not known to leave the target alone there.
    if (!(tint.a > 0) && (blend == BlendMode::Normal || blend == BlendMode::Additive)) return;
    bool owned = true;
    // Whether a copy will do is settled now and stored with the command; RunQuad just reads it.
    recorded_.AddQuad(KeepAlive(texture, owned), corners, uvs, tint, blend, clip_,
                      OpaqueCopyDestination(texture, corners, uvs, tint, blend));
    if (!owned) RunRecorded();
    return;
  }
  // A quad without a texture comes this way even when recording: the copy test turns it down
  // before touching the pending clear, and DrawTriangles then records the mesh.
  if (TryOpaqueCopy(texture, corners, uvs, tint, blend)) return;
  scratch_.Clear();
  scratch_.AddQuad(corners, uvs, tint);
  DrawMesh(scratch_, texture, blend);
}

void RenderDevice::DrawPolygon(std::span<const Vec2> points, Color color, BlendMode blend) {
  // Must be emptied first, as the previous shape's vertices are still in it.
  scratch_.Clear();
  scratch_.AddConvexPolygon(points, color, kFringePixels);
  DrawMesh(scratch_, nullptr, blend);
}

void RenderDevice::DrawGradientPolygon(std::span<const Vec2> points, Color first, Color second, bool vertical,
                                       BlendMode blend) {
  // Without points the bounds below would keep their extreme starting values.
  if (points.empty()) return;
  Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec2 hi{-lo.x, -lo.y};
  for (Vec2 p : points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // The gradient runs along one side of the bounds. For bounds from (10, 20) to (110, 70) it goes
  // from (10, 20) to (10, 70) when vertical, else to (110, 20).
  Vec2 end = vertical ? Vec2{lo.x, hi.y} : Vec2{hi.x, lo.y};
  scratch_.Clear();
  scratch_.AddGradientPolygon(points, first, second, lo, end, kFringePixels);
  DrawMesh(scratch_, nullptr, blend);
}

void RenderDevice::DrawPolyline(std::span<const Vec2> points, float width, Color color, bool closed,
                                BlendMode blend) {
  scratch_.Clear();
  // The segment count follows half the line's width, so thicker lines get the count for a larger
  // radius, halved with integer division.
  scratch_.AddPolyline(points, width, color, closed, Mesh::SegmentsForRadius(width * 0.5f) / 2);
  DrawMesh(scratch_, nullptr, blend);
}

}  // namespace engine
