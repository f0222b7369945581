/*
 * Sets the node's rotation back to zero in every LateUpdate.
 */
#include "screens/DoNotRotate.h"

#include "engine/core/Node.h"

namespace grainfall {

void DoNotRotate::LateUpdate() { GetNode().SetRotation(0); }

}  // namespace grainfall
