#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/DataReader.h"
#include "play/level/Level.h"

namespace grainfall {

/// The seeds of a layered fruit (the watermelon's rows, the pomegranate's rings) are stored row
/// after row, row 0 first. This answers where each row begins and which row an index is in.
class SeedRows {
 public:
  SeedRows() = default;
  explicit SeedRows(std::vector<int> counts) : counts_(std::move(counts)) {}

  int Count() const { return static_cast<int>(counts_.size()); }
  /// Seeds in row k.
  int Size(int k) const { return k >= 0 && k < Count() ? counts_[static_cast<std::size_t>(k)] : 0; }
  /// Index of row k's first seed: the sum of the rows before it (the total for k = Count()).
  int First(int k) const;
  /// The row holding seed `index`, or -1 outside every row.
  int RowOf(int index) const;
  /// The row of `seed` in the fruit's list of seeds laid out row after row, or -1 when it is not there.
  int RowOf(const std::vector<Seed*>& seeds, const Seed* seed) const;

  /// What a layered fruit's settings ask for on one row.
  struct RowCounts {
    int bad = 0, bombs = 0, lasers = 0, colours = 0;
  };
  /// The counts `fruit` asks for on row k; a list too short for the row asks for none.
  template <typename FruitSettings>
  static RowCounts CountsOf(const FruitSettings& fruit, int k) {
    return {At(fruit.badSeedsOnRadiuses, k), At(fruit.bombsOnRadiuses, k), At(fruit.laserSeedsAmount, k),
            At(fruit.colorSeedsAmount, k)};
  }
  /// Entry k of a list of counts per row, 0 past its end.
  static int At(const std::vector<int>& counts, int k);

  /// A list of counts per row from level data (`field`: [8, 7, 6]); with `rowCount` set, the
  /// list must hold one count per row. A missing list reads as zeros, or fails when `required`.
  static std::vector<int> ReadCounts(const engine::DataReader& entry, const char* field, std::size_t rowCount,
                                     bool required);
  /// Reads a layered fruit's counts per row into `fruit`: `seedsOnRadiuses` (required, one row at
  /// least, each of one seed at least) and the bad seeds, bombs, lasers and colour switches wanted
  /// per row, one count per row. `row` and `seed` name them in the messages ("ring", "seed").
  template <typename FruitSettings>
  static void ReadRowCounts(const engine::DataReader& entry, const char* row, const char* seed, FruitSettings& fruit) {
    fruit.seedsOnRadiuses = ReadCounts(entry, "seedsOnRadiuses", 0, true);
    const std::size_t rowCount = fruit.seedsOnRadiuses.size();
    CheckSeedsOnRadiuses(entry, row, seed, fruit.seedsOnRadiuses);
    fruit.badSeedsOnRadiuses = ReadCounts(entry, "badSeedsOnRadiuses", rowCount, false);
    fruit.bombsOnRadiuses = ReadCounts(entry, "bombsOnRadiuses", rowCount, false);
    fruit.laserSeedsAmount = ReadCounts(entry, "laserSeedsAmount", rowCount, false);
    fruit.colorSeedsAmount = ReadCounts(entry, "colorSeedsAmount", rowCount, false);
  }
  /// What a layered fruit promises: `base` (power-up seed, insect) with the bad seeds and the
  /// specials of every row.
  static Level::Promise Promised(Level::Promise base, const std::vector<int>& bad, const std::vector<int>& bombs,
                                 const std::vector<int>& lasers, const std::vector<int>& colours);

 private:
  static void CheckSeedsOnRadiuses(const engine::DataReader& entry, const char* row, const char* seed,
                                   const std::vector<int>& counts);

  std::vector<int> counts_;
};

}  // namespace grainfall
