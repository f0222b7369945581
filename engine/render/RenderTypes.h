#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

/// How a draw combines with what is already in the target. Colours are straight (not premultiplied).
/// Multiply darkens by the source colour; Screen lightens (drawn as Additive where the backend
/// cannot compose it, such as SDL's software renderer).
enum class BlendMode { Normal, Additive, Multiply, Screen };

/// One vertex of device geometry: position in target pixels (y down), colour, texture coordinate 0..1.
struct Vertex {
  Vec2 position;
  Color color;
  Vec2 uv;
};

/// Integer rectangle in target pixels, origin at the top-left.
struct RectI {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const RectI&) const = default;
};

/// The part two rectangles share (of no size, somewhere, when they share none).
constexpr RectI Intersect(RectI a, RectI b) {
  const int left = a.x > b.x ? a.x : b.x, top = a.y > b.y ? a.y : b.y;
  const int right = a.x + a.width < b.x + b.width ? a.x + a.width : b.x + b.width;
  const int bottom = a.y + a.height < b.y + b.height ? a.y + a.height : b.y + b.height;
  return {left, top, right > left ? right - left : 0, bottom > top ? bottom - top : 0};
}

constexpr bool IsEmpty(RectI r) { return r.width <= 0 || r.height <= 0; }

/// Float rectangle: origin and size.
struct RectF {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const RectF&) const = default;
  constexpr float Right() const { return x + width; }
  constexpr float Bottom() const { return y + height; }
};

/// Layout of pixels read back from a target.
enum class PixelFormat { Rgb, Rgba };

/// What the device was asked to do since the last ResetStats(); a null device records only these.
struct DrawStats {
  int drawCalls = 0;
  int triangles = 0;
  int clears = 0;
  int targetSwitches = 0;
  int texturesCreated = 0;
  int presents = 0;
  /// Pixels written, within the target and its clip: clears count the whole target, triangles
  /// their area. Draws that change nothing (fully transparent) and clears that an opaque copy
  /// over the whole target made unneeded count nothing.
  int64_t pixels = 0;
  /// Draws done as a plain copy of an opaque texture at its own size (no blending, no scaling).
  int opaqueCopies = 0;
  /// Frames on the screen, and those that drew only the regions where something changed.
  int screenFrames = 0;
  int partialFrames = 0;
  /// The screen's pixels within what was drawn again: its whole area for a whole frame, the
  /// changed regions' for the others.
  int64_t screenRedrawn = 0;
};

}  // namespace engine
