#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {

class TextureCache;

/// Looks, sizes and colours of the engine's own controls (dialogs and toasts). Each look is drawn
/// at the exact proportions it is shown at, so rounded corners never stretch.
class UiLooks {
 public:
  static constexpr const char* kPanel = "ui.panel";
  static constexpr const char* kToast = "ui.toast";
  static constexpr Color kInk = Color::Hex(0x3a2a1e);

  static constexpr Vec2 kPanelSize{900, 640};
  static constexpr float kPanelPadding = 40;
  static constexpr float kButtonHeight = 120;
  static constexpr float kButtonGap = 24;
  static constexpr Vec2 kToastSize{880, 130};

  /// Width of each button in a row of `count` (1 to 3) across the panel.
  static float ButtonWidth(int count);
  /// The look of a button in a row of `count`.
  static std::string ButtonLook(int count);

  /// Adds the looks to a texture cache (the UI's painter does this when it is made).
  static void Register(TextureCache& cache);
};

}  // namespace engine
