#pragma once
#include "engine/core/Math.h"

namespace engine {

/// Looks and colours of the engine's own controls (dialogs and toasts).
class UiLooks {
 public:
  static constexpr const char* kPanel = "ui.panel";
  static constexpr const char* kButton = "ui.button";
  static constexpr const char* kToast = "ui.toast";
  static constexpr Color kInk = Color::Hex(0x3a2a1e);
};

}  // namespace engine
