/*
 * Turns the node's rectangle into a screen clip, adding a RectTransform when missing.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RectMask::Awake() { RectTransform::Of(GetNode()); }

UiRect RectMask::ScreenClip() const { return RectTransform::Of(GetNode()).GetScreenRect(); }

}  // namespace engine
