#include "engine/platform/ScriptCommands.h"

#include "engine/platform/ScriptError.h"

namespace engine {

std::map<std::string, ScriptCommandSpec>& ScriptCommands::Table() {
  static std::map<std::string, ScriptCommandSpec> table;
  return table;
}

void ScriptCommands::Register(const std::string& name, std::vector<ScriptArgKind> args,
                              ScriptCommandSpec::Handler run) {
  ScriptCommandSpec spec;
  spec.required = args.size();
  spec.args = std::move(args);
  spec.run = std::move(run);
  Register(name, std::move(spec));
}

void ScriptCommands::Register(const std::string& name, ScriptCommandSpec::Handler run) {
  ScriptCommandSpec spec;
  spec.anyArgs = true;
  spec.run = std::move(run);
  Register(name, std::move(spec));
}

void ScriptCommands::Register(const std::string& name, ScriptCommandSpec spec) { Table()[name] = std::move(spec); }

const ScriptCommandSpec* ScriptCommands::Find(const std::string& name) {
  auto it = Table().find(name);
  return it != Table().end() ? &it->second : nullptr;
}

void ScriptCommands::Check(const ScriptCall& call) {
  const ScriptCommandSpec* spec = Find(call.Name());
  if (spec == nullptr) throw ScriptError("unknown command \"" + call.Name() + "\"");
  if (!spec->anyArgs) {
    if (call.ArgCount() < spec->required || call.ArgCount() > spec->args.size()) {
      std::string count = spec->required == spec->args.size()
                              ? std::to_string(spec->required)
                              : std::to_string(spec->required) + " to " + std::to_string(spec->args.size());
      throw ScriptError(call.Name() + " takes " + count + " argument(s), got " + std::to_string(call.ArgCount()));
    }
    for (size_t i = 0; i < call.ArgCount(); ++i) {
      switch (spec->args[i]) {
        case ScriptArgKind::Number: call.Number(i); break;
        case ScriptArgKind::Integer: call.Integer(i); break;
        case ScriptArgKind::Key: call.KeyAt(i); break;
        case ScriptArgKind::Word: break;
      }
    }
  }
  if (spec->check) spec->check(call);
}

}  // namespace engine
