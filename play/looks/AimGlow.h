#pragma once
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace grainfall {

/// The aim hint: a soft glow on the seed a strike would take now, so that a new player can read
/// the rule "the nearest seed in reach" off the fruit. On unless the player turns it off in the
/// settings ("aimHintOn", like the sound switches: absent or 1 is on). It only looks: it asks the
/// controller what a strike would take and follows that seed, after the frame's rules have run.
class AimGlow : public engine::Component {
 public:
  static constexpr const char* kPrefKey = "aimHintOn";
  /// The player's choice in the settings.
  static bool IsOn();

  /// `glow` is the picture that is moved onto the seed (shown only while there is one).
  explicit AimGlow(engine::Node* glow) : glow(glow) {}

  bool IsShown() const;
  /// Index in the level's seeds of the seed the glow is on (-1 when none).
  int TargetIndex() const { return target; }

  void WriteSnapshot(nlohmann::json& root) const override;

 protected:
  void LateUpdate() override;

 private:
  void Hide();

  engine::Ref<engine::Node> glow;
  int target = -1;
};

}  // namespace grainfall
