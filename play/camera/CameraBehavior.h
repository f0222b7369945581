#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "core/BaseSceneManager.h"
#include "engine/core/Ref.h"

namespace grainfall {

/// The game camera's moves: shake on bombs, lasers and victory, lift for the revive offer, a
/// push in a direction when the UFO launches, and the fog overlay in front of the scene.
class CameraBehavior : public BaseSceneManager<CameraBehavior> {
 public:
  static constexpr float kBaseSize = 5.0f;
  static constexpr float kTallScreenSize = 6.0869565f;

  explicit CameraBehavior(engine::Node* fog = nullptr) : fog(fog) {}

  void Shake() { PlayState("Base Layer.CameraShake"); }
  void Up() { PlayState("Base Layer.Up"); }
  void Down() { PlayState("Base Layer.Down"); }
  /// Shakes the camera twice along `angle` (degrees), dying away over 0.2 s, back to its start.
  void Push(float angle);
  engine::Routine PushCoroutine(float angle);
  /// A peck's small answer: the view closes in by a hair and back over 0.14 s. It zooms and never
  /// moves the camera, so it leaves the shake, the lift and the push their positions; while one
  /// of those is moving the camera, the bigger move says enough and the nudge is skipped.
  void Nudge();
  bool IsNudging() const { return nudging; }
  void SetFogEnabled(bool isOn);

  /// Half the view height in world units.
  float GetSize() const { return size; }
  /// The animator state played last ("" before any).
  const std::string& GetState() const { return state; }
  bool IsAnimatorEnabled() const { return animatorEnabled; }

  void WriteSnapshot(nlohmann::json& root) const override;

 protected:
  void Awake() override;

 private:
  void PlayState(const std::string& name);
  void SetAnimatorEnabled(bool enabled);
  bool IsMoving() const;
  engine::Routine NudgeCoroutine();

  engine::Ref<engine::Node> fog;
  float size = kBaseSize;
  std::string state;
  bool animatorEnabled = true;
  bool pushing = false;
  bool nudging = false;
  engine::RoutineHandle nudge;
};

}  // namespace grainfall
