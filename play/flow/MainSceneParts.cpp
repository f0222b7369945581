/*
 * Holds the program's one shared set of hooks, created empty on first use.
 */
#include "play/flow/MainSceneParts.h"

namespace grainfall {

MainSceneParts& MainSceneParts::Get() {
  static MainSceneParts parts;
  return parts;
}

}  // namespace grainfall
