#pragma once
#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

/// Clips the drawing and the pointer hits of everything below its node to its node's rect (the
/// screen bounding box of it; meant for unrotated scroll views). Masks inside masks intersect.
class RectMask : public Component {
 public:
  /// The clip on the screen, in pixels with y up.
  UiRect ScreenClip() const;

 protected:
  void Awake() override;
};

}  // namespace engine
