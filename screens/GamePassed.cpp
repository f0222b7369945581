/*
 * Plays the click sound, then restarts through Gameplay with RT_None, if a Gameplay exists.
 */
#include "screens/GamePassed.h"

#include "core/RestartType.h"
#include "play/flow/Gameplay.h"
#include "play/looks/Looks.h"

namespace grainfall {

void GamePassed::MainMenu() {
  Looks::Sound(GetNode(), "click");
  if (Gameplay* g = Gameplay::Instance()) g->Restart(RT_None);
}

}  // namespace grainfall
