#pragma once
#include <optional>

#include "engine/platform/SdlPlatform.h"

namespace app {

/// The window's size, place and fullscreen choice, kept in the preference store from one start
/// to the next ("windowX", "windowY", "windowWidth", "windowHeight", "windowFullscreen").
class WindowMemory {
 public:
  using Placement = engine::SdlPlatform::Placement;
  static constexpr int kMinWidth = 180;
  static constexpr int kMinHeight = 320;
  static constexpr int kMaxSide = 16384;

  /// The placement saved by the last run; none when there is none, or when a stored value is
  /// not a window size (logged: the game then opens its default window).
  static std::optional<Placement> Load();
  /// Stores the placement and saves the store.
  static void Save(const Placement& placement);
};

}  // namespace app
