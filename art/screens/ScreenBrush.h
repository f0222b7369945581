#pragma once
#include <functional>

#include "engine/render/Canvas2D.h"

namespace grainfall {

/// The menus' glazed finish: a top-lit gradient fill, a pale band across the top and the menus'
/// brown outline, for any shape given as a path. Flat fills and stars come from art::Brush.
class ScreenBrush {
 public:
  using Path = std::function<void(engine::Canvas2D&)>;

  /// Fill, shading and outline of the shape whose bounds are (x, y, w, h).
  static void Shape(engine::Canvas2D& c, const Path& path, float x, float y, float w, float h, engine::Color base,
                    float outline);
  /// A soft drop shadow under the shape, offset downwards.
  static void DropShadow(engine::Canvas2D& c, const Path& path, float offset);
  static void Flat(engine::Canvas2D& c, const Path& path, engine::Color fill, float outline = 0);
  static engine::Color Darker(engine::Color c, float amount);
  static engine::Color Lighter(engine::Color c, float amount);
  /// A five-pointed star centred at (cx, cy).
  static void StarPath(engine::Canvas2D& c, float cx, float cy, float outer, float inner);
};

}  // namespace grainfall
