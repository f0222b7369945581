#include "engine/render/RenderDevice.h"

#include <limits>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Edge softening for untextured shapes, in pixels.
constexpr float kFringePixels = 1.0f;
// Largest texture side we ask any backend for; bigger requests are refused with a log line.
constexpr int kMaxTextureSide = 8192;

bool ValidSize(int width, int height, const char* what) {
  if (width > 0 && height > 0 && width <= kMaxTextureSide && height <= kMaxTextureSide) return true;
  Log::Error(std::string(what) + ": size " + std::to_string(width) + "x" + std::to_string(height) +
             " must be within 1.." + std::to_string(kMaxTextureSide));
  return false;
}

}  // namespace

void RenderDevice::Present() {
  ++stats_.presents;
  DoPresent();
}

TexturePtr RenderDevice::CreateTexture(int width, int height, std::span<const uint8_t> rgba) {
  if (!ValidSize(width, height, "texture")) return nullptr;
  if (!rgba.empty() && rgba.size() != static_cast<size_t>(width) * height * 4) {
    Log::Error("texture: " + std::to_string(rgba.size()) + " bytes of pixels do not match " + std::to_string(width) +
               "x" + std::to_string(height) + " RGBA");
    return nullptr;
  }
  TexturePtr texture = DoCreateTexture(width, height, rgba);
  if (texture) ++stats_.texturesCreated;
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
  if (texture) ++stats_.texturesCreated;
  return texture;
}

void RenderDevice::SetTarget(const TexturePtr& target) {
  if (target && !target->IsRenderTarget()) {
    Log::Error("SetTarget: the texture is not a render target; drawing to the screen instead");
    target_ = nullptr;
  } else {
    target_ = target;
  }
  ++stats_.targetSwitches;
  DoSetTarget(target_.get());
  SetClipRect(std::nullopt);
}

int RenderDevice::TargetWidth() const { return target_ ? target_->Width() : ScreenWidth(); }
int RenderDevice::TargetHeight() const { return target_ ? target_->Height() : ScreenHeight(); }

void RenderDevice::Clear(Color color) {
  ++stats_.clears;
  DoClear(color);
}

void RenderDevice::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                 std::span<const int> indices, BlendMode blend) {
  if (indices.empty() || vertices.empty()) return;
  ++stats_.drawCalls;
  stats_.triangles += static_cast<int>(indices.size() / 3);
  DoDrawTriangles(texture, vertices, indices, blend);
}

void RenderDevice::DrawMesh(const Mesh& mesh, const Texture* texture, BlendMode blend) {
  DrawTriangles(texture, mesh.vertices, mesh.indices, blend);
}

void RenderDevice::DrawTexture(const Texture& texture, const Affine2& toPixels, RectF local, RectF uv, Color tint,
                               BlendMode blend) {
  const Vec2 corners[4] = {toPixels.Apply({local.x, local.y}), toPixels.Apply({local.Right(), local.y}),
                           toPixels.Apply({local.Right(), local.Bottom()}), toPixels.Apply({local.x, local.Bottom()})};
  const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.Right(), uv.y}, {uv.Right(), uv.Bottom()}, {uv.x, uv.Bottom()}};
  DrawTexturedQuad(&texture, corners, uvs, tint, blend);
}

void RenderDevice::DrawTexturedQuad(const Texture* texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4],
                                    Color tint, BlendMode blend) {
  scratch_.Clear();
  scratch_.AddQuad(corners, uvs, tint);
  DrawMesh(scratch_, texture, blend);
}

void RenderDevice::DrawPolygon(std::span<const Vec2> points, Color color, BlendMode blend) {
  scratch_.Clear();
  scratch_.AddConvexPolygon(points, color, kFringePixels);
  DrawMesh(scratch_, nullptr, blend);
}

void RenderDevice::DrawGradientPolygon(std::span<const Vec2> points, Color first, Color second, bool vertical,
                                       BlendMode blend) {
  if (points.empty()) return;
  Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec2 hi{-lo.x, -lo.y};
  for (Vec2 p : points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  Vec2 end = vertical ? Vec2{lo.x, hi.y} : Vec2{hi.x, lo.y};
  scratch_.Clear();
  scratch_.AddGradientPolygon(points, first, second, lo, end, kFringePixels);
  DrawMesh(scratch_, nullptr, blend);
}

void RenderDevice::DrawPolyline(std::span<const Vec2> points, float width, Color color, bool closed,
                                BlendMode blend) {
  scratch_.Clear();
  scratch_.AddPolyline(points, width, color, closed, Mesh::SegmentsForRadius(width * 0.5f) / 2);
  DrawMesh(scratch_, nullptr, blend);
}

}  // namespace engine
