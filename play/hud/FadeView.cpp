/*
 * Copies the gameplay's fade opacity into the alpha of this node's image, and does nothing while
 * either is absent.
 */
#include "play/hud/FadeView.h"

#include "engine/core/Node.h"
#include "engine/ui/UiImage.h"
#include "play/flow/Gameplay.h"

namespace grainfall {

void FadeView::Apply() {
  auto* image = GetNode().GetComponent<engine::UiImage>();
  Gameplay* gameplay = Gameplay::Instance();
  if (image == nullptr || gameplay == nullptr) return;
  image->SetColor(image->color().WithAlpha(gameplay->GetFadeOpacity()));
}

}  // namespace grainfall
