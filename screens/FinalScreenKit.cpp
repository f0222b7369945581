/*
 * Builds the pieces that end screens share and drives them while shown. The layout half places
 * nodes through UiKit, measured from the top or bottom centre of the frame; the other half takes
 * Refs and looks the node and its rig up on each call, so a missing part is skipped instead of
 * failing.
 */
#include "screens/FinalScreenKit.h"

#include "art/finalscreen/FinalScreenRigs.h"
#include "engine/anim/SkeletonAnimation.h"
#include "screens/SkinManager.h"
#include "services/SDKManager.h"

namespace grainfall {

using engine::Node;

// ---------------------------------------------------------------- layout

FinalScreenKit::Backgrounds FinalScreenKit::Backs(Node& screen) {
  Backgrounds backs{UiKit::Stretch("backWinner", &screen), nullptr};
  UiKit::Backing(*backs.winner, "final/back_win");
  backs.loser = UiKit::Stretch("backLoser", &screen);
  UiKit::Backing(*backs.loser, "final/back_fail");
  return backs;
}

Node* FinalScreenKit::Banner(const std::string& name, Node* frame, const char* look) {
  // Anchored to the top edge, where y grows upward, hence the minus sign to go down.
  Node* banner = UiKit::Anchored(name, frame, {0.5f, 1}, {0, -kBannerCentre}, kBannerSize);
  UiKit::Backing(*banner, look);
  return banner;
}

Node* FinalScreenKit::RowPiece(const std::string& name, Node* frame, float x, engine::Vec2 size) {
  return UiKit::Anchored(name, frame, {0.5f, 0}, {x, kRowCentre}, size);
}

Node* FinalScreenKit::SkinsButton(Node* frame, float x, const std::string& handlerName, std::function<void()> handler) {
  Node* skins = RowPiece("skinsButton", frame, x, {190, 200});
  UiKit::Button(*skins, "", handlerName, std::move(handler));
  // Returns the rig's node, not the button's: DressSkinsButton looks for the skeleton on the very
  // node it is given.
  return UiKit::Rig("birdButton", skins, {0, 0}, art::FinalScreenRigs::SkinsButton(), 0.84f);
}

// ---------------------------------------------------------------- while shown

void FinalScreenKit::Show(const engine::Ref<Node>& node, bool visible) {
  if (Node* n = node.Get()) n->SetActive(visible);
}

engine::SkeletonAnimation* FinalScreenKit::Skeleton(const engine::Ref<Node>& node) {
  Node* n = node.Get();
  return n != nullptr ? n->GetComponent<engine::SkeletonAnimation>() : nullptr;
}

const engine::TrackEntry* FinalScreenKit::Track0(const engine::Ref<Node>& node) {
  // Builds on Skeleton, so a null node and a node without a rig both end as null here.
  const engine::SkeletonAnimation* rig = Skeleton(node);
  return rig != nullptr ? rig->GetAnimationState().GetCurrent(0) : nullptr;
}

void FinalScreenKit::DressSkinsButton(const engine::Ref<Node>& birdButton) {
  engine::SkeletonAnimation* button = Skeleton(birdButton);
  if (button == nullptr) return;
  button->Reinitialise();
  engine::AnimationState& state = button->GetAnimationState();
  SkinManager* skins = SkinManager::GetInstance();
  // Without a SkinManager the button takes the plain entrance.
  if (skins != nullptr && skins->CanBuyNewBird()) {
    state.SetAnimation(0, "birds_appear_alert", false);
    // Queued twice on purpose: each entry plays once, so the alert repeats two times before the
    // calm loop added below takes over for good.
    state.AddAnimation(0, "birds_idle_alert", false, 0);
    state.AddAnimation(0, "birds_idle_alert", false, 0);
  } else {
    state.SetAnimation(0, "birds_appear", false);
  }
  state.AddAnimation(0, "birds_idle", true, 0);
}

void FinalScreenKit::AskForNativeAd() {
  if (SDKManager* sdk = SDKManager::Instance()) sdk->Native(1);
}

}  // namespace grainfall
