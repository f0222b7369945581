/*
 * Records what a figure is asked to play and passes each request on to the SkeletonGraphic that
 * Rig finds. The setters write the view's own fields first, so skin, looping and time scale can be
 * read back without a rig. Paint then draws nothing for a disabled rig, the still look when there
 * is no rig, or else one mesh for each visible slot. Look bindings live in mutable members, so
 * they last from one paint to the next.
 */
#include "play/ui/RigView.h"

#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Node.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/RectTransform.h"

namespace grainfall {

RigView& RigView::Of(engine::Node& node) {
  if (RigView* view = node.GetComponent<RigView>()) return *view;
  RigView* view = node.AddComponent<RigView>();
  view->SetRaycastTarget(false);
  return *view;
}

// Searched again on each call, so a rig attached or removed later is noticed. A rig on the node
// itself wins over one on the child.
engine::SkeletonGraphic* RigView::Rig() const {
  if (auto* own = GetNode().GetComponent<engine::SkeletonGraphic>()) return own;
  engine::Node* child = GetNode().FindChild(kRigChild);
  return child != nullptr ? child->GetComponent<engine::SkeletonGraphic>() : nullptr;
}

void RigView::Reinitialise() {
  tracks = {};
  timeScale = 1;
  if (engine::SkeletonGraphic* rig = Rig()) {
    rig->Reinitialise();
    rig->timeScale = 1;
    // The skin outlives the reset, unlike tracks and time scale, and must be set after the rig's
    // own reset.
    if (!skin.empty()) rig->GetSkeleton().SetSkin(skin);
  }
}

void RigView::SetSkin(const std::string& skinName) {
  skin = skinName;
  if (engine::SkeletonGraphic* rig = Rig()) rig->GetSkeleton().SetSkin(skinName);
}

void RigView::SetAnimation(int track, const std::string& animation, bool loop) {
  // Replaces the whole record, so a queued animation noted earlier is dropped with it. Index
  // limits the slot to 0 or 1.
  tracks[Index(track)] = Track{animation, loop, {}, false};
  if (engine::SkeletonGraphic* rig = Rig()) rig->GetAnimationState().SetAnimation(track, animation, loop);
}

void RigView::AddAnimation(int track, const std::string& animation, bool loop) {
  Track& t = tracks[Index(track)];
  t.queued = animation;
  t.queuedLoop = loop;
  if (engine::SkeletonGraphic* rig = Rig()) rig->GetAnimationState().AddAnimation(track, animation, loop, 0);
}

void RigView::SetTimeScale(float scale) {
  timeScale = scale;
  if (engine::SkeletonGraphic* rig = Rig()) rig->timeScale = scale;
}

void RigView::UpdateOnce() {
  // A step of zero seconds applies the pose without moving the animation on.
  if (engine::SkeletonGraphic* rig = Rig()) rig->Advance(0);
}

bool RigView::IsTrackComplete(int track) const {
  engine::SkeletonGraphic* rig = Rig();
  if (rig == nullptr) return true;
  const engine::TrackEntry* entry = rig->GetAnimationState().GetCurrent(track);
  return entry == nullptr || entry->IsComplete();
}

const std::string& RigView::Animation(int track) const {
  // The rig's current entry comes first, which is how a queued animation is reported once it has
  // started. The record answers without a rig or on an empty track.
  if (engine::SkeletonGraphic* rig = Rig())
    if (const engine::TrackEntry* entry = rig->GetAnimationState().GetCurrent(track)) return entry->AnimationName();
  return tracks[Index(track)].animation;
}

void RigView::PaintStill(engine::UiPainter& painter) const {
  if (stillLook.empty()) return;
  const engine::UiRect fitted = engine::UiImage::FitAspect(Rect().rect(), painter.LookSize(stillLook), Rect().pivot());
  engine::UiMesh mesh = engine::UiImage::BuildFillMesh(fitted, DrawColor(), {});
  const engine::Vec2 pixels = PixelsPerUnit();
  ToScreen(mesh);
  painter.DrawBoundLook(mesh, stillBinding_, stillLook, {fitted.size.x * pixels.x, fitted.size.y * pixels.y});
}

RigView::BoundLook& RigView::SlotLook(int slotIndex, std::string_view look) const {
  // A negative index shares slot 0. The list grows to fit: index 4 on an empty list makes five
  // entries. Growing can move the entries, so a returned reference holds only until the next call.
  const size_t index = slotIndex < 0 ? 0 : static_cast<size_t>(slotIndex);
  if (slotLooks_.size() <= index) slotLooks_.resize(index + 1);
  BoundLook& bound = slotLooks_[index];
  // A slot keeps its name until its attachment changes: no string is made per frame.
  if (bound.name != look) bound.name.assign(look);
  return bound;
}

void RigView::Paint(engine::UiPainter& painter) const {
  engine::SkeletonGraphic* rig = Rig();
  if (rig != nullptr && !rig->IsActiveAndEnabled()) return;  // a rig switched off hides the figure
  if (rig == nullptr) {
    PaintStill(painter);
    return;
  }
  // Slots are in the rig node's own space: the rect's, or a scaled child's.
  std::vector<engine::SlotDrawable> slots;
  rig->CollectDrawables(slots);
  const engine::Affine2 toScreen = engine::RectTransform::Of(rig->GetNode()).LocalToScreen();
  // The lengths of the transformed unit axes give pixels per rig unit even when the node is
  // rotated: an x axis of (3, 4) counts as 5.
  const engine::Vec2 pixels{engine::Vec2{toScreen.a, toScreen.b}.Length(), engine::Vec2{toScreen.c, toScreen.d}.Length()};
  auto place = [&](engine::UiMesh& mesh) {
    for (engine::UiVertex& v : mesh.vertices) v.position = toScreen.Apply(v.position);
  };
  for (const engine::SlotDrawable& slot : slots) {
    const engine::Color color = slot.color * DrawColor();
    if (color.a <= 0) continue;
    engine::UiMesh mesh;
    if (slot.type == engine::Attachment::Type::Region) {
      const auto& c = slot.corners;
      mesh.AddConvexPolygon({{c[0], {0, 0}, color}, {c[1], {1, 0}, color}, {c[2], {1, 1}, color}, {c[3], {0, 1}, color}});
      // Measured from the slot's own corners, which place leaves alone, so the pixel scale is
      // applied once: an edge of 2 units at 50 pixels per unit is 100 pixels.
      const engine::Vec2 size{(c[1] - c[0]).Length() * pixels.x, (c[3] - c[0]).Length() * pixels.y};
      place(mesh);
      BoundLook& look = SlotLook(slot.slotIndex, slot.look);
      painter.DrawBoundLook(mesh, look.binding, look.name, size);
    } else {
      std::vector<engine::UiVertex> points;
      for (engine::Vec2 p : slot.points) points.push_back({p, {0, 0}, color});
      mesh.AddConvexPolygon(points);
      place(mesh);
      painter.DrawLook(mesh, "", {});
    }
  }
}

}  // namespace grainfall
