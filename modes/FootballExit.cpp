/*
 * Turns the back key, polled each frame, or a call to Leave into a single restart into RT_Modes,
 * after a fade when the node has one.
 */
#include "modes/FootballExit.h"

#include "core/MainManager.h"
#include "engine/core/Node.h"
#include "engine/ui/UiEventSystem.h"
#include "modes/FootballFade.h"

namespace grainfall {

void FootballExit::Update() {
  if (engine::UiEventSystem::GetBackKeyDown()) Leave();
}

void FootballExit::Leave() {
  if (leaving) return;
  leaving = true;
  FootballFade* fade = GetNode().GetComponent<FootballFade>();
  if (fade == nullptr) {
    MainManager::Restart(RT_Modes);
    return;
  }
  fade->FadeOutThen([] { MainManager::Restart(RT_Modes); });
}

}  // namespace grainfall
