#pragma once

#include "play/seeds/Seed.h"

namespace grainfall {

/// The skins a fruit's seed rig wears for each seed type, the same names in every rig that
/// shows specials in a seed's place (the nuts, the durian's and the apple's slices).
class SeedSkins {
 public:
  /// "bad", "tnt", "color", "space", "ice" or "aim"; "normal" for a plain good seed (a laser
  /// and a regrowing seed look plain too).
  static const char* For(Seed::SeedType type);
};

}  // namespace grainfall
