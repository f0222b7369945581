#pragma once
#include <vector>

#include "engine/anim/SlotDrawable.h"
#include "engine/ui/Graphic.h"

namespace grainfall {

/// Draws the UI-form skeleton (engine::SkeletonGraphic) of its node on the canvas, slot by slot in
/// draw order: regions as their baked looks, polygons in their colours. Rig units are canvas units
/// of the node. Not a raycast target unless asked: a skeleton on a button leaves the pointer to
/// the button's own image.
class UiSkeleton : public engine::Graphic {
 public:
  UiSkeleton() { SetRaycastTarget(false); }
  void Paint(engine::UiPainter& painter) const override;

 private:
  mutable std::vector<engine::SlotDrawable> slots_;
};

}  // namespace grainfall
