#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Canvas2D.h"

namespace engine {

/// One look of the game's art: a drawing function, baked to textures on demand. The drawing fills
/// the design rectangle (0, 0)–designSize with y down; baking scales it to pixels.
struct VectorArt {
  std::string name;
  Vec2 designSize{1, 1};
  std::function<void(Canvas2D&)> draw;
  /// Every pixel covered and fully opaque (a background): baked at exactly the size it is shown
  /// and copied onto the screen without blending or scaling.
  bool opaque = false;

  static VectorArt FromDrawing(std::string name, Vec2 designSize, std::function<void(Canvas2D&)> draw) {
    VectorArt art;
    art.name = std::move(name);
    art.designSize = designSize;
    art.draw = std::move(draw);
    return art;
  }
};

}  // namespace engine
