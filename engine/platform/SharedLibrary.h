#pragma once
#include <string>

namespace engine {

/// Functions of a system library opened at run time (dlopen) rather than linked, so the program
/// starts without it and says plainly what is missing when it is not there.
class SharedLibrary {
 public:
  /// Points `into` at the library's `symbol`; false, with `error` naming the symbol, when the
  /// library has none.
  template <typename Function>
  static bool Resolve(void* handle, const char* symbol, Function& into, std::string& error) {
    void* address = Lookup(handle, symbol);
    if (address == nullptr) {
      error = std::string("it has no ") + symbol;
      return false;
    }
    into = reinterpret_cast<Function>(address);
    return true;
  }

 private:
  static void* Lookup(void* handle, const char* symbol);
};

}  // namespace engine
