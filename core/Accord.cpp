/*
 * Flags the owning node as kept when the component wakes.
 */
#include "core/Accord.h"

#include "engine/core/Node.h"

namespace grainfall {

void Accord::Awake() { GetNode().KeepAcrossSceneLoads(); }

}  // namespace grainfall
