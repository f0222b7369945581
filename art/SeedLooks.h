#pragma once
#include "art/LookSet.h"
#include "art/Palette.h"

namespace art {

/// The four looks of every fruit's ordinary seeds: "<fruit>/seed_good", "<fruit>/seed_good_eaten",
/// "<fruit>/seed_bad", "<fruit>/seed_bad_eaten". Good seeds are warm, round and glossy; bad seeds
/// are dark, wrinkled and carry a small skull; eaten seeds leave an empty socket.
class SeedLooks {
 public:
  /// World size of a seed at scale 1 (fruits scale their seeds to the ring).
  static constexpr engine::Vec2 kWorldSize{0.30f, 0.36f};
  /// The rectangle the seed drawings use.
  static constexpr engine::Vec2 kDesignSize{100, 120};

  static void AddTo(LookSet& set);
  /// Draws the seed of the palette's shape, good or bad, filling the design rectangle.
  static void DrawGood(engine::Canvas2D& c, const FruitPalette& p);
  static void DrawBad(engine::Canvas2D& c, const FruitPalette& p);
  static void DrawSocket(engine::Canvas2D& c, const FruitPalette& p, bool bad);
  /// A small skull in bone white centred on (x, y), `size` wide.
  static void DrawSkull(engine::Canvas2D& c, float x, float y, float size);
};

}  // namespace art
