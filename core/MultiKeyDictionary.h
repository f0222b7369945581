#pragma once
#include <map>

namespace grainfall {

/// A dictionary from K1 to an inner dictionary from K2 to V. It is itself the outer dictionary,
/// so every map operation on K1 applies.
template <typename K1, typename K2, typename V>
class MultiKeyDictionary : public std::map<K1, std::map<K2, V>> {
 public:
  /// The inner dictionary for key1, created empty and stored if absent.
  std::map<K2, V>& operator[](const K1& key1) { return std::map<K1, std::map<K2, V>>::operator[](key1); }
  /// True when an inner dictionary exists for key1 and it holds key2; never creates anything.
  bool ContainsKey(const K1& key1, const K2& key2) const {
    auto outer = this->find(key1);
    return outer != this->end() && outer->second.count(key2) > 0;
  }
};

}  // namespace grainfall
