#include "engine/render/QuadFrame.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool Near(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; }

// Far beyond any target, yet safe to turn into an int.
constexpr float kFar = 1 << 28;

bool IsWhole(float v) { return Near(v, std::round(v), 1e-3f); }

}  // namespace

std::optional<QuadFrame> QuadFrame::Of(const Vec2 (&corners)[4], const Vec2 (&uvs)[4]) {
  QuadFrame f;
  f.origin_ = corners[0];
  f.edgeS_ = corners[1] - corners[0];
  f.edgeT_ = corners[3] - corners[0];
  f.uvOrigin_ = uvs[0];
  f.uvS_ = uvs[1] - uvs[0];
  f.uvT_ = uvs[3] - uvs[0];
  for (float v : {f.origin_.x, f.origin_.y, f.edgeS_.x, f.edgeS_.y, f.edgeT_.x, f.edgeT_.y, f.uvOrigin_.x,
                  f.uvOrigin_.y, f.uvS_.x, f.uvS_.y, f.uvT_.x, f.uvT_.y})
    if (!std::isfinite(v)) return std::nullopt;
  const Vec2 fourth = corners[0] + f.edgeS_ + f.edgeT_;
  const float slack = 1e-4f * (1 + std::fabs(fourth.x) + std::fabs(fourth.y));
  if (!Near(fourth.x, corners[2].x, slack) || !Near(fourth.y, corners[2].y, slack)) return std::nullopt;
  const Vec2 uvFourth = uvs[0] + f.uvS_ + f.uvT_;
  if (!Near(uvFourth.x, uvs[2].x, 1e-6f) || !Near(uvFourth.y, uvs[2].y, 1e-6f)) return std::nullopt;
  // The texture rectangle must be upright: each edge moves one texture coordinate only.
  const bool sAlongU = f.uvS_.y == 0 && f.uvT_.x == 0 && f.uvS_.x != 0 && f.uvT_.y != 0;
  const bool sAlongV = f.uvS_.x == 0 && f.uvT_.y == 0 && f.uvS_.y != 0 && f.uvT_.x != 0;
  if (!sAlongU && !sAlongV) return std::nullopt;
  const float det = f.edgeS_.x * f.edgeT_.y - f.edgeT_.x * f.edgeS_.y;
  if (!(std::fabs(det) > 1e-3f)) return std::nullopt;
  f.inverse_[0] = f.edgeT_.y / det, f.inverse_[1] = -f.edgeT_.x / det;
  f.inverse_[2] = -f.edgeS_.y / det, f.inverse_[3] = f.edgeS_.x / det;
  const float u0 = uvs[0].x, u1 = uvs[2].x, v0 = uvs[0].y, v1 = uvs[2].y;
  f.uvBounds_ = {std::min(u0, u1), std::min(v0, v1), std::fabs(u1 - u0), std::fabs(v1 - v0)};
  f.upright_ = (f.edgeS_.y == 0 && f.edgeT_.x == 0) || (f.edgeS_.x == 0 && f.edgeT_.y == 0);
  return f;
}

Vec2 QuadFrame::ToPixels(Vec2 uv) const {
  // (s, t) along the two edges: each edge moves one texture coordinate only.
  const Vec2 d = uv - uvOrigin_;
  const float s = uvS_.x != 0 ? d.x / uvS_.x : d.y / uvS_.y;
  const float t = uvT_.y != 0 ? d.y / uvT_.y : d.x / uvT_.x;
  return origin_ + edgeS_ * s + edgeT_ * t;
}

Vec2 QuadFrame::ToUv(Vec2 pixel) const {
  const Vec2 d = pixel - origin_;
  const float s = inverse_[0] * d.x + inverse_[1] * d.y;
  const float t = inverse_[2] * d.x + inverse_[3] * d.y;
  return uvOrigin_ + uvS_ * s + uvT_ * t;
}

bool QuadFrame::OnPixelGrid(int textureWidth, int textureHeight) const {
  // Unmirrored and unturned: u runs right and v down, one texel a pixel, whichever corner the
  // quad was given from (the interface lists its quads from the lower left).
  const float w = static_cast<float>(textureWidth), h = static_cast<float>(textureHeight);
  const bool sAlongU = uvS_.x != 0;
  const Vec2 edgeU = sAlongU ? edgeS_ : edgeT_, edgeV = sAlongU ? edgeT_ : edgeS_;
  const float uvU = sAlongU ? uvS_.x : uvT_.x, uvV = sAlongU ? uvT_.y : uvS_.y;
  if (!(edgeU.y == 0 && edgeV.x == 0)) return false;
  if (!Near(edgeU.x, uvU * w, 1e-3f) || !Near(edgeV.y, uvV * h, 1e-3f)) return false;
  return IsWhole(origin_.x) && IsWhole(origin_.y) && IsWhole(uvOrigin_.x * w) && IsWhole(uvOrigin_.y * h) &&
         IsWhole(edgeS_.x) && IsWhole(edgeS_.y) && IsWhole(edgeT_.x) && IsWhole(edgeT_.y);
}

RectI QuadFrame::PixelBounds(RectF uv) const {
  const Vec2 points[4] = {ToPixels({uv.x, uv.y}), ToPixels({uv.Right(), uv.y}), ToPixels({uv.Right(), uv.Bottom()}),
                          ToPixels({uv.x, uv.Bottom()})};
  float left = points[0].x, right = left, top = points[0].y, bottom = top;
  for (const Vec2& p : points) {
    left = std::min(left, p.x), right = std::max(right, p.x);
    top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  }
  // A pixel beyond on every side: rasterisers round vertex positions.
  auto whole = [](float v) { return static_cast<int>(std::clamp(v, -kFar, kFar)); };
  const int x = whole(std::floor(left)) - 1, y = whole(std::floor(top)) - 1;
  return {x, y, whole(std::ceil(right)) + 1 - x, whole(std::ceil(bottom)) + 1 - y};
}

}  // namespace engine
