#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"

namespace engine {

namespace {

void CollectNode(const Node& node, std::optional<UiRect> clip, std::vector<UiDrawItem>& out) {
  if (!node.IsActiveSelf()) return;
  for (auto& c : node.Components()) {
    if (auto* mask = ComponentType::Cast<RectMask>(c.get()); mask != nullptr && mask->IsActiveAndEnabled()) {
      UiRect own = mask->ScreenClip();
      clip = clip ? UiRect::Intersect(*clip, own) : own;
    }
  }
  for (auto& c : node.Components())
    if (auto* g = ComponentType::Cast<Graphic>(c.get()); g != nullptr && g->IsActiveAndEnabled() && !g->IsDestroyPending())
      out.push_back({g, clip});
  for (auto& child : node.Children()) CollectNode(*child, clip, out);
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
  std::vector<UiDrawItem> items;
  for (Canvas* canvas : ActiveRootCanvases()) CollectNode(canvas->GetNode(), std::nullopt, items);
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
