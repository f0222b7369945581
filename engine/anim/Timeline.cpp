/*
 * Computes the value of a keyframe timeline at a given time. For rotation, vector and colour keys,
 * Locate picks the segment and the eased progress, and Sample blends its two keys; attachment
 * names switch without blending. The searches need keys in ascending time order.
 */
#include "engine/anim/Timeline.h"

#include <algorithm>

namespace engine {
namespace {

// Finds the segment [i, i + 1] around `time` and the eased progress within it. Times outside the
// keys clamp to the first or last key (progress 0 on that key).
template <typename Key>
std::pair<size_t, float> Locate(const std::vector<Key>& keys, float time) {
  if (keys.size() < 2 || time <= keys.front().time) return {0, 0.0f};
  if (time >= keys.back().time) return {keys.size() - 1, 0.0f};
  auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                [](float t, const Key& k) { return t < k.time; });
  // The early returns leave a key on both sides of `time`, so i and i + 1 are valid. With keys at
  // 0, 0.5 and 1, time 0.6 gives i = 1 and p = 0.1 / 0.5 = 0.2 before easing.
  size_t i = static_cast<size_t>(after - keys.begin()) - 1;
  float span = keys[i + 1].time - keys[i].time;
  float p = span > 0 ? (time - keys[i].time) / span : 1.0f;
  return {i, keys[i].curve.Ease(p)};
}

}  // namespace

float RotateTimeline::Sample(float time) const {
  if (keys.empty()) return 0;
  auto [i, p] = Locate(keys, time);
  // Must come before the blend: when Locate clamps to the last key there is no keys[i + 1] to
  // read.
  if (p == 0) return keys[i].angle;
  return Lerp(keys[i].angle, keys[i + 1].angle, p);
}

Vec2 VectorTimeline::Sample(float time) const {
  if (keys.empty()) return {};
  auto [i, p] = Locate(keys, time);
  Vec2 a{keys[i].x, keys[i].y};
  if (p == 0) return a;
  return Vec2::Lerp(a, {keys[i + 1].x, keys[i + 1].y}, p);
}

Color ColorTimeline::Sample(float time) const {
  if (keys.empty()) return Color::White();
  auto [i, p] = Locate(keys, time);
  if (p == 0) return keys[i].color;
  return Color::Lerp(keys[i].color, keys[i + 1].color, p);
}

const std::string& AttachmentTimeline::Sample(float time) const {
  // Static, so the returned reference outlives the call.
  static const std::string kNone;
  if (keys.empty()) return kNone;
  auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                [](float t, const AttachmentKey& k) { return t < k.time; });
  return after == keys.begin() ? keys.front().name : std::prev(after)->name;
}

}  // namespace engine
