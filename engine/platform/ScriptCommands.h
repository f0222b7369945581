#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/ScriptCall.h"
#include "engine/platform/ScriptContext.h"

namespace engine {

/// The kind of word a command argument must be; checked before the script runs.
enum class ScriptArgKind { Number, Integer, Word, Key };

/// A command of the headless script language.
struct ScriptCommandSpec {
  using Handler = std::function<void(ScriptContext&, const ScriptCall&)>;
  /// The arguments' kinds, in order. Without `anyArgs`, more words than this is malformed.
  std::vector<ScriptArgKind> args;
  /// How many leading arguments must be given (the rest are optional).
  size_t required = 0;
  /// Any number of words of any kind (the handler checks them itself).
  bool anyArgs = false;
  /// Further checks before the script runs; throws ScriptError for a malformed line.
  std::function<void(const ScriptCall&)> check;
  /// Does the command: throws ScriptFailure when the game is not as expected.
  Handler run;
};

/// The table of script commands by name. The runner registers the built-in ones; the game adds
/// its own ("strike", "autoplay"...) at start-up without the runner knowing them.
class ScriptCommands {
 public:
  /// A command whose arguments are all required and of these kinds.
  static void Register(const std::string& name, std::vector<ScriptArgKind> args, ScriptCommandSpec::Handler run);
  /// A command taking any words; the handler reads them through ScriptCall's accessors.
  static void Register(const std::string& name, ScriptCommandSpec::Handler run);
  static void Register(const std::string& name, ScriptCommandSpec command);

  static const ScriptCommandSpec* Find(const std::string& name);
  /// Throws ScriptError when the call is unknown or its words do not fit the command.
  static void Check(const ScriptCall& call);

 private:
  static std::map<std::string, ScriptCommandSpec>& Table();
};

}  // namespace engine
