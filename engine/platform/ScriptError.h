#pragma once
#include <stdexcept>

namespace engine {

/// A script line that cannot run as written: unknown command, wrong words (the run exits 2).
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The game did not do what the script expected (the run exits 1).
class ScriptFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
