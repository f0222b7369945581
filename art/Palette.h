#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace art {

/// How a fruit's seeds are shaped; the seed looks draw one family per shape.
enum class SeedShape { Kernel, Ball, Drop, Aril, Nut, Lobe };

/// The colours of one fruit: its good and bad seeds, its flesh and its background.
struct FruitPalette {
  std::string fruit;
  SeedShape shape = SeedShape::Kernel;
  engine::Color seed;       ///< good seed
  engine::Color seedAccent; ///< second colour of a good seed (cap, tip, stripe)
  engine::Color bad;        ///< bad seed
  engine::Color flesh;      ///< the fruit around its seeds (sockets, cob, rind)
  engine::Color skyTop;     ///< background gradient
  engine::Color skyBottom;
  engine::Color shapeNear;  ///< large shapes of the background, near and far
  engine::Color shapeFar;
};

/// Colours of the game, per fruit and shared.
class Palette {
 public:
  /// The fruits in the order of the game's fruit types: corn, pea, watermelon, garnet, raspberry,
  /// blackberry, cherry, rotator, pistachio, almond, hazelnut, durian, apple.
  static const std::vector<FruitPalette>& Fruits();
  /// The palette of a fruit by its lower-case name; the corn's for an unknown name.
  static const FruitPalette& Of(std::string_view fruit);

  static engine::Color Gold() { return engine::Color::Hex(0xffc629); }
  static engine::Color GoldDeep() { return engine::Color::Hex(0xf08a00); }
  static engine::Color Cream() { return engine::Color::Hex(0xfff4dc); }
  static engine::Color WormPink() { return engine::Color::Hex(0xff8fa8); }
  static engine::Color Bone() { return engine::Color::Hex(0xefe8dc); }
  static engine::Color ButtonGreen() { return engine::Color::Hex(0x5fd34a); }
  static engine::Color ButtonBlue() { return engine::Color::Hex(0x3fa9f5); }
  static engine::Color ButtonOrange() { return engine::Color::Hex(0xff9a2e); }
  static engine::Color ButtonRed() { return engine::Color::Hex(0xf2524a); }
  static engine::Color Panel() { return engine::Color::Hex(0xfff1d6); }
  static engine::Color PanelEdge() { return engine::Color::Hex(0xe9b872); }
  static engine::Color Fog() { return engine::Color::Hex(0x9fb0c8); }
  static engine::Color Ice() { return engine::Color::Hex(0x9ee8ff); }
  static engine::Color Laser() { return engine::Color::Hex(0x3ee6ff); }
  static engine::Color Fire() { return engine::Color::Hex(0xff7a1a); }
  static engine::Color BombRed() { return engine::Color::Hex(0xe8343a); }
};

}  // namespace art
