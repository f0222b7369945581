#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Node.h"
#include "play/level/Level.h"

namespace grainfall {

/// A ring of seeds laid clockwise from the top, as the cob lays them out and the fruits that grew
/// from it: which places hold the specials, how wide each seed is, where a seed of a place stands
/// and which places a blast reaches. Places are indices into the fruit's list of seeds.
class SeedRing {
 public:
  /// The places drawn for one level: the power-up seed's (-1: none), the bad seeds' and each
  /// special's.
  struct Places {
    int powerUp = -1;
    std::vector<int> bad, bombs, lasers, colours;

    /// A bomb, laser, colour or power-up place: its seed keeps the average width.
    bool IsSpecial(int place) const;
    /// The type of the seed at `place`: the power-up seed is `powerUpType`, a place no list
    /// names is `plain`.
    Seed::SeedType TypeAt(int place, Seed::SeedType powerUpType, Seed::SeedType plain) const;
  };

  static bool Contains(const std::vector<int>& list, int value);
  static int Next(int place, int n) { return place + 1 == n ? 0 : place + 1; }
  static int Previous(int place, int n) { return place - 1 < 0 ? n - 1 : place - 1; }
  /// Turns the two neighbours of `place` bad; a neighbour two specials share counts once
  /// towards the bad seeds asked for.
  static void MarkNeighbours(std::vector<int>& bad, int place, int n);
  /// The cob's draw of a level's places on a ring of `n`, from the shared random generator: the
  /// power-up seed when the level has one, then the bombs, `lasers` and `colours` (spread afresh
  /// when the draws did not keep the template's promise), then up to 100 draws for the bad
  /// seeds. With `spoilNeighbours` the power-up seed, bombs and lasers turn their neighbours bad.
  static Places Choose(int n, const LevelSettings& settings, int lasers, int colours, bool spoilNeighbours);
  /// Widths of `count` seeds that fill `total` degrees: a seed for which `special(i)` holds is
  /// 100 wide, every other one is drawn between `low` and `high`, and then all are scaled.
  static std::vector<float> DrawWidths(int count, const std::function<bool(int i)>& special, float low, float high,
                                       float total);
  /// Centre angles of seeds of these widths laid clockwise without gaps, the first one's edge at `from`.
  static std::vector<float> CentreAngles(const std::vector<float>& widths, float from = 0);
  /// Puts a seed at centre angle `angle` on a ring of `radius`, turned outward; its scale is left as it is.
  static void Stand(engine::Node& node, float angle, float radius);
  /// Stands a seed on the ring as `Stand` does and scales it
  /// `factor` × radius / `count` for a seed of average width (`width` degrees of 360 / count).
  static void Place(engine::Node& node, float angle, float width, float radius, float count, float factor);
  /// The places a bomb at `place` reaches on a ring of `n`: the next two clockwise, then the two
  /// before it (on a small ring a place can stand twice).
  static std::array<int, 4> TwoEachSide(int place, int n);
};

}  // namespace grainfall
