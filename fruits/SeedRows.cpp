/*
 * Maps between seed indices and rows by summing the counts of the rows, and reads such counts from
 * level data. Row numbers and indices start at 0. A problem in the data is reported through the
 * reader's Fail.
 */
#include "fruits/SeedRows.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace grainfall {

int SeedRows::First(int k) const {
  int first = 0;
  // Capping k at Count() makes any larger k give the total: with counts 8, 7, 6, First(2) is 15
  // and First(3) and First(9) are both 21. A negative k gives 0.
  for (int i = 0; i < std::min(k, Count()); ++i) first += counts_[static_cast<size_t>(i)];
  return first;
}

int SeedRows::RowOf(int index) const {
  if (index < 0) return -1;
  int end = 0;
  for (int k = 0; k < Count(); ++k) {
    end += counts_[static_cast<size_t>(k)];
    // `end` is one past row k, so with counts 8, 7, 6 index 8 fails 8 < 8 and lands in row 1. A
    // row of 0 seeds is passed over.
    if (index < end) return k;
  }
  return -1;
}

int SeedRows::RowOf(const std::vector<Seed*>& seeds, const Seed* seed) const {
  const auto it = std::find(seeds.begin(), seeds.end(), seed);
  return it == seeds.end() ? -1 : RowOf(static_cast<int>(it - seeds.begin()));
}

int SeedRows::At(const std::vector<int>& counts, int k) {
  return k >= 0 && static_cast<size_t>(k) < counts.size() ? counts[static_cast<size_t>(k)] : 0;
}

Level::Promise SeedRows::Promised(Level::Promise base, const std::vector<int>& bad, const std::vector<int>& bombs,
                                  const std::vector<int>& lasers, const std::vector<int>& colours) {
  base.bad = std::accumulate(bad.begin(), bad.end(), 0);
  base.bombs = std::accumulate(bombs.begin(), bombs.end(), 0);
  base.lasers = std::accumulate(lasers.begin(), lasers.end(), 0);
  base.colours = std::accumulate(colours.begin(), colours.end(), 0);
  return base;
}

std::vector<int> SeedRows::ReadCounts(const engine::DataReader& e, const char* field, size_t rowCount, bool required) {
  std::vector<int> counts;
  if (!e.Has(field)) {
    if (required) e.Fail(std::string("`") + field + "` is missing: a list of counts, one per row");
    return std::vector<int>(rowCount, 0);
  }
  for (const engine::DataReader& item : e.Array(field)) counts.push_back(item.AsInt(0, 200));
  if (!required && counts.size() != rowCount)
    e.Fail(std::string("`") + field + "` must hold one count per row (" + std::to_string(rowCount) + "), got " +
           std::to_string(counts.size()));
  return counts;
}

void SeedRows::CheckSeedsOnRadiuses(const engine::DataReader& e, const char* row, const char* seed,
                                    const std::vector<int>& counts) {
  // The Has test keeps a missing list, which ReadCounts has already reported, from being reported
  // a second time.
  if (e.Has("seedsOnRadiuses") && counts.empty())
    e.Fail(std::string("`seedsOnRadiuses` must hold at least one ") + row);
  for (int n : counts)
    if (n < 1) e.Fail(std::string("`seedsOnRadiuses` ") + row + "s must hold at least one " + seed);
}

}  // namespace grainfall
