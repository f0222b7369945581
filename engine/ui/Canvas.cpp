#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"

namespace engine {

namespace {

/// Which graphics the canvases draw, in order, and under which masks: kept while the scene's
/// shape, the components' enabled flags and the canvases' settings stay as they were. The clip
/// rects themselves follow the layout, so they are worked out at each use.
struct DrawPlan {
  struct Item {
    Graphic* graphic;
    int clip;  ///< index in clips, -1 for none
  };
  struct Clip {
    const RectMask* mask;
    int outer;  ///< the clip it lies in, -1 for none
  };
  std::vector<Item> items;
  std::vector<Clip> clips;
  uint64_t shape = 0;
  uint64_t enabledChanges = 0;
  uint64_t layout = 0;
};

void PlanNode(const Node& node, int clip, DrawPlan& plan) {
  if (!node.IsActiveSelf()) return;
  for (auto& c : node.Components()) {
    if (auto* mask = ComponentType::Cast<RectMask>(c.get()); mask != nullptr && mask->IsActiveAndEnabled()) {
      plan.clips.push_back({mask, clip});
      clip = static_cast<int>(plan.clips.size()) - 1;
    }
  }
  for (auto& c : node.Components())
    if (auto* g = ComponentType::Cast<Graphic>(c.get()); g != nullptr && g->IsActiveAndEnabled() && !g->IsDestroyPending())
      plan.items.push_back({g, clip});
  for (auto& child : node.Children()) PlanNode(*child, clip, plan);
}

const DrawPlan& CurrentDrawPlan() {
  static DrawPlan plan;
  const uint64_t layout = RectTransform::CurrentKey().layout;
  if (plan.shape == Scene::ShapeVersion() && plan.enabledChanges == Component::EnabledChanges() &&
      plan.layout == layout)
    return plan;
  plan.items.clear();
  plan.clips.clear();
  for (Canvas* canvas : Canvas::ActiveRootCanvases()) PlanNode(canvas->GetNode(), -1, plan);
  plan.shape = Scene::ShapeVersion();
  plan.enabledChanges = Component::EnabledChanges();
  plan.layout = layout;
  return plan;
}

/// What layouts read beyond their own fields, and the moves of laid-out nodes.
struct LayoutState {
  RectTransform::LayoutKey key;
  uint64_t moves = 0;
  bool operator==(const LayoutState&) const = default;
};

LayoutState CurrentLayoutState() { return {RectTransform::CurrentKey(), Node::WatchedMoves()}; }

void SyncNode(const Node& node) {
  if (auto* rt = node.GetComponent<RectTransform>()) rt->SyncLayout();
  for (auto& child : node.Children())
    if (child->IsActiveSelf()) SyncNode(*child);
}

}  // namespace

void Canvas::Awake() {
  if (GetNode().GetComponent<RectTransform>() == nullptr) GetNode().AddComponent<RectTransform>();
  UiEventSystem::Install();
  ApplyScreenPose();
}

void Canvas::SetReferenceResolution(Vec2 r) {
  referenceResolution_ = r;
  RectTransform::LayoutChanged();
}

void Canvas::SetSortingOrder(int order) {
  sortingOrder_ = order;
  RectTransform::LayoutChanged();  // the drawing order of canvases changes
}

void Canvas::SetMatchWidthOrHeight(float match) {
  match_ = Clamp01(match);
  RectTransform::LayoutChanged();
}

// Which canvases are drawn and laid out changes with their enabled flag.
void Canvas::OnEnable() { RectTransform::LayoutChanged(); }

void Canvas::OnDisable() { RectTransform::LayoutChanged(); }

float Canvas::ScaleFactorFor(Vec2 screen, Vec2 reference, float match) {
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  float logWidth = std::log2(screen.x / reference.x);
  float logHeight = std::log2(screen.y / reference.y);
  return std::exp2(Lerp(logWidth, logHeight, Clamp01(match)));
}

float Canvas::ScaleFactor() const {
  return ScaleFactorFor({static_cast<float>(Screen::width), static_cast<float>(Screen::height)}, referenceResolution_,
                        match_);
}

Vec2 Canvas::Size() const {
  float s = ScaleFactor();
  return {static_cast<float>(Screen::width) / s, static_cast<float>(Screen::height) / s};
}

void Canvas::ApplyScreenPose() const {
  if (!IsRootCanvas()) return;
  Node& node = GetNode();
  float s = ScaleFactor();
  node.SetLocalPosition({Screen::width * 0.5f, Screen::height * 0.5f, node.localPosition().z});
  node.SetLocalRotation(0);
  node.SetLocalScale({s, s, 1});
}

bool Canvas::IsRootCanvas() const {
  for (const Node* n = GetNode().GetParent(); n != nullptr; n = n->GetParent())
    if (n->GetComponent<Canvas>() != nullptr) return false;
  return true;
}

std::vector<Canvas*> Canvas::ActiveRootCanvases() {
  std::vector<Canvas*> canvases;
  for (Canvas* c : Engine::Get().ActiveComponents<Canvas>())
    if (c->IsActiveAndEnabled() && !c->IsDestroyPending() && c->IsRootCanvas()) canvases.push_back(c);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder_ < b->sortingOrder_; });
  return canvases;
}

std::vector<UiDrawItem> Canvas::CollectDrawOrder() {
  const DrawPlan& plan = CurrentDrawPlan();
  // Masks in the order the scene meets them, each inside the ones above it.
  std::vector<UiRect> clips;
  clips.reserve(plan.clips.size());
  for (const DrawPlan::Clip& clip : plan.clips) {
    UiRect own = clip.mask->ScreenClip();
    clips.push_back(clip.outer >= 0 ? UiRect::Intersect(clips[static_cast<size_t>(clip.outer)], own) : own);
  }
  std::vector<UiDrawItem> items;
  items.reserve(plan.items.size());
  for (const DrawPlan::Item& item : plan.items) {
    std::optional<UiRect> clip;
    if (item.clip >= 0) clip = clips[static_cast<size_t>(item.clip)];
    items.push_back({item.graphic, clip});
  }
  return items;
}

void Canvas::SyncAllLayouts() {
  // Laying out again what nothing has touched since would write every node where it already is.
  static LayoutState synced;
  if (CurrentLayoutState() == synced) return;
  for (Canvas* canvas : ActiveRootCanvases()) {
    canvas->ApplyScreenPose();
    SyncNode(canvas->GetNode());
  }
  synced = CurrentLayoutState();
}

}  // namespace engine
