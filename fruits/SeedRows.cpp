#include "fruits/SeedRows.h"

#include <algorithm>

namespace grainfall {

int SeedRows::First(int k) const {
  int first = 0;
  for (int i = 0; i < std::min(k, Count()); ++i) first += counts_[static_cast<size_t>(i)];
  return first;
}

int SeedRows::RowOf(int index) const {
  if (index < 0) return -1;
  int end = 0;
  for (int k = 0; k < Count(); ++k) {
    end += counts_[static_cast<size_t>(k)];
    if (index < end) return k;
  }
  return -1;
}

}  // namespace grainfall
