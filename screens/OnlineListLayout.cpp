/*
 * Builds the shared parts of a list screen from UiKit nodes. Frame comes first, as its result is
 * the parent that List and BackButton need, and List's result is the parent of each Row. Nothing
 * is kept here between calls; the caller holds the returned nodes.
 */
#include "screens/OnlineListLayout.h"

#include "art/bonus/BonusLooks.h"
#include "art/screens/ScreenLooks.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "play/ui/UiKit.h"

namespace grainfall {

using engine::Color;
using engine::Node;

Node* OnlineListLayout::Frame(Node& screen, const Phrase& title, float titleY, float titleSize) {
  art::BonusLooks::EnsureRegistered();
  if (screen.GetComponent<engine::Canvas>() == nullptr) screen.AddComponent<engine::Canvas>();
  UiKit::Image(*UiKit::Stretch("background", &screen), ScreenLooks::kBackground)->SetRaycastTarget(true);
  Node* frame = UiKit::Frame(screen);
  Node* plate = UiKit::Anchored("title", frame, {0.5f, 1}, {0, titleY}, {820, 236});
  UiKit::Image(*plate, ScreenLooks::kTitle);
  UiKit::Label(*UiKit::Anchored("text", plate, {0.5f, 0.5f}, {0, 10}, {700, 150}), title, titleSize, Color::White(), 7);
  return frame;
}

Node* OnlineListLayout::List(Node& frame, float top) {
  Node* list = UiKit::Stretch("list", &frame);
  UiKit::RectOf(*list).SetOffsetMin({0, UiKit::kBottomBand});
  // Offsets count from the frame's edges with y upwards, so `top` is negative to leave room for
  // the title.
  UiKit::RectOf(*list).SetOffsetMax({0, top});
  return list;
}

Node* OnlineListLayout::Row(Node& list, int i, int count, float height) {
  // Row 0 is at the top: four rows centre at 0.875, 0.625, 0.375 and 0.125 of the list's height.
  // Only the places depend on `count`, which must not be 0, so `height` must fit one row's share
  // or the rows overlap.
  const float slot = 1 - (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
  Node* root = UiKit::Anchored("row" + std::to_string(i), &list, {0.5f, slot}, {0, 0}, {900, height});
  UiKit::Image(*root, art::BonusLooks::kListRow);
  return root;
}

void OnlineListLayout::BackButton(Node& frame, const std::string& handlerName, std::function<void()> close) {
  Node* back = UiKit::Anchored("back", &frame, {0, 0}, {130, 115}, {170, 170});
  UiKit::Button(*back, ScreenLooks::kButtonRound, handlerName, std::move(close));
  UiKit::Image(*UiKit::Anchored("icon", back, {0.5f, 0.55f}, {0, 0}, {94, 94}), ScreenLooks::kIconBack);
}

void OnlineListLayout::SetText(const engine::Ref<Node>& node, const Phrase& text) {
  if (Node* n = node.Get()) UiKit::SetText(*n, text);
}

void OnlineListLayout::SetText(const engine::Ref<Node>& node, const std::string& text) {
  if (Node* n = node.Get()) UiKit::SetText(*n, text);
}

}  // namespace grainfall
