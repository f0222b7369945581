/*
 * Turns a seed type into the name of its skin, with the types that look plain sharing one name.
 */
#include "fruits/SeedSkins.h"

namespace grainfall {

const char* SeedSkins::For(Seed::SeedType type) {
  using SeedType = Seed::SeedType;
  switch (type) {
    case SeedType::Bad: return "bad";
    case SeedType::Bomb: return "tnt";
    case SeedType::Color: return "color";
    case SeedType::UFO: return "space";
    case SeedType::Freeze: return "ice";
    case SeedType::Fire: return "aim";
    case SeedType::Good:
    case SeedType::Laser:
    case SeedType::Respawn: return "normal";
  }
  // Reached by a value that matches no case above, which then looks plain.
  return "normal";
}

}  // namespace grainfall
