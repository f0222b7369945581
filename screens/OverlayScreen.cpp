/*
 * Swaps a screen with its active ShownScreen siblings and back again. Open records just the ones
 * it hides, so Close does not show a screen that was already hidden.
 */
#include "screens/OverlayScreen.h"

#include "engine/core/Node.h"
#include "engine/ui/UiEventSystem.h"
#include "play/looks/Looks.h"

namespace grainfall {

void OverlayScreen::Open() {
  engine::Node& self = GetNode();
  coveredScreens.clear();
  if (engine::Node* parent = self.GetParent())
    for (const auto& sibling : parent->Children())
      if (sibling.get() != &self && sibling->IsActiveSelf() && sibling->GetComponent<ShownScreen>() != nullptr) {
        coveredScreens.emplace_back(sibling.get());
        sibling->SetActive(false);
      }
  self.SetActive(true);
}

void OverlayScreen::Close() {
  Looks::Sound(GetNode(), "click");
  GetNode().SetActive(false);
  // A Ref whose screen was destroyed in the meantime gives null and is skipped.
  for (const engine::Ref<engine::Node>& screen : coveredScreens)
    if (engine::Node* n = screen.Get()) n->SetActive(true);
  coveredScreens.clear();
}

void OverlayScreen::OnFrame() {
  if (engine::UiEventSystem::GetBackKeyDown()) Close();
}

}  // namespace grainfall
