#pragma once
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace engine {

/// An allocator whose vectors grow without zero-filling: for buffers that are written whole right
/// after they are sized (a file read into them, pixels converted into them). Values given
/// explicitly are constructed as usual.
template <class T>
class NoFillAllocator : public std::allocator<T> {
 public:
  template <class U>
  struct rebind {
    using other = NoFillAllocator<U>;
  };
  using std::allocator<T>::allocator;
  NoFillAllocator() noexcept = default;
  template <class U>
  NoFillAllocator(const NoFillAllocator<U>&) noexcept {}

  template <class U>
  void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(at)) U;
  }
  template <class U, class... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }
};

/// Bytes that are sized first and written after: resizing leaves them unset.
using Bytes = std::vector<uint8_t, NoFillAllocator<uint8_t>>;

}  // namespace engine
