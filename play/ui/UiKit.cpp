#include "play/ui/UiKit.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "play/ui/ScalingButton.h"

namespace grainfall {

using engine::Node;
using engine::RectTransform;

Node* UiKit::Rect(const std::string& name, Node* parent, const Place& place) {
  Node* node = Node::Create(name, parent);
  RectTransform& rect = RectTransform::Of(*node);
  rect.SetAnchors(place.anchor, place.anchor);
  rect.SetPivot(place.pivot);
  rect.SetSizeDelta(place.size);
  rect.SetAnchoredPosition(place.position);
  return node;
}

Node* UiKit::Stretch(const std::string& name, Node* parent) {
  Node* node = Node::Create(name, parent);
  RectTransform& rect = RectTransform::Of(*node);
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});
  return node;
}

engine::UiImage* UiKit::Image(Node& node, const std::string& look, engine::Color color) {
  auto* image = node.AddComponent<engine::UiImage>();
  image->SetLook(look);
  image->SetColor(color);
  image->SetRaycastTarget(false);
  return image;
}

engine::Text* UiKit::Label(Node& node, const std::string& text, float fontSize, engine::Color color, float outline) {
  auto* label = node.AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetWrap(false);
  if (outline > 0) label->SetOutline(kInk, outline);
  return label;
}

Node* UiKit::Button(const std::string& name, Node* parent, const Place& place, const std::string& look,
                    const std::string& handlerName, std::function<void()> handler) {
  Node* node = Rect(name, parent, place);
  Image(*node, look)->SetRaycastTarget(true);
  node->AddComponent<engine::Button>()->Bind(handlerName, std::move(handler));
  node->AddComponent<ScalingButton>();
  return node;
}

}  // namespace grainfall
