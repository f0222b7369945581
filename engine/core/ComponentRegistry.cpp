/*
 * Keeps a list of components sorted by creation sequence that can change while a pass walks it.
 * Removal only blanks an entry, so positions hold still during the pass, and Compact drops the
 * blanks later.
 */
#include "engine/core/ComponentRegistry.h"

#include <algorithm>

namespace engine {

// Blanked entries keep their sequence, so the binary search still works across them.
size_t ComponentRegistry::Find(uint64_t sequence) const {
  auto at = std::lower_bound(entries_.begin(), entries_.end(), sequence,
                             [](const Entry& e, uint64_t s) { return e.sequence < s; });
  return static_cast<size_t>(at - entries_.begin());
}

void ComponentRegistry::Add(Component* component, uint64_t sequence) {
  // New components come last, so this is nearly always an append.
  size_t at = entries_.empty() || entries_.back().sequence < sequence ? entries_.size() : Find(sequence);
  if (at < entries_.size() && entries_[at].sequence == sequence) {
    if (entries_[at].component == nullptr) --holes_;
    entries_[at].component = component;
    return;
  }
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), Entry{sequence, component});
  // Without this step the pass would visit the current component twice.
  if (cursor_ != kNoPass && at <= cursor_) ++cursor_;  // the place being visited moved up by one
}

void ComponentRegistry::Remove(Component* component, uint64_t sequence) {
  size_t at = Find(sequence);
  if (at >= entries_.size() || entries_[at].component != component) return;
  entries_[at].component = nullptr;
  ++holes_;
  Compact();
}

void ComponentRegistry::Clear() {
  entries_.clear();
  holes_ = 0;
}

void ComponentRegistry::Compact() {
  // Waits until over half the entries are blank: of 5, 2 stay and 3 are erased.
  if (cursor_ != kNoPass || holes_ * 2 <= entries_.size()) return;
  std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
  holes_ = 0;
}

}  // namespace engine
