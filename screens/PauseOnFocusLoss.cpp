/*
 * Opens the HUD's pause menu once when the window loses focus during a live level.
 */
#include "screens/PauseOnFocusLoss.h"

#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "play/flow/Gameplay.h"
#include "play/hud/Hud.h"

namespace grainfall {

void PauseOnFocusLoss::Update() {
  const bool focused = engine::Screen::focused;
  const bool lost = wasFocused && !focused;
  // Stored before the return, so a long loss of focus counts only in its first frame.
  wasFocused = focused;
  if (!lost) return;
  Gameplay* gameplay = Gameplay::Instance();
  Hud* hud = GetNode().GetComponent<Hud>();
  const bool live = gameplay != nullptr && !gameplay->IsPaused() && gameplay->GetCurrentLevel() != nullptr;
  if (live && hud != nullptr && !hud->IsPauseMenuVisible()) hud->Pause();
}

}  // namespace grainfall
