#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// What a slot shows. A region is a textured quad drawn with the look the renderer baked under
/// `look`, centred on (x, y) in its bone's space; a polygon is a flat-coloured shape given by its
/// points in the bone's space (counter-clockwise, convex or a fan from the first point).
struct Attachment {
  enum class Type { Region, Polygon };
  Type type = Type::Region;
  std::string name{};
  std::string look{};
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  float width = 0, height = 0;
  Color color = Color::White();
  std::vector<Vec2> points{};
};

}  // namespace engine
