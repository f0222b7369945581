/*
 * Feeds pointer and back-key input to the UI and draws its canvases. AfterFixedSteps syncs the
 * layouts first, so that hit tests use current positions. Drawing comes from the renderer's screen
 * pass once one is connected, or else from the Render hook. Hit testing and drawing walk the same
 * draw order in opposite directions, so what is drawn last is hit first. The pressed and hovered
 * handlers carry a gesture from frame to frame.
 */
#include "engine/ui/UiEventSystem.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dialog.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/NullUiPainter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RenderUiPainter.h"
#include "engine/ui/Toast.h"

namespace engine {

// A NullUiPainter fills in until another is set, so painter_ can be used without a null check.
UiEventSystem::UiEventSystem() : painter_(std::make_unique<NullUiPainter>()) {}
UiEventSystem::~UiEventSystem() = default;

UiEventSystem& UiEventSystem::Install() {
  Engine& engine = Engine::Get();
  UiEventSystem* system = engine.GetSystem<UiEventSystem>();
  if (system == nullptr) {
    auto made = std::make_unique<UiEventSystem>();
    system = made.get();
    engine.AddSystem(std::move(made));
    engine.AddSnapshotProvider("dialog", [] { return Dialog::Snapshot(); });
    engine.AddSnapshotProvider("toast", [] { return Toast::Snapshot(); });
  }
  // Done on every call, so a RenderSystem added after the UI system is picked up by a later
  // Install.
  if (auto* renderer = engine.GetSystem<RenderSystem>()) system->ConnectRenderer(*renderer);
  return *system;
}

void UiEventSystem::ConnectRenderer(RenderSystem& renderer) {
  // A second pass on the same renderer would draw the UI twice per frame.
  if (connected_ == &renderer) return;
  connected_ = &renderer;
  SetPainter(std::make_unique<RenderUiPainter>(renderer.Device(), renderer.Looks(), renderer.Text()));
  drawnByRenderer_ = true;
  // Looked up at each frame: the pass must not outlive this system.
  renderer.AddScreenPass(kScreenPassOrder, [](RenderDevice&) {
    if (auto* ui = Engine::Get().GetSystem<UiEventSystem>()) ui->Draw();
  });
}

void UiEventSystem::SetPainter(std::unique_ptr<UiPainter> painter) {
  painter_ = painter ? std::move(painter) : std::make_unique<NullUiPainter>();
}

Graphic* UiEventSystem::RaycastTopmost(Vec2 screenPoint) {
  std::vector<UiDrawItem> items = Canvas::CollectDrawOrder();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!it->graphic->raycastTarget()) continue;
    // A graphic clipped away at this point does not block what lies beneath it.
    if (it->clip && !it->clip->Contains(screenPoint)) continue;
    if (it->graphic->HitTest(screenPoint)) return it->graphic;
  }
  return nullptr;
}

Component* UiEventSystem::HandlerAt(Vec2 screenPoint) { return HandlerFor(RaycastTopmost(screenPoint)); }

Component* UiEventSystem::HandlerFor(Graphic* hit) {
  // Climbs from the hit node, so a press on a label inside a button reaches the button. Handlers
  // that are inactive or being destroyed are passed over and the climb goes on.
  for (Node* n = hit != nullptr ? &hit->GetNode() : nullptr; n != nullptr; n = n->GetParent())
    for (auto& c : n->Components())
      if (ComponentType::Cast<PointerHandler>(c.get()) != nullptr && c->IsActiveAndEnabled() && !c->IsDestroyPending())
        return c.get();
  return nullptr;
}

bool UiEventSystem::IsPointerOverUi() {
  auto* system = Engine::Get().GetSystem<UiEventSystem>();
  return system != nullptr && system->overUi_;
}

bool UiEventSystem::GetBackKeyDown() {
  auto* system = Engine::Get().GetSystem<UiEventSystem>();
  // Storing the frame number rather than a flag lets the mark lapse by itself on the next frame.
  bool taken = system != nullptr && system->backKeyTakenFrame_ == Time::frameCount;
  return Input::GetKeyDown(Key::Escape) && !taken;
}

void UiEventSystem::AfterFixedSteps() {
  Canvas::SyncAllLayouts();
  TakeBackKey();
  RoutePointer();
}

void UiEventSystem::AddBackKeyTaker(Component& owner, std::function<bool()> takes) {
  // Takers whose owner is gone are dropped whenever one is added, which keeps the static list from
  // piling up dead entries.
  std::erase_if(backKeyTakers_, [](const BackKeyTaker& t) { return !t.owner; });
  backKeyTakers_.push_back({Ref<Component>(&owner), std::move(takes)});
}

void UiEventSystem::TakeBackKey() {
  if (!Input::GetKeyDown(Key::Escape)) return;
  // Copied: a taker may add another while it answers.
  const std::vector<BackKeyTaker> takers = backKeyTakers_;
  for (const BackKeyTaker& taker : takers) {
    Component* owner = taker.owner.Get();
    // Takers are asked in the order they were added, and the first to answer true also keeps the
    // dialog from being dismissed.
    if (owner == nullptr || !owner->IsActiveAndEnabled() || !taker.takes()) continue;
    backKeyTakenFrame_ = Time::frameCount;
    return;
  }
  if (Dialog* dialog = Dialog::Current()) {
    // Marked before Dismiss, so code that runs inside it already sees the key as taken.
    backKeyTakenFrame_ = Time::frameCount;
    dialog->Dismiss();
  }
}

void UiEventSystem::Send(const Ref<Component>& target, void (PointerHandler::*event)(const PointerEvent&)) {
  // The target may have gone or been disabled since it was stored, even by a handler run moments
  // ago, so it is checked at each send.
  Component* c = target.Get();
  if (c == nullptr || !c->IsActiveAndEnabled()) return;
  if (auto* handler = ComponentType::Cast<PointerHandler>(c))
    (handler->*event)(PointerEvent{Input::PointerPosition(), pressPosition_});
}

void UiEventSystem::RoutePointer() {
  Vec2 position = Input::PointerPosition();
  bool down = Input::GetPointerDown(), up = Input::GetPointerUp(), held = Input::GetPointer();
  // Without a press there is no hover: a mouse merely resting on a graphic does not count as over
  // the UI.
  if (!down && !up && !held) {
    overUi_ = false;
    return;
  }
  Graphic* hit = RaycastTopmost(position);
  // A raycast target counts even when nothing handles its events, so a plain panel also shields
  // the world behind it.
  overUi_ = hit != nullptr;
  Ref<Component> under(HandlerFor(hit));
  if (down) {
    pressPosition_ = position;
    pressed_ = under;
    hovered_ = under;
    Send(pressed_, &PointerHandler::OnPointerDown);
  } else if (!(hovered_ == under)) {
    // The held pointer slid off what it was on.
    Ref<Component> left = hovered_;
    hovered_ = under;
    Send(left, &PointerHandler::OnPointerExit);
  }
  if (!up) return;
  // Copied and reset before the handlers run, so whatever they do, the gesture is already over in
  // the members.
  Ref<Component> pressed = pressed_, hovered = hovered_;
  pressed_.Reset();
  hovered_.Reset();
  Send(pressed, &PointerHandler::OnPointerUp);
  // Pressing on one handler and releasing over another gives the first an up but no click; sliding
  // off and back still clicks. A tap that goes down and up within one frame gets both events and
  // its click in this call.
  if (pressed && pressed == under) Send(pressed, &PointerHandler::OnPointerClick);
  Send(hovered, &PointerHandler::OnPointerExit);
}

void UiEventSystem::Render() {
  if (!drawnByRenderer_) Draw();
}

void UiEventSystem::Draw() {
  // Nodes may have moved since AfterFixedSteps, so layouts are synced again before painting.
  Canvas::SyncAllLayouts();
  RectTransform::PaintScope laidOut;
  std::optional<UiRect> clip;
  // Drops any earlier clip, so the local variable and the painter start in agreement.
  painter_->SetClip(clip);
  for (const UiDrawItem& item : Canvas::CollectDrawOrder()) {
    if (item.clip != clip) {
      clip = item.clip;
      painter_->SetClip(clip);
    }
    item.graphic->Paint(*painter_);
  }
  // Leaves no clip behind for whatever draws next.
  if (clip) painter_->SetClip(std::nullopt);
}

void UiEventSystem::OnSceneUnloaded() {
  // A gesture does not outlive its scene: a release after the unload clicks nothing.
  pressed_.Reset();
  hovered_.Reset();
  overUi_ = false;
}

}  // namespace engine
