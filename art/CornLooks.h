#pragma once
#include "art/LookSet.h"

namespace art {

/// The corn cob seen end-on, under its ring of seeds: "corn/back" (husk leaves fanning out behind
/// the cob) and "corn/middle" (the cob's body). A fruit scales both by twice its radius, so the
/// middle (1 × 1 world units) fills the ring and the husk reaches past it.
class CornLooks {
 public:
  static void AddTo(LookSet& set);
};

}  // namespace art
