#pragma once
#include <memory>

#include "engine/anim/SkeletonData.h"

namespace art {

/// Rigs of scene-wide effects and HUD figures: the victory blast ("explosion_big":
/// "explode_big"), the UFO's sky ("space") and the colour-switch overlay ("color_switch"), both
/// "appear", "idle", "disappear", in world units; and, in canvas units, the tutorial card
/// ("tutorial_card": "appear", "corn", "corn2", "tnt", "worm", "disappear"), the tap hint
/// ("tap_hint": "idle") and the pause menu's bird ("bird_button": "birds_appear", "birds_idle").
class OverlayRigs {
 public:
  static std::shared_ptr<const engine::SkeletonData> ExplosionBig();
  static std::shared_ptr<const engine::SkeletonData> Space();
  static std::shared_ptr<const engine::SkeletonData> ColorSwitch();
  static std::shared_ptr<const engine::SkeletonData> TutorialCard();
  static std::shared_ptr<const engine::SkeletonData> TapHint();
  static std::shared_ptr<const engine::SkeletonData> BirdButton();
};

}  // namespace art
