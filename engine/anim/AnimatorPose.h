#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

/// Node properties an animator state can key.
enum class AnimatedProperty : uint8_t {
  PositionX, PositionY, PositionZ, Rotation, ScaleX, ScaleY, ScaleZ, ColorR, ColorG, ColorB, ColorA, Count
};

/// The values an animator state keys at one moment; properties it does not key are absent.
struct AnimatorPose {
  static constexpr size_t kCount = static_cast<size_t>(AnimatedProperty::Count);

  bool Has(AnimatedProperty p) const { return (mask & Bit(p)) != 0; }
  float Get(AnimatedProperty p) const { return values[static_cast<size_t>(p)]; }
  void Set(AnimatedProperty p, float value) {
    values[static_cast<size_t>(p)] = value;
    mask |= Bit(p);
  }
  bool Empty() const { return mask == 0; }
  /// `base` with the keyed colour channels replaced.
  Color ApplyToColor(Color base) const;
  /// `base` with the keyed position, scale channels replaced.
  Vec3 ApplyToPosition(Vec3 base) const;
  Vec3 ApplyToScale(Vec3 base) const;

  uint32_t mask = 0;
  std::array<float, kCount> values{};

 private:
  static uint32_t Bit(AnimatedProperty p) { return 1u << static_cast<uint32_t>(p); }
};

inline Color AnimatorPose::ApplyToColor(Color base) const {
  auto pick = [this](AnimatedProperty p, float fallback) { return Has(p) ? Get(p) : fallback; };
  return {pick(AnimatedProperty::ColorR, base.r), pick(AnimatedProperty::ColorG, base.g),
          pick(AnimatedProperty::ColorB, base.b), pick(AnimatedProperty::ColorA, base.a)};
}

inline Vec3 AnimatorPose::ApplyToPosition(Vec3 base) const {
  auto pick = [this](AnimatedProperty p, float fallback) { return Has(p) ? Get(p) : fallback; };
  return {pick(AnimatedProperty::PositionX, base.x), pick(AnimatedProperty::PositionY, base.y),
          pick(AnimatedProperty::PositionZ, base.z)};
}

inline Vec3 AnimatorPose::ApplyToScale(Vec3 base) const {
  auto pick = [this](AnimatedProperty p, float fallback) { return Has(p) ? Get(p) : fallback; };
  return {pick(AnimatedProperty::ScaleX, base.x), pick(AnimatedProperty::ScaleY, base.y),
          pick(AnimatedProperty::ScaleZ, base.z)};
}

}  // namespace engine
