#pragma once
#include "engine/anim/SkeletonAnimation.h"

namespace engine {

/// The UI form of a skeleton: the same runtime, drawn by the canvas in its node's UI space.
class SkeletonGraphic : public SkeletonAnimation {
 public:
  explicit SkeletonGraphic(std::shared_ptr<const SkeletonData> data, std::string initialSkin = "")
      : SkeletonAnimation(std::move(data), std::move(initialSkin), Form::Ui) {}
};

}  // namespace engine
