#pragma once
#include <vector>

#include "engine/anim/SlotDrawable.h"
#include "engine/render/LookBinding.h"
#include "engine/render/Renderer.h"

namespace engine {

/// Draws the world-form SkeletonAnimation on its node: each visible slot in draw order, regions
/// as look quads and polygons as flat shapes, all at this renderer's sorting layer and order.
/// A world skeleton without one is not drawn (the render system warns once).
class SkeletonRenderer : public Renderer {
 public:
  void Draw(RenderContext& context) override;

 private:
  std::vector<SlotDrawable> slots_;
  /// One per drawn slot, in draw order: a slot keeps its look resolved while it shows the same one.
  std::vector<LookBinding> bindings_;
  Mesh mesh_;
};

}  // namespace engine
