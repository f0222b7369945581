/*
 * Holds the colour table of the fruits and looks a fruit up by name. The table is built on the
 * first call of Fruits and is const from then on, so references to its rows stay valid and drawing
 * closures can keep them. The order of the rows is part of the contract, as the header ties it to
 * the game's fruit types.
 */
#include "art/Palette.h"

namespace art {

using engine::Color;

namespace {

// The arguments follow the field order of FruitPalette, which the braces below fill by position.
// Eight of them are plain integers, so two swapped colours would compile without a warning.
FruitPalette Make(std::string fruit, SeedShape shape, uint32_t seed, uint32_t accent, uint32_t bad, uint32_t flesh,
                  uint32_t top, uint32_t bottom, uint32_t nearShape, uint32_t farShape) {
  return {std::move(fruit),  shape,          Color::Hex(seed),      Color::Hex(accent),   Color::Hex(bad),
          Color::Hex(flesh), Color::Hex(top), Color::Hex(bottom), Color::Hex(nearShape), Color::Hex(farShape)};
}

}  // namespace

const std::vector<FruitPalette>& Palette::Fruits() {
  // Good seeds stay warm and bright, bad seeds dark and dull, so no two fruits confuse them.
  static const std::vector<FruitPalette> fruits = {
      Make("corn", SeedShape::Kernel, 0xffc83a, 0xfff0a0, 0x4a3f52, 0xf2dc8c, 0x8fd3ff, 0xfff1c9, 0x6cbf4a, 0xa8dd7a),
      Make("pea", SeedShape::Ball, 0x8ee05a, 0xd8f7a0, 0x3f4a3c, 0x4fa83d, 0xc9f0ff, 0xeaffd9, 0x5bb84a, 0x9edc8a),
      Make("watermelon", SeedShape::Drop, 0xff5a5f, 0xffd0c8, 0x3a2f36, 0x58b84a, 0xffe3cf, 0xfff6e8, 0x7ccf5c, 0xffb4a8),
      Make("garnet", SeedShape::Aril, 0xff3d5f, 0xffb3c2, 0x46313f, 0xf6d6a8, 0xffd7dd, 0xfff3e6, 0xd94a5c, 0xf7a7b2),
      Make("raspberry", SeedShape::Ball, 0xff4f7b, 0xffb8cc, 0x45303d, 0xe83a63, 0xffe0ea, 0xfff7f0, 0x6bc25a, 0xffb0c6),
      Make("blackberry", SeedShape::Ball, 0xb34de0, 0xe8b8ff, 0x363640, 0x7a2fa0, 0xd9d2ff, 0xf4efff, 0x5a9e4a, 0xb9a8f0),
      Make("cherry", SeedShape::Ball, 0xf0283c, 0xff9aa5, 0x3f2f3a, 0x8c1c2c, 0xffd9d2, 0xfff5ea, 0x6bbd4f, 0xf5a0a0),
      Make("rotator", SeedShape::Kernel, 0xffa02e, 0xffe0a0, 0x474052, 0xe8c45a, 0xa6e1ff, 0xfff0d0, 0xf29f3b, 0xffd590),
      Make("pistachio", SeedShape::Nut, 0xa8d84e, 0xf0e0b0, 0x454a3a, 0xe8d2a6, 0xdff3c8, 0xfffbe8, 0x9fc75a, 0xd9e9a8),
      Make("almond", SeedShape::Drop, 0xe0a060, 0xffe3c0, 0x4a3d38, 0xf4dcb8, 0xffe6c8, 0xfff8ee, 0xd9955a, 0xf2c99a),
      Make("hazelnut", SeedShape::Nut, 0xd0843e, 0xf5c98a, 0x463a36, 0x8c5a32, 0xf3dcc0, 0xfff6ea, 0xb8733a, 0xe6b98a),
      Make("durian", SeedShape::Lobe, 0xffd85a, 0xfff2b0, 0x4a4536, 0x9bbf3a, 0xe6f5b8, 0xfffbe6, 0x7faa36, 0xcfe38a),
      Make("apple", SeedShape::Drop, 0xc8642e, 0xf7c08a, 0x3f3238, 0xfff0c8, 0xcdeeff, 0xf3ffe8, 0xe0414a, 0x9fd870),
  };
  return fruits;
}

// Compares names exactly, so "Corn" does not match "corn" and falls through to the first row. That
// row is the fallback for an unknown or empty name, which is one more reason for corn to stay at
// the front.
const FruitPalette& Palette::Of(std::string_view fruit) {
  for (const FruitPalette& p : Fruits()) {
    if (p.fruit == fruit) return p;
  }
  return Fruits().front();
}

}  // namespace art
