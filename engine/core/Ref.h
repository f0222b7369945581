#pragma once
#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

/// A handle to a Node or Component that compares empty once its object is destroyed.
/// Resolve it at each use; the pointer it yields is valid only within the current call.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {
    if (object != nullptr) id_ = static_cast<const Object*>(object)->GetId();
  }
  template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const {
    Object* o = ObjectRegistry::Resolve(id_);
    return o != nullptr ? static_cast<T*>(o) : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* o) const { return Get() == o; }
  void Reset() { id_ = {}; }

 private:
  ObjectId id_{};
};

}  // namespace engine
