/*
 * Hands out one shared MainSceneParts, built on the first Get call.
 */
#include "play/MainSceneParts.h"

namespace grainfall {

MainSceneParts& MainSceneParts::Get() {
  static MainSceneParts parts;
  return parts;
}

}  // namespace grainfall
