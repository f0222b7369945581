#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/DataReader.h"
#include "play/level/Level.h"

namespace grainfall {

/// The places of a ring's (or a row's) special seeds: bombs, lasers and colour seeds. A fruit
/// draws them at random with its own spacing test; when the draws leave a kind short (the
/// spacing test found no room in its draws, or a special landed where a bad seed or another
/// special goes), the specials are spread over the ring afresh, four places apart and four
/// places from the place the ring keeps free, so a level always holds what its template asks
/// for. The loaders ask `Room` whether a template asks for more than any layout can hold.
class SpecialPlaces {
 public:
  /// The least distance, in places, between two specials and between a special and the kept place.
  static constexpr int kApart = 4;

  struct Ring {
    int first = 0;     ///< index of the ring's first place
    int size = 0;      ///< places on the ring
    int usable = -1;   ///< only the first `usable` places hold a seed (-1: all of them)
    /// The place the specials keep away from, as an index: the power-up seed's, or on a ring
    /// without one its last place (first + size - 1), which keeps them off the top; -1: none.
    int keptFree = -1;
  };
  /// One kind of special: its places so far, how many the template asks for, and whether it
  /// turns its two neighbours bad (bombs and lasers do, colour seeds do not).
  struct Kind {
    std::vector<int>* places = nullptr;
    int wanted = 0;
    bool badNeighbours = true;
  };

  /// The cob's draws for one kind of special, which the ring fruits share: up to 100 random
  /// places on a ring of `n`, a place refused when it lies fewer than `kApart` places from the
  /// power-up seed `powerUp` (-1 keeps the top free) or from a place in `keepAwayFrom`, looking
  /// across the ring's end one way only, as the cob has always spaced its specials. An accepted
  /// place joins `places` and goes to `accepted` (which marks its bad neighbours).
  static void DrawOnRing(int n, int powerUp, std::vector<int>& places, int wanted,
                         const std::vector<const std::vector<int>*>& keepAwayFrom,
                         const std::function<void(int place)>& accepted);
  /// A row's draws for one kind of special, which the layered fruits share: up to 100 random
  /// places from `first` up to `end` (not included), a place refused when `clashes(other, place)`
  /// holds for a list in `keepAwayFrom`. An accepted place joins `places` and goes to `accepted`
  /// (when set: the kinds that turn their neighbours bad).
  static void DrawInRow(int first, int end, std::vector<int>& places, int wanted,
                        const std::vector<const std::vector<int>*>& keepAwayFrom,
                        const std::function<bool(const std::vector<int>& other, int place)>& clashes,
                        const std::function<void(int place)>& accepted);
  /// Whether the draws kept the promise: every kind holds `wanted` places on seeds of the ring,
  /// no place is taken twice, none lies on `bad` or on the power-up seed's place `powerUp`
  /// (-1: none), and the power-up seed's place is not bad.
  static bool Kept(const Ring& ring, const std::vector<Kind>& kinds, const std::vector<int>& bad, int powerUp);
  /// Lays every kind out afresh, in order, on places `kApart` apart from one another and from
  /// the kept place, chosen with the shared random generator among the layouts that fit. When
  /// the ring has too little room the later kinds come short (the loaders refuse such templates).
  static void Spread(const Ring& ring, const std::vector<Kind>& kinds);
  /// Both steps after a fruit's own draws: when they did not keep the promise, the kinds are
  /// spread afresh and the bad places made again from nothing by `markNeighbours`, for the
  /// power-up seed's place first and then for every special whose kind has bad neighbours.
  static void Keep(const Ring& ring, const std::vector<Kind>& kinds, std::vector<int>& bad, int powerUp,
                   const std::function<void(int place)>& markNeighbours);
  /// The most specials the ring holds wherever its power-up seed falls among the usable places
  /// (`withPowerUp`), or with the last place kept free for the top when `keepsTop`.
  static int Room(int size, int usable, bool withPowerUp, bool keepsTop);
  /// The counts a template asks for on one ring, by field name, in the order they are placed.
  struct Asked {
    const char* field;
    int amount;
  };
  /// Records a data fault on `entry` when the `asked` specials exceed the `room` of a ring: the
  /// message names the field placed last (whose seeds would be missing) and `where`.
  static void CheckRoom(const engine::DataReader& entry, const std::vector<Asked>& asked, const std::string& where,
                        int room);
  /// The same for a ring of `settings.seedsAmount` seeds that keeps its power-up seed's place
  /// (or its top) free, with its bombs and the `lasers` and `colours` asked for; only the first
  /// `usable` places hold a seed when it is set.
  static void CheckRing(const engine::DataReader& entry, const LevelSettings& settings, int lasers, int colours,
                        int usable = -1);
  /// The same for a layered fruit, row by row (`rowName` "row" or "ring"): the counts per row
  /// are given by `bombs`, `lasers` and `colours`; the power-up seed lies on row 0 when
  /// `powerUpOnFirstRow`.
  static void CheckRows(const engine::DataReader& entry, const char* rowName, const std::vector<int>& sizes,
                        const std::vector<int>& bombs, const std::vector<int>& lasers, const std::vector<int>& colours,
                        bool powerUpOnFirstRow);
};

}  // namespace grainfall
