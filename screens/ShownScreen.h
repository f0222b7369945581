#pragma once
#include "engine/core/Component.h"

namespace grainfall {

/// A menu screen that sets itself up each time it is shown. The set-up waits for the first frame
/// update after the screen is shown, so that the level controller has read the player's progress
/// even when the screen is shown as the scene is built.
class ShownScreen : public engine::Component {
 protected:
  /// Each time the screen is shown, before its first frame.
  virtual void OnShown() {}
  /// Every frame while shown, after OnShown.
  virtual void OnFrame() {}
  void OnEnable() override { pendingShow = true; }
  void Update() final {
    if (pendingShow) {
      pendingShow = false;
      OnShown();
    }
    OnFrame();
  }
  /// Runs the set-up now if it is still due (a handler that arrives before the first frame).
  void ShowNowIfPending() {
    if (!pendingShow) return;
    pendingShow = false;
    OnShown();
  }

 private:
  bool pendingShow = false;
};

}  // namespace grainfall
