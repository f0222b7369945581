#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

/// Components in creation order, kept by the engine as they come and go (all live components,
/// or those enabled on an active node) so that a step of the frame visits only its members.
/// Members may join or leave while the list is being gone through: one that joins after the
/// current place is visited in that same pass, one that joins before it is not, one that leaves
/// is skipped. A pass is not re-entrant.
class ComponentRegistry {
 public:
  void Add(Component* component, uint64_t sequence);
  void Remove(Component* component, uint64_t sequence);
  void Clear();
  size_t Count() const { return entries_.size() - holes_; }

  /// Calls fn(Component*) for each member in creation order; fn must not add or remove members.
  template <typename Fn>
  void ForEachUnchanged(Fn&& fn) const {
    for (const Entry& entry : entries_)
      if (entry.component != nullptr) fn(entry.component);
  }

  /// Calls fn(Component*) for each member created before `sequenceLimit`, in creation order.
  template <typename Fn>
  void ForEach(Fn&& fn, uint64_t sequenceLimit = UINT64_MAX) {
    Compact();
    for (cursor_ = 0; cursor_ < entries_.size(); ++cursor_) {
      const Entry entry = entries_[cursor_];
      if (entry.sequence >= sequenceLimit) break;
      if (entry.component != nullptr) fn(entry.component);
    }
    cursor_ = kNoPass;
  }

 private:
  static constexpr size_t kNoPass = SIZE_MAX;
  struct Entry {
    uint64_t sequence;
    Component* component;  ///< null once removed (compacted away between passes)
  };
  size_t Find(uint64_t sequence) const;
  void Compact();

  std::vector<Entry> entries_;
  size_t holes_ = 0;
  size_t cursor_ = kNoPass;
};

}  // namespace engine
