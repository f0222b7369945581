#pragma once
#include "core/BaseSceneManager.h"

namespace engine {
class Canvas;
}

namespace grainfall {

/// The main scene's interface frame: its margins keep the buttons clear of the bottom bar, and on
/// very tall screens (more than twice as high as wide) of the top notch as well. Each screen that
/// hangs pieces from a frame carries one (UiKit::Frame); the margins follow a resized window.
class UI : public BaseSceneManager<UI> {
 public:
  /// `uiMargins` is the stretched frame the screens sit in; `canvas` is its canvas (either may be
  /// null in bare test scenes).
  UI(engine::Node* uiMargins, engine::Canvas* canvas);

  /// Applies the margins for the current screen size.
  void UpdateMargins();

  static constexpr float kTallAspect = 2.0f;

 protected:
  void Awake() override { UpdateMargins(); }
  void Update() override;

 private:
  engine::Ref<engine::Node> uiMargins;
  engine::Ref<engine::Canvas> canvas;
  int marginsWidth = 0, marginsHeight = 0;  ///< the screen size the margins were set for
};

}  // namespace grainfall
