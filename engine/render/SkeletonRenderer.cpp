/*
 * Asks the SkeletonAnimation on the same node for its slots on each draw and submits them one by
 * one in the order received, skipping fully clear ones.
 */
#include "engine/render/SkeletonRenderer.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Node.h"

namespace engine {

void SkeletonRenderer::Draw(RenderContext& context) {
  const SkeletonAnimation* skeleton = GetNode().GetComponent<SkeletonAnimation>();
  if (!skeleton || skeleton->GetForm() != SkeletonAnimation::Form::World || !skeleton->IsActiveAndEnabled()) return;
  skeleton->CollectDrawables(slots_);
  const Affine2 world = GetNode().WorldMatrix();
  const float fringe = 1.0f / context.PixelsPerLocalUnit(world);
  // Only grows, so bindings outlast a frame with fewer slots. They are matched by position, which
  // is why skipped slots still use up an index.
  if (bindings_.size() < slots_.size()) bindings_.resize(slots_.size());
  for (size_t i = 0; i < slots_.size(); ++i) {
    const SlotDrawable& slot = slots_[i];
    if (slot.color.a <= 0) continue;
    if (slot.type == Attachment::Type::Region) {
      context.DrawLookQuad(bindings_[i], slot.look, slot.corners, world, slot.color, slot.blend);
      continue;
    }
    mesh_.Clear();
    mesh_.AddConvexPolygon(slot.points, slot.color, fringe);
    context.DrawLocalMesh(mesh_, world, nullptr, slot.blend);
  }
}

}  // namespace engine
