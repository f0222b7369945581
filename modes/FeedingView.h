#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace grainfall {

/// Keeps the whole feeding field in view and clear of the interface that hangs over the top of
/// the screen (the score, the combo badge, the coin bar). Where the screen is too short for both,
/// the camera backs off and rises until the field's frame fits under them; the field itself keeps
/// its place and size in the world, so the shots and the chicks' bearings are untouched. The
/// backdrop follows the view, so it still covers the screen. Sits on the camera's node.
class FeedingView : public engine::Component {
 public:
  struct Field {
    engine::Vec2 min, max;  ///< the field's drawn frame, world units
  };
  FeedingView(Field field, std::vector<engine::Node*> overhead, engine::Node* backdrop);

 protected:
  void Start() override;
  void LateUpdate() override { Fit(); }

 private:
  void Fit();
  /// The lowest edge of the overhead pieces, screen pixels from the bottom.
  float OverheadBottom() const;

  Field field;
  std::vector<engine::Ref<engine::Node>> overhead;
  engine::Ref<engine::Node> backdrop;
  float closestSize = 0;  ///< the camera's own size: the view never comes closer than that
};

}  // namespace grainfall
