/*
 * Keeps the window's position, size and fullscreen state in Prefs between runs. Load reads back
 * what Save wrote, and answers nothing when the size is missing or out of range.
 */
#include "app/WindowMemory.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

namespace app {

using engine::Prefs;

std::optional<WindowMemory::Placement> WindowMemory::Load() {
  if (!Prefs::HasKey("windowWidth") || !Prefs::HasKey("windowHeight")) return std::nullopt;
  Placement p;
  p.width = Prefs::GetInt("windowWidth");
  p.height = Prefs::GetInt("windowHeight");
  if (p.width < kMinWidth || p.height < kMinHeight || p.width > kMaxSide || p.height > kMaxSide) {
    engine::Log::Warning("saved window size " + std::to_string(p.width) + "x" + std::to_string(p.height) +
                         " is not a window: opening the default one");
    return std::nullopt;
  }
  // A valid size is enough: a missing position becomes 0, 0 and a missing flag means windowed.
  p.x = Prefs::GetInt("windowX", 0);
  p.y = Prefs::GetInt("windowY", 0);
  p.fullscreen = Prefs::GetInt("windowFullscreen", 0) == 1;
  return p;
}

void WindowMemory::Save(const Placement& placement) {
  Prefs::SetInt("windowX", placement.x);
  Prefs::SetInt("windowY", placement.y);
  Prefs::SetInt("windowWidth", placement.width);
  Prefs::SetInt("windowHeight", placement.height);
  Prefs::SetInt("windowFullscreen", placement.fullscreen ? 1 : 0);
  // Comes after the five values are set, so that one call covers them all.
  Prefs::Save();
}

}  // namespace app
