/*
 * Paints the SkeletonAnimation of its own node: collects the slots, builds a mesh for each visible
 * one in local space and moves it to the screen before drawing. The slot list and mesh are scratch
 * members reused by each Paint, so nothing in them counts as state.
 */
#include "play/ui/SkeletonGraphicView.h"

#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Node.h"
#include "engine/ui/UiPainter.h"

namespace grainfall {

using engine::UiVertex;
using engine::Vec2;

void SkeletonGraphicView::Paint(engine::UiPainter& painter) const {
  const auto* skeleton = GetNode().GetComponent<engine::SkeletonAnimation>();
  if (skeleton == nullptr || !skeleton->IsActiveAndEnabled()) return;
  skeleton->CollectDrawables(slots_);
  const engine::Color tint = DrawColor();
  for (const engine::SlotDrawable& slot : slots_) {
    const engine::Color color = slot.color * tint;
    if (color.a <= 0) continue;
    // The mesh is shared by all slots, and the size below reads vertices 0, 1 and 3 as this slot's
    // corners.
    mesh_.Clear();
    if (slot.type == engine::Attachment::Type::Region) {
      // Corners come bottom-left, bottom-right, top-right, top-left; v runs up.
      const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      std::vector<UiVertex> quad;
      for (size_t i = 0; i < 4; ++i) quad.push_back({slot.corners[i], uvs[i], color});
      mesh_.AddConvexPolygon(quad);
      ToScreen(mesh_);
      // Measured after ToScreen, so the lengths need no further scaling.
      const Vec2 pixels{(mesh_.vertices[1].position - mesh_.vertices[0].position).Length(),
                        (mesh_.vertices[3].position - mesh_.vertices[0].position).Length()};
      painter.DrawLook(mesh_, std::string(slot.look), pixels);
      continue;
    }
    std::vector<UiVertex> polygon;
    for (Vec2 p : slot.points) polygon.push_back({p, {0, 0}, color});
    mesh_.AddConvexPolygon(polygon);
    ToScreen(mesh_);
    painter.DrawLook(mesh_, "", {});
  }
}

}  // namespace grainfall
