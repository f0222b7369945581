#pragma once
#include <functional>
#include <array>
#include <initializer_list>
#include <span>
#include <vector>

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
  /// Fill and outline only, for small details (eyes, marks) that need no shading; `ink` colours
  /// the outline (the menus outline in their own brown).
  static void Flat(engine::Canvas2D& c, const PathFn& path, engine::Color fill, float outline,
                   engine::Color ink = InkColor());
  /// A stroke-only line in ink (wrinkles, fuses, stitches).
  static void Line(engine::Canvas2D& c, const PathFn& path, engine::Color color, float width);
  /// A soft round glow (sparks, flames, magic): colour in the middle fading to transparent.
  static void Glow(engine::Canvas2D& c, float cx, float cy, float radius, engine::Color color);

  /// A closed polygon through the corners, for a path written out point by point.
  static void Polygon(engine::Canvas2D& k, std::initializer_list<engine::Vec2> corners);
  /// A closed outline of cubic curves from `start`, each curve its two control points and then
  /// where it ends; the outline closes from the last end back to the start. Kernels, leaves, hats.
  static void ClosedCurve(engine::Canvas2D& k, engine::Vec2 start, std::initializer_list<std::array<float, 6>> curves);
  /// Separate curved strokes, each where it starts, its two control points and where it ends
  /// (creases, wrinkles, grass).
  static void Strokes(engine::Canvas2D& k, std::initializer_list<std::array<float, 8>> strokes);
  /// A band of ground seen from the side: its skyline starts at `start`, runs along the curves
  /// (as in ClosedCurve) and everything below it down to `bottom` is inside. Hills and fields.
  static void Ground(engine::Canvas2D& k, engine::Vec2 start, std::initializer_list<std::array<float, 6>> curves,
                     float bottom);
  /// The corners of a star of `points` tips round (cx, cy), the first tip straight up, tips and
  /// notches taking turns.
  static std::vector<engine::Vec2> StarPoints(float cx, float cy, int points, float outer, float inner);
  /// A star's path with sharp tips (sparkles, bursts, the explosion's rim).
  static void StarPath(engine::Canvas2D& k, float cx, float cy, int points, float outer, float inner);
  /// A path through the corners with each corner rounded into a curve through it (soft stars).
  static void RoundedCornersPath(engine::Canvas2D& k, std::span<const engine::Vec2> corners);
  /// Two strokes crossing from corner to corner of the box (close buttons, wrong marks).
  static void Cross(engine::Canvas2D& c, Box box, engine::Color color, float width);

  static engine::Color Darker(engine::Color c, float amount);
  static engine::Color Lighter(engine::Color c, float amount);
};

}  // namespace art
