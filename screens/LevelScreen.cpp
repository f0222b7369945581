/*
 * Runs the scrolling level map: its icons, its block headers and the taps on them. The first
 * showing copies the icon template into the holders and records where the headers start; later
 * showings only reset the scroll. Each frame the pointer and wheel feed the scroller, its position
 * moves the map, and the headers are then placed, sized and used to hide icons beneath them, in
 * that order, since each step reads what the one before has set. A tap plays an unlocked level,
 * offers a video for the next one or is refused.
 */
#include "screens/LevelScreen.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "art/screens/ScreenLooks.h"
#include "play/flow/Gameplay.h"
#include "play/looks/Looks.h"
#include "screens/LevelIcon.h"
#include "services/SDKManager.h"

namespace grainfall {

using engine::Node;
using engine::Vec2;
using engine::Vec3;

namespace {

// The walk starts at the node itself, so the root counts as inside. A null node gives false.
bool IsInside(const Node* node, const Node& root) {
  for (; node != nullptr; node = node->GetParent())
    if (node == &root) return true;
  return false;
}

}  // namespace

LevelScreen::LevelScreen(const Parts& p, const Settings& s)
    : levelHolder(p.levelHolder), originalLevelIcon(p.originalLevelIcon), settings(s) {
  for (Node* holder : p.iconHolders) iconHolders.emplace_back(holder);
  for (Node* top : p.tops) tops.emplace_back(top);
  scroller.SetLimits(settings.minScroll, settings.maxScroll);
}

void LevelScreen::OnShown() {
  // The limit is worked out again at each showing because it depends on the window's height. It
  // has to be set before the reset and before the position is read.
  scroller.SetLimits(settings.minScroll, MaxScroll());
  scroller.Reset();
  if (Node* holder = levelHolder.Get()) engine::RectTransform::Of(*holder).SetAnchoredPosition({0, scroller.Position()});
  // Comes after the map is back at its start, because BuildIcons records the headers' places as it
  // finds them. PlaceHeaders needs those records, so it runs last.
  if (!built) BuildIcons();
  PlaceHeaders(scroller.Position());
}

float LevelScreen::MaxScroll() const {
  constexpr float kEndMargin = 30;  // between the last row and the bottom of the window
  const Node* holder = levelHolder.Get();
  const Node* last = iconHolders.empty() ? nullptr : iconHolders.back().Get();
  const auto* icon = last != nullptr ? last->GetComponent<engine::RectTransform>() : nullptr;
  const auto* window = holder != nullptr && holder->GetParent() != nullptr
                           ? holder->GetParent()->GetComponent<engine::RectTransform>()
                           : nullptr;
  // Without both rectangles nothing can be measured, and the configured limit stands.
  if (icon == nullptr || window == nullptr) return settings.maxScroll;
  // The icon hangs from the map's top edge, which the scroll puts that far above the window's top.
  const float iconBottom = icon->anchoredPosition().y - icon->rect().size.y * icon->pivot().y;
  // The configured limit is only a lower bound. With an icon bottom at -5050 and a window 1000
  // high, the map must scroll 30 - 1000 + 5050 = 4080 for the last row to clear the bottom edge by
  // 30.
  return std::max(settings.maxScroll, kEndMargin - window->rect().size.y - iconBottom);
}

void LevelScreen::BuildIcons() {
  built = true;
  blocksAmount = kBlocks;
  const Gameplay* gameplay = Gameplay::Instance();
  if (gameplay == nullptr || !originalLevelIcon) return;
  const int current = gameplay->GetLevelNumber();
  const int lastUnlocked = gameplay->GetLastLevelUnlocked();
  for (size_t i = 0; i < iconHolders.size(); ++i) {
    Node* holder = iconHolders[i].Get();
    if (holder == nullptr) continue;
    const int n = static_cast<int>(i);
    Node* copy = engine::Instantiate(originalLevelIcon, holder);
    copy->SetActive(true);
    // The copy is laid exactly on its holder; position, turn and scale carried over from the
    // template would shift it.
    copy->SetLocalPosition({0, 0, 0});
    copy->SetLocalRotation(0);
    copy->SetLocalScale({1, 1, 1});
    LevelIcon* icon = copy->GetComponent<LevelIcon>();
    if (icon == nullptr) continue;
    // With lastUnlocked = 4, level 5 gets the video look, and levels from 6 on are locked.
    icon->Init(n == current, n == lastUnlocked + 1, lastUnlocked + 1 < n, gameplay->GetLevelFruitType(n),
               gameplay->DoesLevelHasFog(n), n, gameplay->GetStarsOnLevel(n));
    icons.emplace_back(icon);
    engine::Ref<LevelScreen> self(this);
    if (auto* button = copy->GetComponent<engine::Button>())
      button->Bind("LevelScreen.Level" + std::to_string(n + 1), [self, n] {
        if (LevelScreen* screen = self.Get()) screen->OnLevelClicked(n);
      });
  }
  // This is where headers stick, taken from the first one while it is still in its starting place.
  // It is a world position, while the list below keeps local ones, so that a header can be put
  // back in its place relative to its parent.
  if (!tops.empty() && tops[0]) startTopPosition = tops[0]->GetPosition();
  startLocalPositions.clear();
  for (const auto& top : tops) startLocalPositions.push_back(top ? top->localPosition() : Vec3{});
  for (int k = 0; k < kBlocks && k < static_cast<int>(tops.size()); ++k) {
    Node* top = tops[static_cast<size_t>(k)].Get();
    if (top == nullptr) continue;
    if (Node* mark = top->FindChild("fruit"))
      if (auto* image = mark->GetComponent<engine::UiImage>())
        image->SetLook(ScreenLooks::FruitMark(static_cast<int>(gameplay->GetLevelFruitType(k * 20))));
    // Block k begins at level index k * 20, so block 1 keeps its normal colour once index 20 is
    // unlocked; at 19 it still gets the locked tint.
    if (lastUnlocked >= k * 20) continue;
    if (auto* graphic = top->GetComponent<engine::Graphic>()) graphic->SetColor(settings.colorTopLocked);
  }
}

// Takes the nearest canvas upwards from this node, or 1 when there is none, so dividing by the
// result changes nothing then.
float LevelScreen::CanvasScale() const {
  for (const Node* n = &GetNode(); n != nullptr; n = n->GetParent())
    if (const auto* canvas = n->GetComponent<engine::Canvas>()) return canvas->ScaleFactor();
  return 1;
}

Vec2 LevelScreen::PointerInCanvasUnits() const { return engine::Input::PointerPosition() / CanvasScale(); }

bool LevelScreen::PointerOnScreen() const {
  const engine::Graphic* hit = engine::UiEventSystem::RaycastTopmost(engine::Input::PointerPosition());
  // Only the topmost graphic counts. When something outside this screen covers the map, presses
  // and the wheel there do not move it.
  return hit != nullptr && IsInside(&hit->GetNode(), GetNode());
}

void LevelScreen::OnPointerDown() { scroller.OnPointerDown(PointerInCanvasUnits()); }

void LevelScreen::OnPointerUp() { scroller.OnPointerUp(); }

void LevelScreen::OnFrame() {
  if (engine::Input::GetPointerDown() && PointerOnScreen()) OnPointerDown();
  // The release is not tested for being on the screen: a drag that began here must end even if the
  // pointer has left, or the map would stay held.
  if (engine::Input::GetPointerUp() && scroller.IsPointerDown()) OnPointerUp();
  const float wheel = PointerOnScreen() ? engine::Input::WheelDelta() : 0.0f;
  const float y = scroller.Step(engine::Time::deltaTime, PointerInCanvasUnits(), wheel);
  if (Node* holder = levelHolder.Get()) engine::RectTransform::Of(*holder).SetAnchoredPosition({0, y});
  PlaceHeaders(y);
  if (engine::UiEventSystem::GetBackKeyDown()) CloseLevels();
}

void LevelScreen::PlaceHeaders(float y) {
  // The sizes differ until BuildIcons has recorded the headers' places; without them there is
  // nothing to put a header back to.
  if (startLocalPositions.size() != tops.size()) return;
  for (int k = 0; k < static_cast<int>(tops.size()); ++k) {
    Node* top = tops[static_cast<size_t>(k)].Get();
    if (top == nullptr) continue;
    const float b = static_cast<float>(k) * kBlockHeight;
    // For a header with b = 3000, a scroll between 2040 and 3250 pins it to the top, and below
    // 2040 it goes back to its place in the map. From 3250 on neither branch moves it. The first
    // header has no lower bound, so it is pinned for any scroll under 250.
    if ((y > b - 960 || k == 0) && y < b + 250) {
      top->SetPosition(startTopPosition);
    } else if (y < b - 960) {
      top->SetLocalPosition(startLocalPositions[static_cast<size_t>(k)]);
    }
  }
  // Once a later header has reached the top, an earlier one that let go lies wholly under it (a
  // stuck header is twice as high as the gap to the block before): hidden, it cannot show
  // through the rounded edge of the header on top.
  bool laterAtTop = false;
  // Goes from the last header to the first, so that when a header is reached it is known whether a
  // later one has arrived. Hidden headers are still measured, which lets them come back when the
  // map scrolls the other way.
  for (int k = static_cast<int>(tops.size()) - 1; k >= 0; --k) {
    Node* top = tops[static_cast<size_t>(k)].Get();
    if (top == nullptr) continue;
    // An active flag equal to laterAtTop is the wrong way round, so SetActive is called only when
    // something changes.
    if (top->IsActiveSelf() == laterAtTop) top->SetActive(!laterAtTop);
    laterAtTop = laterAtTop || top->GetPosition().y >= startTopPosition.y - 0.5f;
  }
  // Heights compare canvas units, whatever the window's size.
  const float scale = CanvasScale();
  const float t = startTopPosition.y / scale - 50;
  for (const auto& ref : tops) {
    Node* top = ref.Get();
    if (top == nullptr) continue;
    const float headerY = top->GetPosition().y / scale;
    // The header grows over the last stretch before the top. A pinned one lies 50 above t, and 50
    // / 25 = 2 gives twice the height; at 37.5 it is 1.5 times, and at 25 or less the plain
    // height.
    const float height = headerY > t ? engine::Clamp((headerY - t) / 25, 1, 2) * kHeaderHeight : kHeaderHeight;
    engine::RectTransform::Of(*top).SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
  }
  // Must follow the sizing above, because it compares icons with the bottom edge of the header at
  // its final height.
  HideIconsUnderTheStuckHeader();
}

void LevelScreen::HideIconsUnderTheStuckHeader() {
  Node* stuck = nullptr;
  // Headers hidden by PlaceHeaders are passed over, and of several pinned ones the last wins.
  for (const auto& ref : tops)
    if (Node* top = ref.Get(); top != nullptr && top->IsActiveSelf() && top->GetPosition() == startTopPosition)
      stuck = top;
  // An icon that shows nothing below the stuck header would only peep through its rounded rim.
  const float headerBottom = stuck != nullptr ? engine::RectTransform::Of(*stuck).GetCanvasRect().min.y : 0;
  for (const auto& ref : iconHolders) {
    Node* holder = ref.Get();
    if (holder == nullptr) continue;
    // An icon is hidden once its lower edge is level with the header's bottom or above it, with
    // half a unit of tolerance. With no pinned header, under is false and the icons all come back.
    const bool under = stuck != nullptr && engine::RectTransform::Of(*holder).GetCanvasRect().min.y >= headerBottom - 0.5f;
    if (holder->IsActiveSelf() == under) holder->SetActive(!under);
  }
}

void LevelScreen::Click() { Looks::Sound(GetNode(), "click"); }

// With lastUnlocked = 4, levels 0 to 4 start at once, 5 asks for a video, and 6 and up are
// refused.
void LevelScreen::OnLevelClicked(int n) {
  // A press in this very frame cannot have dragged yet: the flag belongs to the previous touch.
  if (scroller.IsPointerMoved() && !engine::Input::GetPointerDown()) return;
  Gameplay* gameplay = Gameplay::Instance();
  if (gameplay == nullptr) return;
  const int lastUnlocked = gameplay->GetLastLevelUnlocked();
  if (n <= lastUnlocked) {
    Click();
    gameplay->SetLevelNumber(n);
    CloseLevels();
    gameplay->Play();
  } else if (n == lastUnlocked + 1) {
    // Remembered because the answer comes later; VideoCallback checks it against the progress at
    // that moment.
    currentLevelSelected = n;
    engine::Ref<LevelScreen> self(this);
    unlockVideo.Ask(SDKManager::VideoAsker(), [self] {
      if (LevelScreen* screen = self.Get()) screen->VideoCallback(true);
    });
  } else {
    // Not yet: the padlock shakes and clunks, so the tap is seen to have been heard.
    Looks::Sound(GetNode(), "locked");
    if (n < static_cast<int>(icons.size()))
      if (LevelIcon* icon = icons[static_cast<size_t>(n)].Get()) icon->Refuse();
  }
}

void LevelScreen::OnDisable() {
  // A video answered after the map closed must not pull the player into a level from elsewhere.
  unlockVideo.Drop();
}

void LevelScreen::VideoCallback(bool success) {
  if (!success) return;
  Gameplay* gameplay = Gameplay::Instance();
  if (gameplay == nullptr) return;
  // Only the first locked level is offered: a level opened meanwhile is not opened twice.
  if (currentLevelSelected != gameplay->GetLastLevelUnlocked() + 1) return;
  // The level is unlocked before it is chosen, and chosen before Play.
  gameplay->UnlockLevel(currentLevelSelected);
  gameplay->SetLevelNumber(currentLevelSelected);
  CloseLevels();
  gameplay->Play();
}

void LevelScreen::CloseLevels() {
  Click();
  if (Gameplay* g = Gameplay::Instance()) g->CloseLevels();
}

void LevelScreen::WriteSnapshot(nlohmann::json& root) const {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& ref : icons) {
    nlohmann::json entry;
    if (const LevelIcon* icon = ref.Get()) icon->WriteIcon(entry);
    // An icon that is gone still adds an entry, a null one, so the others keep their positions in
    // the list.
    list.push_back(entry);
  }
  nlohmann::json headers = nlohmann::json::array();
  const float scale = CanvasScale();
  for (const auto& ref : tops) {
    const Node* top = ref.Get();
    if (top == nullptr) continue;
    const auto* graphic = top->GetComponent<engine::Graphic>();
    // World positions are divided by the canvas scale, so the numbers do not change with the
    // window's size alone.
    headers.push_back({{"y", top->GetPosition().y / scale},
                       {"lockedTint", graphic != nullptr && graphic->color() == settings.colorTopLocked},
                       {"stuck", top->GetPosition() == startTopPosition},
                       {"height", engine::RectTransform::Of(const_cast<Node&>(*top)).rect().size.y}});
  }
  root["levelScreen"] = {{"scroll", scroller.Position()},
                         {"speed", scroller.Speed()},
                         {"maxScroll", scroller.MaxScroll()},
                         {"topY", startTopPosition.y / scale},
                         {"icons", list},
                         {"headers", headers}};
}

}  // namespace grainfall
