#pragma once
#include <string>
#include <vector>

#include "art/Look.h"

namespace art {

/// The growing list of looks that each family of art adds itself to.
class LookSet {
 public:
  /// A world look shown `worldSize` units large, drawn in a `designSize` rectangle.
  void World(std::string id, engine::Vec2 worldSize, engine::Vec2 designSize,
             std::function<void(engine::Canvas2D&)> draw);
  /// An interface look of `canvasSize` reference-canvas units, drawn in those same units.
  void Ui(std::string id, engine::Vec2 canvasSize, std::function<void(engine::Canvas2D&)> draw);

  std::vector<Look>& Looks() { return looks_; }

 private:
  std::vector<Look> looks_;
};

}  // namespace art
