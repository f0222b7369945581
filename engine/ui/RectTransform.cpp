/*
 * Works out UI rectangles from anchors, pivot and size, and writes the resulting positions into
 * the nodes. Reads go through Refresh, which recomputes the kept parent, canvas and rect only when
 * their key is out of date. Setters that can change a rect go through Relayout, which drops the
 * kept rects below and places the children again. SyncLayout works both ways: it takes over a move
 * made on the node, then writes the layout's position back.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

RectTransform& RectTransform::Of(Node& node) {
  if (auto* rt = node.GetComponent<RectTransform>()) return *rt;
  return *node.AddComponent<RectTransform>();
}

void RectTransform::Awake() {
  GetNode().WatchMoves();
  SyncLayout();
}

RectTransform::LayoutKey RectTransform::CurrentKey() {
  return {layoutVersion_, Scene::ShapeVersion(), Screen::width, Screen::height};
}

RectTransform::LayoutKey RectTransform::KeptKey() {
  return {sharedVersion_, Scene::ShapeVersion(), Screen::width, Screen::height};
}

// Stops at a child without a RectTransform: rects below such a node have no parent rect and so do
// not depend on this one.
void RectTransform::ForgetKeptRects() const {
  keptFor_ = LayoutKey{};  // versions start at 1: never a current key
  for (auto& child : GetNode().Children())
    if (auto* rt = child->GetComponent<RectTransform>()) rt->ForgetKeptRects();
}

void RectTransform::Refresh() const {
  LayoutKey key = KeptKey();
  if (key == keptFor_) return;
  Node* parent = GetNode().GetParent();
  keptParent_ = parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
  const Canvas* canvas = GetNode().GetComponent<Canvas>();
  keptCanvas_ = canvas != nullptr && canvas->IsRootCanvas() ? canvas : nullptr;
  // Reads the parent and canvas kept just above, so it must follow them. It asks the parent for
  // its rect, which refreshes the ancestors in turn.
  keptRect_ = WorkOutRect();
  keptFor_ = key;
}

RectTransform* RectTransform::ParentRect() const {
  Refresh();
  return keptParent_;
}

const Canvas* RectTransform::DrivingCanvas() const {
  Refresh();
  return keptCanvas_;
}

UiRect RectTransform::rect() const {
  Refresh();
  return keptRect_;
}

UiRect RectTransform::WorkOutRect() const {
  if (const Canvas* canvas = keptCanvas_) {
    Vec2 size = canvas->Size();
    return {size * -0.5f, size};
  }
  RectTransform* parent = keptParent_;
  Vec2 parentSize = parent != nullptr ? parent->rect().size : Vec2{};
  // With a parent 1080 wide, anchors 0 to 1 and sizeDelta -40 the width is 1040, and a pivot of
  // 0.5 puts the left edge at -520. Without a parent rect the size is sizeDelta alone.
  Vec2 size = Mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
  return {-Mul(pivot_, size), size};
}

Vec2 RectTransform::AnchorReference() const {
  RectTransform* parent = ParentRect();
  if (parent == nullptr) return {};
  UiRect parentRect = parent->rect();
  // For a parent spanning -540 to 540, anchors 0 and 0.5 with pivot 0.5 give t = 0.25 and a
  // reference of -270.
  Vec2 t{Lerp(anchorMin_.x, anchorMax_.x, pivot_.x), Lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
  return parentRect.min + Mul(parentRect.size, t);
}

void RectTransform::SyncLayout() const {
  if (const Canvas* canvas = DrivingCanvas()) {
    canvas->ApplyScreenPose();
    return;
  }
  Node& node = GetNode();
  Vec3 local = node.localPosition();
  // A move by hand is measured from the reference of the last write, since it was made against
  // that layout. If the node went to 30 with an old reference of 0 and the reference is now 5,
  // anchoredPosition becomes 30 and the node lands at 35.
  Vec2 reference = AnchorReference();
  // Someone moved the node through its transform: that move sets anchoredPosition. Before the
  // first layout a node still at the origin simply has not been placed yet.
  if (written_ ? local.xy() != lastLocal_ : local.xy() != Vec2{})
    anchoredPosition_ = local.xy() - (written_ ? lastReference_ : reference);
  Vec2 target = reference + anchoredPosition_;
  node.SetLocalPosition({target, local.z});
  lastLocal_ = target;
  lastReference_ = reference;
  written_ = true;
}

void RectTransform::SyncChain() const {
  std::vector<const RectTransform*> chain;
  // Starts with this rect, so the chain is never empty and back() below is valid.
  for (const RectTransform* rt = this; rt != nullptr; rt = rt->ParentRect()) chain.push_back(rt);
  // The canvas (or an outer non-UI parent) is reached through the node transform itself.
  if (Node* top = chain.back()->GetNode().GetParent())
    if (const Canvas* canvas = top->GetComponentInParent<Canvas>()) canvas->ApplyScreenPose();
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->SyncLayout();
}

void RectTransform::SyncChildren() const {
  for (auto& child : GetNode().Children())
    if (auto* rt = child->GetComponent<RectTransform>()) {
      rt->SyncLayout();
      rt->SyncChildren();
    }
}

Vec2 RectTransform::anchoredPosition() const {
  SyncLayout();
  return anchoredPosition_;
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }

Vec2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(sizeDelta_, Vec2{1, 1} - pivot_); }

void RectTransform::SetAnchorMin(Vec2 v) {
  Relayout([&] { anchorMin_ = v; });
}

void RectTransform::SetAnchorMax(Vec2 v) {
  Relayout([&] { anchorMax_ = v; });
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  Relayout([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}

void RectTransform::SetPivot(Vec2 v) {
  Relayout([&] { pivot_ = v; });
}

void RectTransform::SetSizeDelta(Vec2 v) {
  Relayout([&] { sizeDelta_ = v; });
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
  // Takes in a pending move of the node first; otherwise the second sync would see that move and
  // overwrite v with it.
  SyncLayout();
  anchoredPosition_ = v;
  SyncLayout();
}

// Moves the lower-left corner and keeps the upper-right one. With size 100, pivot 0.5 and position
// 0, setting -30 gives a shift of 20, size 80 and position 10, so the edges are -30 and 50.
void RectTransform::SetOffsetMin(Vec2 v) {
  Relayout([&] {
    Vec2 shift = v - (anchoredPosition_ - Mul(sizeDelta_, pivot_));
    sizeDelta_ -= shift;
    anchoredPosition_ += Mul(shift, Vec2{1, 1} - pivot_);
  });
}

// The mirror case: the lower-left corner stays, so the position moves by the pivot's share of the
// shift.
void RectTransform::SetOffsetMax(Vec2 v) {
  Relayout([&] {
    Vec2 shift = v - (anchoredPosition_ + Mul(sizeDelta_, Vec2{1, 1} - pivot_));
    sizeDelta_ += shift;
    anchoredPosition_ += Mul(shift, pivot_);
  });
}

// For a parent 1080 wide with anchors 0 to 1, a width of 600 stores a sizeDelta of -480.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  RectTransform* parent = ParentRect();
  Vec2 parentSize = parent != nullptr ? parent->rect().size : Vec2{};
  Relayout([&] {
    if (axis == Axis::Horizontal)
      sizeDelta_.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    else
      sizeDelta_.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
  });
}

Affine2 RectTransform::LocalToScreen() const {
  if (painting_ == 0) SyncChain();
  return GetNode().WorldMatrix();
}

void RectTransform::GetWorldCorners(Vec2 (&corners)[4]) const {
  Affine2 m = LocalToScreen();
  UiRect r = rect();
  corners[0] = m.Apply(r.min);
  corners[1] = m.Apply({r.min.x, r.Max().y});
  corners[2] = m.Apply(r.Max());
  corners[3] = m.Apply({r.Max().x, r.min.y});
}

UiRect RectTransform::GetScreenRect() const {
  Vec2 corners[4];
  GetWorldCorners(corners);
  return UiRect::Bounds(corners);
}

UiRect RectTransform::GetCanvasRect() const {
  UiRect screen = GetScreenRect();
  const Canvas* canvas = GetNode().GetComponentInParent<Canvas>();
  // A nested canvas does not set the scale, so the search climbs to the outermost one. Without a
  // canvas the result stays in pixels.
  while (canvas != nullptr && !canvas->IsRootCanvas())
    canvas = canvas->GetNode().GetParent()->GetComponentInParent<Canvas>();
  float s = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
  return {screen.min / s, screen.size / s};
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
  // Taking the point into local space, rather than the rect to the screen, keeps the test exact
  // for a rotated node.
  Vec2 local = LocalToScreen().Inverse().Apply(screenPoint);
  return rect().Contains(local);
}

}  // namespace engine
