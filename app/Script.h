#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "app/ScriptCondition.h"
#include "engine/platform/ScriptCall.h"

namespace app {

/// One statement of a parsed headless script; blocks hold their body.
struct ScriptStatement {
  enum class Kind { Command, Expect, Until, Repeat, While };
  Kind kind = Kind::Command;
  int line = 0;
  std::optional<engine::ScriptCall> call;        ///< Command
  std::optional<ScriptCondition> condition;      ///< Expect, Until, While
  double timeoutSeconds = 30;                    ///< Until
  int64_t count = 0;                             ///< Repeat
  std::vector<ScriptStatement> body;             ///< Repeat, While
};

/// A parsed script: the top-level statements in order.
struct Script {
  std::vector<ScriptStatement> statements;
};

}  // namespace app
