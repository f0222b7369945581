/*
 * Drives the skins list: it poses the birds from SkinManager's state, scrolls them, and turns taps
 * into wearing, buying or watching a video. Each frame feeds the pointer and wheel to the scroller
 * and moves the list to the position it answers. A newly won skin is first unlocked and worn in
 * SkinManager, and only then does NewSkinCoroutine present it, reading the worn skin's name. That
 * show may end by itself or be cut short by EndShow, and both ways pose the birds again so the
 * list matches the new state.
 */
#include "screens/Skins.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "art/screens/MenuPictures.h"
#include "art/screens/ScreenLooks.h"
#include "core/MainManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "play/flow/Gameplay.h"
#include "play/looks/Looks.h"
#include "screens/OnlinePort.h"
#include "play/ui/RigView.h"
#include "screens/SkinManager.h"
#include "services/SDKManager.h"

namespace grainfall {

using engine::Node;
using engine::Ref;
using engine::Vec2;

namespace {

constexpr float kShowMoveSeconds = 0.166f;
constexpr float kPageTurnSeconds = 0.5f;
// WriteSnapshot recognises the worn bird by this scale, so it must differ from kOtherScale.
constexpr float kWornScale = 0.7f;
constexpr float kOtherScale = 0.6f;

void Show(const Ref<Node>& node, bool shown) {
  if (Node* n = node.Get()) n->SetActive(shown);
}
bool Shown(const Ref<Node>& node) { return node && node->IsActiveSelf(); }

/// The worn bird dances; the others show themselves off; armed birds hold their weapon's idle.
std::string MenuPose(WeaponType weapon, bool worn) {
  switch (weapon) {
    case WT_Rifle: return "idle_ak47";
    case WT_Pistol: return "idle_glock";
    case WT_ShotGun: return "idle_shotgun";
    case WT_Knife: return "idle_knife";
    case WT_Beak: break;
  }
  return worn ? "dance2" : "shop";
}

RigView* BirdView(const Ref<Node>& holder) {
  Node* n = holder.Get();
  if (n == nullptr) return nullptr;
  return n->GetComponentInChildren<RigView>(true);
}

std::string StillBird(const std::string& skin) { return ScreenLooks::Bird(skin); }

// The walk starts at the node itself, so root counts as inside root. A null node is inside
// nothing.
bool IsInside(const Node* node, const Node& root) {
  for (; node != nullptr; node = node->GetParent())
    if (node == &root) return true;
  return false;
}

}  // namespace

// Position i in each of the three lists stands for skin number i, so the nodes must be passed in
// catalogue order.
Skins::Skins(const Parts& p, const Settings& s)
    : skinHolder(p.skinHolder), newSkinScreen(p.newSkinScreen), newSkinCard(p.newSkinCard),
      newSkinSkeleton(p.newSkinSkeleton), transition(p.transition), rays(p.rays), settings(s) {
  for (Node* n : p.birdHolders) birdHolders.emplace_back(n);
  for (Node* n : p.priceHolders) priceHolders.emplace_back(n);
  for (Node* n : p.yellowBacks) yellowBacks.emplace_back(n);
}

void Skins::OnShown() {
  PoseBirds();
  // The limits are measured on every show, from the list and window sizes as they are at that
  // moment.
  scroller.SetLimits(settings.minScrollVideo, MaxScroll());
  scroller.Reset();
  if (Node* holder = skinHolder.Get()) engine::RectTransform::Of(*holder).SetAnchoredPosition({0, scroller.Position()});
}

// A list 5000 high in a window of 1200 may scroll to 3800; in a window of 2000 the difference is
// 3000, so the default setting of 3200 wins. If either rectangle is missing, the setting is used
// alone.
float Skins::MaxScroll() const {
  const Node* holder = skinHolder.Get();
  const auto* list = holder != nullptr ? holder->GetComponent<engine::RectTransform>() : nullptr;
  const auto* window = holder != nullptr && holder->GetParent() != nullptr
                           ? holder->GetParent()->GetComponent<engine::RectTransform>()
                           : nullptr;
  if (list == nullptr || window == nullptr) return settings.maxScroll;
  // Far enough that the list's end reaches the bottom of its window.
  return std::max(settings.maxScroll, list->rect().size.y - window->rect().size.y);
}

// Runs after the worn skin or the ownership has changed. The loop follows birdHolders, yet
// ShowOwnership uses the same index in priceHolders and yellowBacks, so those two must be at least
// as long.
void Skins::PoseBirds() {
  const SkinManager* skins = SkinManager::GetInstance();
  if (skins == nullptr) return;
  for (int i = 0; i < static_cast<int>(birdHolders.size()); ++i) {
    PoseBird(i, i == skins->GetCurrentSkin());
    ShowOwnership(i);
  }
}

// The worn bird is drawn larger and 30 units higher than the rest. Scale and position are written
// in both cases, so a bird that is no longer worn drops back to its plain place.
void Skins::PoseBird(int i, bool worn) {
  const SkinManager* skins = SkinManager::GetInstance();
  RigView* view = BirdView(birdHolders[static_cast<size_t>(i)]);
  if (skins == nullptr || view == nullptr) return;
  const std::string& skin = skins->GetAnimationName(i);
  view->Reinitialise();
  view->SetSkin(skin);
  view->SetStillLook(StillBird(skin));
  view->SetAnimation(0, MenuPose(skins->GetWeaponType(i), worn), true);
  Node& bird = view->GetNode();
  const float scale = worn ? kWornScale : kOtherScale;
  bird.SetLocalScale({scale, scale, 1});
  engine::RectTransform::Of(bird).SetAnchoredPosition(worn ? Vec2{0, 30} : Vec2{0, 0});
}

void Skins::ShowOwnership(int i) {
  const SkinManager* skins = SkinManager::GetInstance();
  RigView* view = BirdView(birdHolders[static_cast<size_t>(i)]);
  if (skins == nullptr) return;
  const bool owned = skins->IsSkinUnlocked(i);
  if (view != nullptr) view->SetColor(owned ? engine::Color::White() : engine::Color::Black());
  Show(priceHolders[static_cast<size_t>(i)], !owned);
  Show(yellowBacks[static_cast<size_t>(i)], !owned);
  // The one tag serves two meanings: videos still to watch for a video skin, coins for the others.
  // An owned skin's tag is hidden, so its text is left alone.
  if (!owned) SetTag(i, SkinManager::IsVideoSkin(i) ? skins->GetVideosLeftForVideoSkin(i) : skins->GetSkinPrice(i));
}

void Skins::SetTag(int i, int value) {
  Node* tag = priceHolders[static_cast<size_t>(i)].Get();
  if (tag == nullptr) return;
  if (auto* text = tag->GetComponentInChildren<engine::Text>(true)) text->SetText(std::to_string(value));
}

// The walk goes on to the root without stopping, so with nested canvases the outermost one's scale
// counts. At a scale of 2, a pointer at x 600 becomes 300, the unit the list is moved in.
Vec2 Skins::PointerInCanvasUnits() const {
  float scale = 1;
  for (const Node* n = &GetNode(); n != nullptr; n = n->GetParent())
    if (const auto* canvas = n->GetComponent<engine::Canvas>()) scale = canvas->ScaleFactor();
  return engine::Input::PointerPosition() / scale;
}

// The topmost graphic under the pointer must belong to this screen, so anything lying over it from
// elsewhere keeps the list from scrolling. The open new-bird card blocks it too.
bool Skins::PointerOnScreen() const {
  const engine::Graphic* hit = engine::UiEventSystem::RaycastTopmost(engine::Input::PointerPosition());
  return hit != nullptr && IsInside(&hit->GetNode(), GetNode()) && !Shown(newSkinScreen);
}

void Skins::OnPointerDown() { scroller.OnPointerDown(PointerInCanvasUnits()); }
void Skins::OnPointerUp() { scroller.OnPointerUp(); }

void Skins::OnFrame() {
  if (engine::Input::GetPointerDown() && PointerOnScreen()) OnPointerDown();
  // A release is taken wherever the pointer is, as long as the press began here. Testing the place
  // again would leave the scroller held after a drag that ends off the list.
  if (engine::Input::GetPointerUp() && scroller.IsPointerDown()) OnPointerUp();
  const float wheel = PointerOnScreen() ? engine::Input::WheelDelta() : 0.0f;
  const float y = scroller.Step(engine::Time::deltaTime, PointerInCanvasUnits(), wheel);
  if (Node* holder = skinHolder.Get()) engine::RectTransform::Of(*holder).SetAnchoredPosition({0, y});
  if (!engine::UiEventSystem::GetBackKeyDown()) return;
  // The back key closes the new-bird card first; the screen stays for the new bird.
  if (IsShowRunning()) {
    EndShow();
  } else {
    CloseSkins();
  }
}

// The routine is stopped first so that it cannot go on moving the card or page afterwards. Posing
// the birds makes up for the step the routine may not have reached.
void Skins::EndShow() {
  StopRoutine(show);
  PoseBirds();
  Show(newSkinScreen, false);
  Show(transition, false);
}

void Skins::Sound(const char* name) { Looks::Sound(GetNode(), name); }

// Ownership is tested first, so an owned video skin is simply worn. A skin that is neither owned,
// nor a video skin, nor affordable falls through all the branches, and the tap does nothing.
void Skins::OnSkinClicked(int n) {
  // A press in this very frame cannot have dragged yet: the flag belongs to the previous touch.
  if (scroller.IsPointerMoved() && !engine::Input::GetPointerDown()) return;
  SkinManager* skins = SkinManager::GetInstance();
  MainManager* main = MainManager::GetInstance();
  if (skins == nullptr || main == nullptr || n < 0 || n >= SkinManager::skinsCount) return;
  if (skins->IsSkinUnlocked(n)) {
    Sound("click");
    skins->SetCurrentSkin(n);
    // The chosen bird takes the worn bird's place and dance at once, while the screen fades out.
    PoseBirds();
    Sound("chosen");
    CloseSkins();
  } else if (SkinManager::IsVideoSkin(n)) {
    // The video's answer can come after this screen is gone, so the callback goes through a Ref
    // and does nothing when it is empty.
    Ref<Skins> self(this);
    video.Ask(SDKManager::VideoAsker(), [self, n] {
      if (Skins* screen = self.Get()) screen->VideoForVideoSkinWatched(n);
    });
  } else if (main->GetCoins() >= skins->GetSkinPrice(n)) {
    Sound("click");
    {
      engine::PrefsBatch purchase;  // the coins spent and the skin owned are saved together
      main->CoinsSpent(skins->GetSkinPrice(n));
      skins->UnlockSkin(n);
      skins->SetCurrentSkin(n);
    }
    // Must come after SetCurrentSkin, because the show takes its bird from the worn skin and uses
    // n only to find the starting place.
    show = StartRoutine(NewSkinCoroutine(n));
    OnlinePort::Get().BirdUnlockedAchievement();
  }
}

// Unless this was the last video needed, only the number on the tag changes. The last one makes
// SkinManager unlock the skin, which is then worn and shown just like a bought one.
void Skins::VideoForVideoSkinWatched(int n) {
  SkinManager* skins = SkinManager::GetInstance();
  if (skins == nullptr) return;
  skins->VideoWatchedForVideoSkin(n);
  if (skins->IsSkinUnlocked(n)) {
    skins->SetCurrentSkin(n);
    show = StartRoutine(NewSkinCoroutine(n));
    OnlinePort::Get().BirdUnlockedAchievement();
  } else {
    SetTag(n, skins->GetVideosLeftForVideoSkin(n));
  }
}

void Skins::VideoTapped() {
  Ref<Skins> self(this);
  video.Ask(SDKManager::VideoAsker(), [self] {
    if (Skins* screen = self.Get()) screen->VideoGiftCallback(true);
  });
}

void Skins::VideoGiftCallback(bool success) {
  if (!success) return;
  if (MainManager* main = MainManager::GetInstance()) main->CoinsEarned(10);
}

// A show still running is ended first, so the birds are posed and the card is hidden before
// Gameplay is asked to leave the screen.
void Skins::CloseSkins() {
  Sound("click");
  if (IsShowRunning()) EndShow();
  Show(transition, false);
  if (Gameplay* g = Gameplay::Instance()) g->CloseSkins();
}

bool Skins::IsShowRunning() const { return IsRoutineRunning(show); }

// Flies the card from the bird's place in the list to the middle of its screen, holds it there,
// then clears it away with a page turn. The nodes are looked up again after each wait because they
// may have gone in the meantime.
engine::Routine Skins::NewSkinCoroutine(int n) {
  const SkinManager* skins = SkinManager::GetInstance();
  const std::string skin = skins != nullptr ? skins->GetCurrentSkinName() : "default";
  Show(newSkinScreen, true);
  if (Node* card = newSkinCard.Get())
    if (auto* animator = card->GetComponent<engine::Animator>()) animator->Play("Base Layer.BirdAppear");
  if (Node* bird = newSkinSkeleton.Get()) {
    RigView& view = RigView::Of(*bird);
    view.Reinitialise();
    view.SetSkin(skin);
    view.SetStillLook(StillBird(skin));
    view.SetAnimation(0, "dance2", true);
    // Time scale 0 freezes the dance while the card flies; it is set back to 1 on arrival.
    view.SetTimeScale(0);
  }
  if (Node* rayNode = rays.Get()) RigView::Of(*rayNode).Reinitialise();
  const engine::Vec3 start = birdHolders[static_cast<size_t>(n)] ? birdHolders[static_cast<size_t>(n)]->GetPosition() : engine::Vec3{};
  const engine::Vec3 end = newSkinScreen ? newSkinScreen->GetPosition() : engine::Vec3{};
  if (Node* card = newSkinCard.Get()) card->SetPosition(start);
  co_await engine::NextFrame();

  float timer = 0;
  while (true) {
    // The clamp makes the last step land exactly on the end. With frames of 0.1 s the card is
    // about 60% of the way after the first, and the second is cut from 0.2 to 0.166, giving a
    // fraction of 1.
    timer = std::min(kShowMoveSeconds, timer + engine::Time::deltaTime);
    if (Node* card = newSkinCard.Get()) card->SetPosition(start + (end - start) * (timer / kShowMoveSeconds));
    if (timer >= kShowMoveSeconds) break;
    co_await engine::NextFrame();
  }
  if (Node* bird = newSkinSkeleton.Get()) RigView::Of(*bird).SetTimeScale(1);
  if (Node* rayNode = rays.Get()) RigView::Of(*rayNode).SetAnimation(0, "appear", false);
  Sound("magic");
  co_await engine::Seconds(3);
  // A finger still held after the three seconds keeps the card up until it is lifted.
  co_await engine::Until([] { return !engine::Input::GetPointer(); });

  PoseBirds();
  // The page is shown one frame before the card is hidden, so no frame shows neither of them.
  Show(transition, true);
  if (Node* page = transition.Get()) RigView::Of(*page).Reinitialise();
  co_await engine::NextFrame();
  Show(newSkinScreen, false);
  Sound("tear");
  // The page turns away over half a second (a rig plays its own page-turn in that time).
  for (float t = 0; t < kPageTurnSeconds; t += engine::Time::deltaTime) {
    if (Node* page = transition.Get()) {
      engine::RectTransform& rect = engine::RectTransform::Of(*page);
      // Halfway through, at t = 0.25, the page stands at y 1000 with a rotation of -6.
      rect.SetAnchoredPosition({0, 2000 * (t / kPageTurnSeconds)});
      page->SetLocalRotation(-12 * (t / kPageTurnSeconds));
    }
    co_await engine::NextFrame();
  }
  // Puts the page back straight and in place, ready for the next show.
  if (Node* page = transition.Get()) {
    engine::RectTransform::Of(*page).SetAnchoredPosition({0, 0});
    page->SetLocalRotation(0);
  }
  Show(transition, false);
}

// Adds to the same "skins" section that SkinManager writes. Each side sets only its own keys, so
// neither wipes out the other's, whichever runs first.
void Skins::WriteSnapshot(nlohmann::json& root) const {
  nlohmann::json& section = root["skins"];
  nlohmann::json& list = section["skins"];
  for (size_t i = 0; i < priceHolders.size(); ++i) {
    nlohmann::json& entry = list[i];
    std::string tag;
    // A hidden holder gives an empty tag, so an owned skin does not report an outdated price.
    if (const Node* holder = priceHolders[i].Get(); holder != nullptr && holder->IsActiveSelf())
      if (const auto* text = holder->GetComponentInChildren<engine::Text>(true)) tag = text->text();
    entry["tag"] = tag;
    const RigView* view = i < birdHolders.size() ? BirdView(birdHolders[i]) : nullptr;
    entry["pose"] = view != nullptr ? view->Animation() : "";
    entry["silhouette"] = view != nullptr && view->color() == engine::Color::Black();
    // The exact comparison works because PoseBird sets this very constant; easing the scale over
    // time would break it.
    entry["worn"] = view != nullptr && view->GetNode().localScale().x == kWornScale;
  }
  section["scroll"] = scroller.Position();
  section["newSkinShow"] = Shown(newSkinScreen);
  section["transition"] = Shown(transition);
}

}  // namespace grainfall
