/*
 * Wraps each drawing function as a look and appends it to the list; World keeps shown size and
 * drawing size apart, Ui uses one size for both.
 */
#include "art/LookSet.h"

namespace art {

void LookSet::World(std::string id, engine::Vec2 worldSize, engine::Vec2 designSize,
                    std::function<void(engine::Canvas2D&)> draw) {
  looks_.push_back({engine::VectorArt::FromDrawing(std::move(id), designSize, std::move(draw)), worldSize, false});
}

void LookSet::Ui(std::string id, engine::Vec2 canvasSize, std::function<void(engine::Canvas2D&)> draw) {
  looks_.push_back({engine::VectorArt::FromDrawing(std::move(id), canvasSize, std::move(draw)), canvasSize, true});
}

}  // namespace art
