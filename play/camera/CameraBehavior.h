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

  engine::Ref<engine::Node> fog;
  float size = kBaseSize;
  std::string state;
  bool animatorEnabled = true;
};

}  // namespace grainfall
