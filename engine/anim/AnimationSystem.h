#pragma once
#include "engine/core/EngineSystem.h"

namespace engine {

/// Step 6 of the frame: advances every active SkeletonAnimation (world and UI forms) and then
/// every active Animator by the scaled frame time. Registered with the engine on demand by the
/// first of those components to wake (EnsureRegistered), so nothing needs setting up by hand.
class AnimationSystem : public EngineSystem {
 public:
  /// Adds the system to the engine unless it is there already.
  static void EnsureRegistered();

  void Animate(float dt) override;
};

}  // namespace engine
