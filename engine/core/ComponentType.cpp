#include "engine/core/ComponentType.h"

namespace engine {

uint32_t ComponentType::Next() { return ++count_; }

void ComponentType::Keep(uint32_t concrete, uint32_t asked, int32_t answer) {
  if (concrete == 0) return;  // a component of no known class is asked again each time
  if (table_.size() <= concrete) table_.resize(concrete + 1);
  std::vector<int32_t>& row = table_[concrete];
  if (row.size() <= asked) row.resize(asked + 1, kUnknown);
  row[asked] = answer;
}

}  // namespace engine
