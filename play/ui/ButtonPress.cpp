#include "play/ui/ButtonPress.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace grainfall {

void ButtonPress::Update() {
  const bool held = engine::Input::GetPointer() &&
                    engine::RectTransform::Of(GetNode()).ContainsScreenPoint(engine::Input::PointerPosition());
  const float target = held ? kPressedScale : 1.0f;
  if (scale_ == target) return;
  // Real time: buttons answer at the same speed during a freeze.
  scale_ = engine::MoveTowards(scale_, target, 2.5f * engine::Time::unscaledDeltaTime);
  GetNode().SetLocalScale({scale_, scale_, 1});
}

}  // namespace grainfall
