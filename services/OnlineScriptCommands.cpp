/*
 * Registers the server-time command, which turns its one word into a test time and passes it to
 * OnlineManager::SetTestTime.
 */
#include "services/OnlineScriptCommands.h"

#include <limits>
#include <optional>

#include "engine/platform/ScriptCommands.h"
#include "engine/platform/ScriptError.h"
#include "services/OnlineManager.h"
#include "services/TimeReplyParser.h"

namespace grainfall {

namespace {

/// The time the words ask for: nullopt for "none"; throws ScriptError for anything else.
std::optional<int64_t> RequestedTime(const engine::ScriptCall& call) {
  // Tested before Integer is asked for a number, since "none" is not one.
  if (call.Word(0) == "none") return std::nullopt;
  const int64_t seconds = call.Integer(0);
  // The lower bound is 1 because OnlineManager reads a clock of 0 as no time.
  if (seconds < 1 || seconds > TimeReplyParser::kLatestTime)
    throw engine::ScriptError("server-time: " + call.Word(0) + " is not a time; give seconds since 1970 (1 to " +
                              std::to_string(TimeReplyParser::kLatestTime) + ") or none");
  return seconds;
}

}  // namespace

void OnlineScriptCommands::Register() {
  engine::ScriptCommandSpec serverTime;
  // The argument is a word and not a number so that "none" gets through.
  serverTime.args = {engine::ScriptArgKind::Word};
  serverTime.required = 1;
  // Called only for the ScriptError it may throw; run converts the word again.
  serverTime.check = [](const engine::ScriptCall& call) { RequestedTime(call); };
  serverTime.run = [](engine::ScriptContext&, const engine::ScriptCall& call) {
    OnlineManager::SetTestTime(RequestedTime(call));
  };
  engine::ScriptCommands::Register("server-time", std::move(serverTime));
}

}  // namespace grainfall
