/*
 * Draws the game's own ads as four panels: video, inter, native and banner. Build makes them once,
 * hidden; the start and show methods fill them and switch them on, and whether one is visible is
 * read from its node, not from a separate flag. Update runs down the video and native times. A
 * video ends through Answer, reached from the finished countdown, the close button or the back
 * key, and Answer reports to SDKManager.
 */
#include "services/ads/HouseAdOverlay.h"

#include <algorithm>
#include <cmath>

#include "art/screens/ScreenLooks.h"
#include "core/CosmeticRandom.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "play/ui/LocalizedText.h"
#include "play/ui/ScalingButton.h"
#include "services/SDKManager.h"

namespace grainfall {

using engine::Node;
using engine::Vec2;

namespace {

struct HouseAd {
  const char* look;
  const char* titleKey;  ///< its title and line in the string tables
  const char* lineKey;
};

constexpr HouseAd kAds[] = {
    {ScreenLooks::kAdFeeding, "ads.feeding.title", "ads.feeding.line"},
    {ScreenLooks::kAdFootball, "ads.football.title", "ads.football.line"},
    {ScreenLooks::kAdSkins, "ads.skins.title", "ads.skins.line"},
};
// The random picks and the slot folding both use this count, so a new row in kAds takes part in
// both.
constexpr int kAdCount = static_cast<int>(std::size(kAds));

// With equal anchors `size` is the node's own size; with stretched anchors it is added to the span
// between them, so {-40, -10} leaves a text 40 narrower and 10 lower than its parent.
Node* Place(const std::string& name, Node* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 size) {
  Node* node = Node::Create(name, parent);
  engine::RectTransform& rt = engine::RectTransform::Of(*node);
  rt.SetAnchors(anchorMin, anchorMax);
  rt.SetPivot({0.5f, 0.5f});
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(position);
  return node;
}

engine::Text* AddText(Node& node, const std::string& text, float size, engine::Color color) {
  auto* label = node.AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetBestFit(true, size * 0.5f);
  return label;
}

/// A text of the string tables that follows the language.
engine::Text* AddText(Node& node, const Phrase& phrase, float size, engine::Color color) {
  engine::Text* label = AddText(node, std::string(), size, color);
  LocalizedText::Show(node, phrase);
  return label;
}

engine::UiImage* AddImage(Node& node, const std::string& look, engine::Color color = engine::Color::White()) {
  auto* image = node.AddComponent<engine::UiImage>();
  image->SetLook(look);
  image->SetColor(color);
  return image;
}

// Returns the ScalingButton because the video's close button is later asked whether a finger is on
// it.
ScalingButton* AddButton(Node& node, const char* look, const std::string& name, std::function<void()> handler) {
  AddImage(node, look);
  node.AddComponent<engine::Button>()->Bind(name, std::move(handler));
  return node.AddComponent<ScalingButton>();
}

// A node that no longer exists counts as hidden.
bool Shown(const engine::Ref<Node>& n) { return n && n->IsActiveSelf(); }
void Show(const engine::Ref<Node>& n, bool shown) {
  if (Node* node = n.Get()) node->SetActive(shown);
}

}  // namespace

HouseAdOverlay* HouseAdOverlay::Create(Node& holder, engine::Ref<SDKManager> answerTo) {
  ScreenLooks::EnsureRegistered();
  Node* root = Node::Create("houseAds", &holder);
  root->AddComponent<engine::Canvas>()->SetSortingOrder(kSortingOrder);
  auto* overlay = root->AddComponent<HouseAdOverlay>();
  overlay->sdk = answerTo;
  overlay->Build();
  // The back key closes the ad on top, never the screen under it.
  engine::Ref<HouseAdOverlay> self(overlay);
  // The handler holds a Ref, not the pointer: once the overlay is gone it answers false and leaves
  // the key to others.
  engine::UiEventSystem::AddBackKeyTaker(*overlay, [self] {
    HouseAdOverlay* o = self.Get();
    return o != nullptr && o->CloseOnBackKey();
  });
  return overlay;
}

// Makes a hidden panel whose child is named "card"; FillAd finds it by that name. Build hangs the
// countdown and close buttons on the returned root, beside the card, so they survive when the card
// is refilled.
Node* HouseAdOverlay::Card(const std::string& name, bool fullScreen) {
  Node* root = Place(name, &GetNode(), {0, 0}, {1, 1}, {}, {});
  if (fullScreen) AddImage(*root, "", {0.05f, 0.04f, 0.08f, 0.82f});  // a raycast target: blocks the game
  Node* card = Place("card", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {900, 1180});
  AddImage(*card, ScreenLooks::kPanel);
  root->SetActive(false);
  return root;
}

void HouseAdOverlay::FillAd(Node& root, int ad) {
  Node* card = root.FindChild("card");
  if (card == nullptr) return;
  // Removes the previous ad first, otherwise pictures and texts would pile up with each showing.
  for (const auto& child : card->Children()) engine::Destroy(child.get());
  // `ad` is used as an index unchecked: callers must pass 0 to kAdCount - 1.
  const HouseAd& a = kAds[ad];
  AddImage(*Place("picture", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 130}, {760, 620}), a.look);
  AddText(*Place("title", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -270}, {800, 110}), Phrase::Of(a.titleKey), 76,
          engine::Color::Hex(0x3a2a1e));
  AddText(*Place("line", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -370}, {800, 90}), Phrase::Of(a.lineKey), 44,
          engine::Color::Hex(0x6b5440));
  AddText(*Place("badge", card, {0.5f, 1}, {0.5f, 1}, {0, -50}, {400, 60}), Phrase::Of("ads.presents"), 34,
          engine::Color::Hex(0xc8781e));
}

void HouseAdOverlay::Build() {
  Node* videoRoot = Card("video", true);
  video = videoRoot;
  Node* counter = Place("countdown", videoRoot, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -700}, {700, 110});
  AddImage(*counter, ScreenLooks::kPill, engine::Color::Hex(0x3a2a1e));
  countdown = AddText(*Place("text", counter, {0, 0}, {1, 1}, {}, {-40, -10}), "", 52, engine::Color::White());
  // The handler can hold `this` because the button sits under the overlay's own node.
  closeVideo = AddButton(*Place("close", videoRoot, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 620}, {120, 120}),
                         ScreenLooks::kButtonClose, "HouseAds.CloseVideo", [this] { CloseVideo(); });

  Node* interRoot = Card("inter", true);
  inter = interRoot;
  AddButton(*Place("close", interRoot, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 620}, {120, 120}), ScreenLooks::kButtonClose,
            "HouseAds.CloseInter", [this] { CloseInter(); });

  // Has no full-screen backing, unlike the two cards, so the game around it stays usable. Centred
  // at 330 with a height of 260 it spans 200 to 460, clear of the banner, which ends at 140.
  Node* nativeRoot = Place("native", &GetNode(), {0.5f, 0}, {0.5f, 0}, {0, 330}, {960, 260});
  AddImage(*nativeRoot, ScreenLooks::kPanel);
  native = nativeRoot;
  nativeRoot->SetActive(false);

  Node* bannerRoot = Place("banner", &GetNode(), {0, 0}, {1, 0}, {0, 70}, {0, 140});
  AddImage(*bannerRoot, "", engine::Color::Hex(0x3a2a1e));
  AddText(*Place("text", bannerRoot, {0, 0}, {1, 1}, {}, {-60, -20}), Phrase::Of("ads.banner"), 44,
          engine::Color::Hex(0xffd23f));
  banner = bannerRoot;
  bannerRoot->SetActive(false);
}

void HouseAdOverlay::StartVideo() {
  // A second start during a video is ignored, so it neither swaps the ad nor restarts the
  // countdown.
  if (IsVideoVisible()) return;
  FillAd(*video.Get(), CosmeticRandom::Range(0, kAdCount));
  videoLeft = kVideoSeconds;
  Show(video, true);
  // Written right away; otherwise the label would keep the text of the previous video until the
  // next Update.
  ShowCountdown();
}

void HouseAdOverlay::ShowCountdown() {
  // Rounds up, so 4.2 seconds left reads 5, and 0 appears only when the time is used up.
  if (engine::Text* text = countdown.Get())
    text->SetText(Strings::Format("ads.rewardIn", {{"seconds", std::to_string(static_cast<int>(std::ceil(std::max(0.0f, videoLeft))))}}));
}

void HouseAdOverlay::CloseVideo() {
  // Without this check a close arriving after the video has ended would send a second answer.
  if (!IsVideoVisible()) return;
  Answer(false);
}

void HouseAdOverlay::Answer(bool success) {
  // The panel is hidden and the time cleared before the bridge is told, because the action it runs
  // may start the next video. StartVideo would refuse while this one still showed, and clearing
  // afterwards would wipe the new countdown.
  Show(video, false);
  videoLeft = 0;
  SDKManager* bridge = sdk.Get();
  // With the bridge gone there is nobody to answer; the panel is closed all the same.
  if (bridge == nullptr) return;
  if (success) {
    bridge->VideoSuccessCallBack("house");
  } else {
    bridge->VideoFailourCallBack("house");
  }
}

void HouseAdOverlay::ShowNative(int slot) {
  Node* n = native.Get();
  if (n == nullptr) return;
  for (const auto& child : n->Children()) engine::Destroy(child.get());
  // Folds any slot onto the table: with three ads, slot 4 gives 1 and slot -2 gives 2. The same
  // slot thus shows the same ad each time.
  const HouseAd& a = kAds[(slot < 0 ? -slot : slot) % kAdCount];
  AddImage(*Place("picture", n, {0, 0.5f}, {0, 0.5f}, {150, 0}, {240, 200}), a.look);
  AddText(*Place("title", n, {0, 0.5f}, {0, 0.5f}, {560, 40}, {600, 80}), Phrase::Of(a.titleKey), 52, engine::Color::Hex(0x3a2a1e));
  AddText(*Place("line", n, {0, 0.5f}, {0, 0.5f}, {560, -40}, {600, 60}), Phrase::Of(a.lineKey), 34, engine::Color::Hex(0x6b5440));
  nativeLeft = kNativeSeconds;
  // Remembers the scene load count of this moment; Update hides the panel as soon as the count
  // differs.
  nativeScene = engine::Engine::Get().Scenes().LoadCount();
  n->SetActive(true);
}

void HouseAdOverlay::ShowInter() {
  // There is no visibility check as in StartVideo: a call while one is open puts a new ad into the
  // same panel.
  FillAd(*inter.Get(), CosmeticRandom::Range(0, kAdCount));
  Show(inter, true);
}

void HouseAdOverlay::CloseInter() { Show(inter, false); }

bool HouseAdOverlay::CloseOnBackKey() {
  // One press closes one ad, the video before the interstitial. Closing a video this way counts as
  // a failure and pays nothing. The native panel and the banner do not take the key.
  if (IsVideoVisible()) {
    CloseVideo();
    return true;
  }
  if (IsInterVisible()) {
    CloseInter();
    return true;
  }
  return false;
}

void HouseAdOverlay::ShowBanner(bool show) { Show(banner, show); }

bool HouseAdOverlay::IsVideoVisible() const { return Shown(video); }
bool HouseAdOverlay::IsCloseHeld() const {
  const ScalingButton* close = closeVideo.Get();
  // A missing button counts as not held, so the countdown can still finish.
  return close != nullptr && close->IsPointerDown();
}
bool HouseAdOverlay::IsInterVisible() const { return Shown(inter); }
bool HouseAdOverlay::IsNativeVisible() const { return Shown(native); }
bool HouseAdOverlay::IsBannerVisible() const { return Shown(banner); }

void HouseAdOverlay::Update() {
  // Ads run on real time: a freeze power-up or a pause does not stretch them.
  const float dt = engine::Time::unscaledDeltaTime;
  // A native ad belongs to the screen that asked for it: leaving that screen loads a scene, and
  // the panel must not stay over the next screen's buttons.
  const bool sceneLeft = engine::Engine::Get().Scenes().LoadCount() != nativeScene;
  // The time is taken off inside the condition, so it runs only while the panel is visible. This
  // has to come before the early return below, which leaves when no video is playing.
  if (IsNativeVisible() && ((nativeLeft -= dt) <= 0 || sceneLeft)) Show(native, false);
  if (!IsVideoVisible()) return;
  // Stops at 0 while the close button is held, so the test below is repeated each frame until the
  // finger is gone.
  videoLeft = std::max(0.0f, videoLeft - dt);
  // A finger already on the close button means "close": the end arriving under it does not pay.
  // The release on the button closes the video; sliding off lets it finish.
  if (videoLeft <= 0 && !IsCloseHeld()) {
    Answer(true);
    // Answer may already have started the next video, whose countdown StartVideo has written.
    return;
  }
  ShowCountdown();
}

}  // namespace grainfall
