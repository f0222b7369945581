#pragma once
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

/// A small number per component class (and per class a lookup asks for), and a table of which
/// classes are which: `GetComponent<T>` and the scene's lookups read one table cell instead of
/// running a dynamic_cast and its type-name compares. The first time a class is asked about a
/// given T, one dynamic_cast answers it and the answer (with the pointer offset for a mix-in that
/// is not itself a Component) is kept for every later component of that class.
class ComponentType {
 public:
  template <typename T>
  static uint32_t IndexOf() {
    static const uint32_t index = Next();
    return index;
  }

  /// The component as a T, or null: the table read of a dynamic_cast.
  template <typename T>
  static T* Cast(Component* c);
  template <typename T>
  static const T* Cast(const Component* c) {
    return Cast<T>(const_cast<Component*>(c));
  }

 private:
  static constexpr int32_t kUnknown = INT32_MIN;
  static constexpr int32_t kNotA = INT32_MIN + 1;

  static uint32_t Next();
  /// The kept answer for (concrete class, asked class): an offset, kNotA or kUnknown.
  static int32_t Cell(uint32_t concrete, uint32_t asked) {
    if (concrete >= table_.size()) return kUnknown;
    const std::vector<int32_t>& row = table_[concrete];
    return asked < row.size() ? row[asked] : kUnknown;
  }
  static void Keep(uint32_t concrete, uint32_t asked, int32_t answer);
  template <typename T>
  static int32_t Answer(Component* c);

  static inline uint32_t count_ = 0;
  static inline std::vector<std::vector<int32_t>> table_;
};

}  // namespace engine
