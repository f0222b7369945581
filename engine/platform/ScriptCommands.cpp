/*
 * Keeps one process-wide map from command name to spec, and tests a script line against it before
 * the line runs. The Register overloads end in the same map write; Check finds the spec, then
 * tests the word count, the kind of each word and last the spec's own check. A command has to be
 * registered before a line that names it is checked.
 */
#include "engine/platform/ScriptCommands.h"

#include "engine/platform/ScriptError.h"

namespace engine {

// The map is built on the first call, so registering from another file's static initialiser still
// finds it constructed.
std::map<std::string, ScriptCommandSpec>& ScriptCommands::Table() {
  static std::map<std::string, ScriptCommandSpec> table;
  return table;
}

void ScriptCommands::Register(const std::string& name, std::vector<ScriptArgKind> args,
                              ScriptCommandSpec::Handler run) {
  ScriptCommandSpec command;
  // Counted before args is moved from on the next line.
  command.required = args.size();
  command.args = std::move(args);
  command.run = std::move(run);
  Register(name, std::move(command));
}

void ScriptCommands::Register(const std::string& name, ScriptCommandSpec::Handler run) {
  ScriptCommandSpec command;
  command.anyArgs = true;
  command.run = std::move(run);
  Register(name, std::move(command));
}

// Registering a name again replaces its earlier spec.
void ScriptCommands::Register(const std::string& name, ScriptCommandSpec command) { Table()[name] = std::move(command); }

const ScriptCommandSpec* ScriptCommands::Find(const std::string& name) {
  auto it = Table().find(name);
  return it != Table().end() ? &it->second : nullptr;
}

void ScriptCommands::Check(const ScriptCall& call) {
  const ScriptCommandSpec* command = Find(call.Name());
  if (command == nullptr) throw ScriptError("unknown command \"" + call.Name() + "\"");
  if (!command->anyArgs) {
    // With one required word and two kinds, one or two words pass; three give "takes 1 to 2
    // argument(s), got 3".
    if (call.ArgCount() < command->required || call.ArgCount() > command->args.size()) {
      std::string count = command->required == command->args.size()
                              ? std::to_string(command->required)
                              : std::to_string(command->required) + " to " + std::to_string(command->args.size());
      throw ScriptError(call.Name() + " takes " + count + " argument(s), got " + std::to_string(call.ArgCount()));
    }
    for (size_t i = 0; i < call.ArgCount(); ++i) {
      switch (command->args[i]) {
        // The value is dropped; the accessor is called for the ScriptError it throws on a bad
        // word.
        case ScriptArgKind::Number: call.Number(i); break;
        case ScriptArgKind::Integer: call.Integer(i); break;
        case ScriptArgKind::Key: call.KeyAt(i); break;
        case ScriptArgKind::Word: break;
      }
    }
  }
  if (command->check) command->check(call);
}

}  // namespace engine
