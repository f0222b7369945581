#include "modes/FootballExit.h"

#include "core/MainManager.h"
#include "engine/ui/UiEventSystem.h"

namespace grainfall {

void FootballExit::Update() {
  if (engine::UiEventSystem::GetBackKeyDown()) MainManager::Restart(RT_Modes);
}

}  // namespace grainfall
