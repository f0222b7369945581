#pragma once
#include <cstdint>
#include <string>

namespace engine {

/// What a script command may do to the running game. The headless runner implements it; game
/// commands (registered with ScriptCommands) receive it.
class ScriptContext {
 public:
  virtual ~ScriptContext() = default;
  /// Runs whole frames.
  virtual void RunFrames(int64_t frames) = 0;
  /// Runs whole frames until that much unscaled time has passed.
  virtual void RunSeconds(double seconds) = 0;
  /// Writes one line to the run's standard output.
  virtual void Print(const std::string& line) = 0;
};

}  // namespace engine
