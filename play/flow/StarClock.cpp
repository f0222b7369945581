/*
 * Adds up frame time and measures it against the level's two star limits, for the meter and for
 * the win.
 */
#include "play/flow/StarClock.h"

#include <nlohmann/json.hpp>

#include "play/hud/Hud.h"
#include "play/level/Level.h"

namespace grainfall {

void StarClock::Update(float deltaTime, const Level* level, Hud* hud) {
  // Time counts even while there is no level or HUD to show it.
  timer += deltaTime;
  if (level == nullptr || hud == nullptr) return;
  const float t3 = level->GetTimeFor3Stars();
  const float t2 = level->GetTimeFor2Stars();
  if (timer < t3) {
    hud->SetStarsProgress(3, (t3 - timer) / t3);
  } else if (timer < t2) {
    // With limits of 20 and 30, a timer of 25 gives (30 - 25) / (30 - 20) = 0.5.
    hud->SetStarsProgress(2, (t2 - timer) / (t2 - t3));
  } else {
    hud->SetStarsProgress(1, 0);
  }
}

int StarClock::StarsEarned(const Level* level) const {
  if (level == nullptr) return 1;
  if (timer <= level->GetTimeFor3Stars()) return 3;
  if (timer <= level->GetTimeFor2Stars()) return 2;
  return 1;
}

void StarClock::WriteSnapshot(nlohmann::json& controllerState) const { controllerState["timer"] = timer; }

}  // namespace grainfall
