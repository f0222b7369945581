/*
 * Builds and dresses UI nodes for screens laid out by hand. Place and Fill create nodes, Image and
 * Label put a component on a node the caller already has, and Button and Rig combine these steps.
 * The returned pointers let the caller adjust the piece further.
 */
#include "screens/MenuPieces.h"

#include "art/LookLibrary.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "play/ui/ScalingButton.h"
#include "screens/UiSkeleton.h"

namespace grainfall {

using engine::Node;
using engine::RectTransform;

Node* MenuPieces::Place(const std::string& name, Node* parent, engine::Vec2 position, engine::Vec2 size) {
  Node* node = Node::Create(name, parent);
  RectTransform& rect = RectTransform::Of(*node);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return node;
}

Node* MenuPieces::Fill(const std::string& name, Node* parent) {
  Node* node = Node::Create(name, parent);
  RectTransform& rect = RectTransform::Of(*node);
  rect.SetAnchors({0, 0}, {1, 1});
  // Between stretched anchors the size is a difference from the parent's, so zero means exactly as
  // large.
  rect.SetSizeDelta({0, 0});
  return node;
}

void MenuPieces::ScreenRoot(Node& node) {
  // The search starts at the parent, and a node without one is tested first because there is
  // nothing to search from.
  if (node.GetParent() == nullptr || node.GetParent()->GetComponentInParent<engine::Canvas>() == nullptr) {
    node.AddComponent<engine::Canvas>();
    return;
  }
  RectTransform& rect = RectTransform::Of(node);
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
}

engine::UiImage* MenuPieces::Image(Node& node, const std::string& look) {
  auto* image = node.AddComponent<engine::UiImage>();
  image->SetLook(look);
  return image;
}

engine::Text* MenuPieces::Label(Node& node, const std::string& text, float size) {
  auto* label = node.AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  // Outline and fitting follow the font size: at size 100 the outline is 8 and the fitting limit
  // 50.
  label->SetOutline(engine::Color::Hex(0x2a1b2e), size * 0.08f);
  label->SetBestFit(true, size * 0.5f);
  return label;
}

engine::Button* MenuPieces::Button(Node& node, const std::string& look, const std::string& handlerName,
                                   std::function<void()> handler) {
  // The image comes even with an empty look, because the button needs an area to be pressed on.
  engine::UiImage* image = Image(node, look);
  if (look.empty()) image->SetColor(engine::Color::Clear());  // the hit area of an animated button
  auto* button = node.AddComponent<engine::Button>();
  button->Bind(handlerName, std::move(handler));
  node.AddComponent<ScalingButton>();
  return button;
}

Node* MenuPieces::Rig(const std::string& name, Node* parent, engine::Vec2 position,
                      std::shared_ptr<const engine::SkeletonData> rig, float scale, std::string skin) {
  Node* node = Place(name, parent, position, {100, 100});
  // The rig is sized by the node's scale; the 100 × 100 rectangle is the same for each rig and
  // says nothing about its drawn size.
  node->SetLocalScale(engine::Vec3{scale, scale, 1});
  node->AddComponent<engine::SkeletonGraphic>(std::move(rig), std::move(skin));
  node->AddComponent<UiSkeleton>();
  return node;
}

void MenuPieces::RegisterLooks() {
  auto* renderer = engine::Engine::Get().GetSystem<engine::RenderSystem>();
  // Once per run: registering again would drop the textures already baked.
  if (renderer != nullptr && !renderer->Looks().Has("final/back_win")) art::RegisterLooks(renderer->Looks());
}

}  // namespace grainfall
