/*
 * Turns the posed skeleton of its node into canvas meshes on every paint. The slots are collected
 * in rig units, tinted with the graphic's colour, converted by ToScreen and handed to the painter
 * in the order collected.
 */
#include "screens/UiSkeleton.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Node.h"
#include "engine/ui/UiPainter.h"

namespace grainfall {

void UiSkeleton::Paint(engine::UiPainter& painter) const {
  const auto* skeleton = GetNode().GetComponent<engine::SkeletonAnimation>();
  if (skeleton == nullptr) return;
  // slots_ is mutable so that this const method can reuse its storage between paints.
  skeleton->CollectDrawables(slots_);
  const engine::Vec2 ppu = PixelsPerUnit();
  const engine::Color tint = DrawColor();
  for (const engine::SlotDrawable& slot : slots_) {
    const engine::Color color = slot.color * tint;
    if (color.a <= 0) continue;
    engine::UiMesh mesh;
    if (slot.type == engine::Attachment::Type::Region) {
      const auto& c = slot.corners;
      mesh.AddConvexPolygon({{c[0], {0, 0}, color}, {c[1], {1, 0}, color}, {c[2], {1, 1}, color}, {c[3], {0, 1}, color}});
      // The look's size in pixels comes from two edges: a 50 unit edge at 2 pixels per unit gives
      // 100.
      const engine::Vec2 size{(c[1] - c[0]).Length() * ppu.x, (c[3] - c[0]).Length() * ppu.y};
      ToScreen(mesh);
      painter.DrawLook(mesh, std::string(slot.look), size);
    } else {
      std::vector<engine::UiVertex> points;
      for (engine::Vec2 p : slot.points) points.push_back({p, {0, 0}, color});
      mesh.AddConvexPolygon(points);
      ToScreen(mesh);
      // Polygons have no look, so only their vertex colours show.
      painter.DrawLook(mesh, "", {});
    }
  }
}

}  // namespace grainfall
