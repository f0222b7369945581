#pragma once

namespace engine {

/// A subsystem the engine calls at its points of the frame (physics, animation, rendering).
/// Systems live as long as the Engine; they must not keep raw pointers to nodes across frames.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// Step 3: one fixed physics step of scaled time (1/50 s); may run zero or several times.
  virtual void FixedStep(float /*dt*/) {}
  /// Step 3, after the fixed steps: dispatch queued trigger events to components.
  virtual void AfterFixedSteps() {}
  /// Step 6: advance skeletons, animators and particles by the scaled frame time.
  virtual void Animate(float /*dt*/) {}
  /// Step 8: draw every camera into its target, then the screen.
  virtual void Render() {}
  /// A scene has been unloaded: drop every per-scene record.
  virtual void OnSceneUnloaded() {}
};

}  // namespace engine
