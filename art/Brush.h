#pragma once
#include <functional>

#include "engine/render/Canvas2D.h"

namespace art {

/// Adds the sub-paths of one shape to the canvas's current path (it must not begin a new path),
/// so the shape can be filled, clipped to and outlined from the same description.
using PathFn = std::function<void(engine::Canvas2D&)>;

/// The bounding box of a shape in design units; shading is placed relative to it.
struct Box {
  float x = 0, y = 0, w = 1, h = 1;
};

/// The house style in one place: every shape of the game's art is a flat fill with one soft shadow
/// along its lower right, one soft highlight at its upper left and a dark rounded outline.
class Brush {
 public:
  /// The outline colour: a warm near-black that reads on every background.
  static engine::Color InkColor() { return engine::Color::Hex(0x2a1b2e); }

  /// Base fill, shadow crescent, highlight and outline. `gloss` adds a small bright glint (glossy
  /// seeds, stars, gems); `outline` 0 leaves the shape unoutlined (shapes inside a shape).
  static void Shape(engine::Canvas2D& c, const PathFn& path, Box bounds, engine::Color base, float outline,
                    bool gloss = false);
  /// Only the shadow crescent (in `shadow`) and the highlight, over whatever the shape already holds.
  static void Shade(engine::Canvas2D& c, const PathFn& path, Box bounds, engine::Color shadow, bool gloss = false);
  /// Fill and outline only, for small details (eyes, marks) that need no shading.
  static void Flat(engine::Canvas2D& c, const PathFn& path, engine::Color fill, float outline);
  /// A stroke-only line in ink (wrinkles, fuses, stitches).
  static void Line(engine::Canvas2D& c, const PathFn& path, engine::Color color, float width);
  /// A soft round glow (sparks, flames, magic): colour in the middle fading to transparent.
  static void Glow(engine::Canvas2D& c, float cx, float cy, float radius, engine::Color color);

  static engine::Color Darker(engine::Color c, float amount);
  static engine::Color Lighter(engine::Color c, float amount);
};

}  // namespace art
