/*
 * Builds interface nodes in layers: Rect and Stretch create placed nodes, the picture and text
 * builders add a component to a node, and Button joins a picture, a handler and the press effect.
 * The Phrase forms build the plain label first and then let LocalizedText fill it, so both forms
 * get the same styling. Builders hand back the node or component they made for further changes.
 * RegisterLooks stands apart and fills the renderer's look cache.
 */
#include "play/ui/UiKit.h"

#include <cstdio>
#include <ctime>

#include "art/BirdRig.h"
#include "art/LookLibrary.h"
#include "core/UI.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "play/ui/LocalizedText.h"
#include "play/ui/RigView.h"
#include "play/ui/ScalingButton.h"

namespace grainfall {

using engine::Node;
using engine::RectTransform;

Node* UiKit::Rect(const std::string& name, Node* parent, const Place& place) {
  Node* node = Node::Create(name, parent);
  RectTransform& rect = RectTransform::Of(*node);
  // With both anchors on one point, the size delta is the rect's full size; Stretch spreads the
  // anchors instead, so there a delta of 0 means the parent's size.
  rect.SetAnchors(place.anchor, place.anchor);
  rect.SetPivot(place.pivot);
  rect.SetSizeDelta(place.size);
  rect.SetAnchoredPosition(place.position);
  return node;
}

Node* UiKit::Anchored(const std::string& name, Node* parent, engine::Vec2 anchor, engine::Vec2 position,
                      engine::Vec2 size) {
  return Rect(name, parent, {.anchor = anchor, .position = position, .size = size});
}

Node* UiKit::Centred(const std::string& name, Node* parent, engine::Vec2 position, engine::Vec2 size) {
  // Anchor and pivot keep Place's defaults of 0.5, so position {0, 0} puts the node in the middle
  // of its parent.
  return Rect(name, parent, {.position = position, .size = size});
}

Node* UiKit::Stretch(const std::string& name, Node* parent) {
  Node* node = Node::Create(name, parent);
  RectTransform& rect = RectTransform::Of(*node);
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});
  return node;
}

void UiKit::ScreenRoot(Node& node) {
  // The search starts at the parent, so a canvas on the node itself does not count.
  if (node.GetParent() == nullptr || node.GetParent()->GetComponentInParent<engine::Canvas>() == nullptr) {
    node.AddComponent<engine::Canvas>();
    return;
  }
  RectTransform& rect = RectTransform::Of(node);
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
}

RectTransform& UiKit::RectOf(Node& node) { return RectTransform::Of(node); }

Node* UiKit::Frame(Node& screen) {
  Node* frame = Stretch("uiMargins", &screen);
  // The outermost canvas sets the scale; the canvases of single screens inside it do not.
  engine::Canvas* root = nullptr;
  // The walk does not stop at the first canvas: each one found higher up replaces the last.
  // Without any canvas, root stays null.
  for (Node* n = &screen; n != nullptr; n = n->GetParent())
    if (auto* canvas = n->GetComponent<engine::Canvas>()) root = canvas;
  frame->AddComponent<UI>(frame, root)->UpdateMargins();
  return frame;
}

engine::UiImage* UiKit::Image(Node& node, const std::string& look, engine::Color color) {
  auto* image = node.AddComponent<engine::UiImage>();
  image->SetLook(look);
  image->SetColor(color);
  image->SetRaycastTarget(false);
  return image;
}

engine::UiImage* UiKit::Backing(Node& node, const std::string& look) {
  engine::UiImage* image = Image(node, look);
  image->SetRaycastTarget(true);
  return image;
}

engine::Text* UiKit::Label(Node& node, const std::string& text, float size, engine::Color color, float outline) {
  auto* label = node.AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetBestFit(true, size * 0.5f);
  if (outline > 0) label->SetOutline(kMenuInk, outline);
  return label;
}

engine::Text* UiKit::Caption(Node& node, const std::string& text, float size, engine::Color color, float outline) {
  // The Text sits on the "caption" child, so a later SetText needs that child, the returned
  // label's node, and not `node`.
  return Label(*Stretch("caption", &node), text, size, color, outline);
}

engine::Text* UiKit::LineLabel(Node& node, const std::string& text, float size, engine::Color color, float outline) {
  auto* label = node.AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(color);
  // One line without best fit: unlike Label, a long text is not shrunk to its rect here.
  label->SetWrap(false);
  if (outline > 0) label->SetOutline(kHudInk, outline);
  return label;
}

engine::Text* UiKit::Title(Node& node, const std::string& text, float size) {
  auto* label = node.AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  // A title of size 100 gets an outline of 8 and may shrink to 50.
  label->SetOutline(kArtInk, size * 0.08f);
  label->SetBestFit(true, size * 0.5f);
  return label;
}

engine::Text* UiKit::Label(Node& node, const Phrase& phrase, float size, engine::Color color, float outline) {
  engine::Text* label = Label(node, std::string(), size, color, outline);
  // Must follow Label: Show does nothing on a node that has no Text yet.
  LocalizedText::Show(node, phrase);
  return label;
}

engine::Text* UiKit::Caption(Node& node, const Phrase& phrase, float size, engine::Color color, float outline) {
  return Label(*Stretch("caption", &node), phrase, size, color, outline);
}

engine::Text* UiKit::LineLabel(Node& node, const Phrase& phrase, float size, engine::Color color, float outline) {
  engine::Text* label = LineLabel(node, std::string(), size, color, outline);
  LocalizedText::Show(node, phrase);
  return label;
}

engine::Text* UiKit::Title(Node& node, const Phrase& phrase, float size) {
  engine::Text* label = Title(node, std::string(), size);
  LocalizedText::Show(node, phrase);
  return label;
}

void UiKit::SetText(Node& node, const Phrase& phrase) { LocalizedText::Show(node, phrase); }

void UiKit::SetText(Node& node, const std::string& text) {
  // Forget comes first, or the next language change would put the old phrase back over this text.
  LocalizedText::Forget(node);
  if (auto* label = node.GetComponent<engine::Text>()) label->SetText(text);
}

Phrase UiKit::Day(const std::string& key, int64_t secondsSinceEpoch) {
  const std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm day{};
  // localtime_r fills the caller's own tm, not a shared one; a time it can't convert gives the
  // empty phrase too.
  if (secondsSinceEpoch <= 0 || localtime_r(&t, &day) == nullptr) return {};
  char month[16], dayOfMonth[16];
  // tm counts months from 0 and years from 1900: 5 March 2024 is held as 2, 5 and 124, and gives
  // "03", "05" and "2024".
  std::snprintf(month, sizeof month, "%02d", day.tm_mon + 1);
  std::snprintf(dayOfMonth, sizeof dayOfMonth, "%02d", day.tm_mday);
  return Phrase::Of(key, {{"year", std::to_string(day.tm_year + 1900)}, {"month", month}, {"day", dayOfMonth}});
}

engine::Button* UiKit::Button(Node& node, const std::string& look, const std::string& handlerName,
                              std::function<void()> handler) {
  // A button without a look is the hit area of an animated figure: it takes taps, shows nothing.
  engine::UiImage* image = Backing(node, look);
  if (look.empty()) image->SetColor(engine::Color::Clear());
  auto* button = node.AddComponent<engine::Button>();
  button->Bind(handlerName, std::move(handler));
  // The effect takes its resting scale from the node in Awake, so a scale set on the node after
  // that is overwritten by the next press.
  node.AddComponent<ScalingButton>();
  return button;
}

Node* UiKit::Button(const std::string& name, Node* parent, const Place& place, const std::string& look,
                    const std::string& handlerName, std::function<void()> handler) {
  Node* node = Rect(name, parent, place);
  Button(*node, look, handlerName, std::move(handler));
  return node;
}

Node* UiKit::Rig(const std::string& name, Node* parent, engine::Vec2 position,
                 std::shared_ptr<const engine::SkeletonData> rig, float scale, std::string skin) {
  Node* node = Centred(name, parent, position, {100, 100});
  node->SetLocalScale(engine::Vec3{scale, scale, 1});
  // The rig goes on the node itself, where RigView looks first, so the node's scale applies to the
  // rig directly. BirdRig uses a child instead, which leaves the node's own scale free.
  node->AddComponent<engine::SkeletonGraphic>(std::move(rig), std::move(skin));
  RigView::Of(*node);
  return node;
}

void UiKit::BirdRig(Node& node, float rectHeight) {
  // The name matters: RigView finds the rig through kRigChild, and only when the node has no
  // SkeletonGraphic of its own. The RigView is not added here.
  Node* rig = Node::Create(RigView::kRigChild, &node);
  RectTransform& rect = RectTransform::Of(*rig);
  rect.SetAnchors({0.5f, 0}, {0.5f, 0});
  rect.SetSizeDelta({1, 1});
  rect.SetAnchoredPosition({0, rectHeight * 0.04f});
  // For a height of 370 the scale is 100 and the origin sits 14.8 above the bottom edge, midway
  // across.
  const float scale = rectHeight / 3.7f;
  rig->SetLocalScale({scale, scale, 1});
  rig->AddComponent<engine::SkeletonGraphic>(art::BirdRig());
}

void UiKit::RegisterLooks() {
  auto* renderer = engine::Engine::Get().GetSystem<engine::RenderSystem>();
  // Once per run: registering again would drop the textures already baked.
  if (renderer != nullptr && !renderer->Looks().Has("final/back_win")) art::RegisterLooks(renderer->Looks());
}

}  // namespace grainfall
