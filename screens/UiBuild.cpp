/*
 * Builds menu nodes from a few layered steps. Node and Fill create and place a node, Image and
 * Label put one graphic on it, and Button and Caption combine these. Every builder that makes a
 * graphic returns it, so the caller can adjust it further.
 */
#include "screens/UiBuild.h"

#include "art/BirdRig.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "screens/RigView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "play/ui/ScalingButton.h"

namespace grainfall {

using engine::Vec2;

engine::Node* UiBuild::Node(const std::string& name, engine::Node* parent, Vec2 anchor, Vec2 position, Vec2 size) {
  engine::Node* node = engine::Node::Create(name, parent);
  engine::RectTransform& rt = engine::RectTransform::Of(*node);
  // With both anchors on one point, the size delta is the node's actual size, whatever the
  // parent's size.
  rt.SetAnchors(anchor, anchor);
  rt.SetPivot({0.5f, 0.5f});
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(position);
  return node;
}

engine::Node* UiBuild::Fill(const std::string& name, engine::Node* parent) {
  engine::Node* node = engine::Node::Create(name, parent);
  engine::RectTransform& rt = engine::RectTransform::Of(*node);
  // The anchors span the parent, so a zero size delta means exactly the parent's size and follows
  // its changes.
  rt.SetAnchors({0, 0}, {1, 1});
  rt.SetSizeDelta({0, 0});
  rt.SetAnchoredPosition({0, 0});
  return node;
}

engine::UiImage* UiBuild::Image(engine::Node& node, const std::string& look, engine::Color color) {
  auto* image = node.AddComponent<engine::UiImage>();
  image->SetLook(look);
  image->SetColor(color);
  // Plain pictures let the pointer through to what lies behind them; Button turns this on again
  // for its own image.
  image->SetRaycastTarget(false);
  return image;
}

engine::Text* UiBuild::Label(engine::Node& node, const std::string& text, float size, engine::Color color, float outline) {
  auto* label = node.AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(color);
  // Best fit may shrink the text to half the requested size: 40 can go down to 20.
  label->SetBestFit(true, size * 0.5f);
  if (outline > 0) label->SetOutline(engine::Color::Hex(0x3a2a1e), outline);
  return label;
}

engine::Text* UiBuild::Caption(engine::Node& node, const std::string& text, float size, engine::Color color, float outline) {
  // The text sits on a child of its own, leaving the node free to carry an image.
  return Label(*Fill("caption", &node), text, size, color, outline);
}

engine::Button* UiBuild::Button(engine::Node& node, const std::string& look, const std::string& handlerName,
                                std::function<void()> handler) {
  Image(node, look)->SetRaycastTarget(true);
  auto* button = node.AddComponent<engine::Button>();
  button->Bind(handlerName, std::move(handler));
  node.AddComponent<ScalingButton>();
  return button;
}

engine::RectTransform& UiBuild::Rect(engine::Node& node) { return engine::RectTransform::Of(node); }

void UiBuild::BirdRig(engine::Node& node, float rectHeight) {
  engine::Node* rig = engine::Node::Create(RigView::kRigChild, &node);
  engine::RectTransform& rt = engine::RectTransform::Of(*rig);
  rt.SetAnchors({0.5f, 0}, {0.5f, 0});
  rt.SetSizeDelta({1, 1});
  rt.SetAnchoredPosition({0, rectHeight * 0.04f});
  // For a rectHeight of 370 the scale is 100, so a bird of 3.7 units becomes 370 tall, and its
  // feet are raised by 14.8.
  const float scale = rectHeight / 3.7f;
  rig->SetLocalScale({scale, scale, 1});
  rig->AddComponent<engine::SkeletonGraphic>(art::BirdRig());
}

}  // namespace grainfall
