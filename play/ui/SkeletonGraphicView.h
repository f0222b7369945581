#pragma once
#include <vector>

#include "engine/anim/SlotDrawable.h"
#include "engine/ui/Graphic.h"

namespace grainfall {

/// Draws the SkeletonGraphic on its node as part of the canvas: each visible slot in draw order,
/// regions as looks and polygons as flat shapes, in the node's canvas space (rig units times the
/// node's scale). It takes no pointer events.
class SkeletonGraphicView : public engine::Graphic {
 public:
  SkeletonGraphicView() { SetRaycastTarget(false); }
  void Paint(engine::UiPainter& painter) const override;

 private:
  mutable std::vector<engine::SlotDrawable> slots_;
  mutable engine::UiMesh mesh_;
};

}  // namespace grainfall
