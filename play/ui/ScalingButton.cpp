/*
 * Turns the pointer's state into a shrink: each Update first settles pointerDown, then moves
 * downTimer by real time, and that timer is also the fraction taken off the scale read in Awake.
 */
#include "play/ui/ScalingButton.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEventSystem.h"

namespace grainfall {

using engine::Input;

void ScalingButton::Awake() { startScale = GetNode().localScale(); }

bool ScalingButton::IsUnderPointer() const {
  engine::Graphic* hit = engine::UiEventSystem::RaycastTopmost(Input::PointerPosition());
  for (const engine::Node* n = hit != nullptr ? &hit->GetNode() : nullptr; n != nullptr; n = n->GetParent())
    if (n == &GetNode()) return true;
  return false;
}

void ScalingButton::TrackPointer() {
  if (Input::GetPointerDown()) {
    // Only a new press can start the effect; sliding onto the button while already holding does
    // not.
    pointerDown = IsUnderPointer();
  } else if (pointerDown && (Input::GetPointerUp() || !Input::GetPointer() || !IsUnderPointer())) {
    pointerDown = false;
  }
}

void ScalingButton::Update() {
  TrackPointer();
  if (!pointerDown && downTimer == 0) return;  // at rest: the node's scale is left to its looks
  // Real time: buttons answer at the same speed during a freeze.
  const float dt = engine::Time::unscaledDeltaTime;
  if (pointerDown) {
    downTimer = downTimer < kMaxShrink ? downTimer + dt : kMaxShrink;
  } else {
    // Ends on exactly 0, which the rest test above compares with, and that frame restores
    // startScale.
    downTimer = downTimer > 0 ? downTimer - dt : 0;
  }
  GetNode().SetLocalScale(startScale * (1 - downTimer));
}

}  // namespace grainfall
