/*
 * Start launches a routine that waits out the delay, then destroys the node with this component.
 */
#include "screens/DisappearInSomeTime.h"

#include "engine/core/Template.h"

namespace grainfall {

void DisappearInSomeTime::Start() { StartRoutine(DisappearRoutine()); }

engine::Routine DisappearInSomeTime::DisappearRoutine() {
  co_await engine::Seconds(disappearTime);
  engine::Destroy(&GetNode());
}

}  // namespace grainfall
