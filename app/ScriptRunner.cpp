/*
 * Runs parsed statements against the game and turns the way they end into an exit code and a
 * message. Execute picks the action by kind and recurses into block bodies; failures travel up to
 * Run as exceptions. Conditions see the game through Read, which keeps the snapshot sections it
 * built in sections_ until a command or a frame clears them. line_ follows the statement being
 * run, so that Run can name it whatever depth the exception came from.
 */
#include "app/ScriptRunner.h"

#include <ostream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/ScriptCommands.h"
#include "engine/platform/ScriptError.h"

namespace app {
namespace {

std::string Seconds(double s) {
  std::ostringstream text;
  text << s << " s";
  return text.str();
}

}  // namespace

// The stream is kept by reference and must outlive the runner.
ScriptRunner::ScriptRunner(FrameStep step, std::ostream& out) : step_(std::move(step)), out_(out) {}

std::string ScriptRunner::Prefix() const { return "line " + std::to_string(line_) + ": "; }

ScriptRunner::Outcome ScriptRunner::Run(const Script& script) {
  const auto& top = script.statements;
  for (size_t i = 0; i < top.size(); ++i) {
    try {
      Execute(top[i]);
    } catch (const GameQuit&) {
      // Quitting during the last top-level statement is a success, even from inside a block or a
      // wait, so a script may end by closing the game.
      if (i + 1 == top.size()) return {0, ""};
      return {1, Prefix() + "the game quit before the script ended"};
    } catch (const engine::ScriptFailure& e) {
      return {1, Prefix() + e.what()};
    } catch (const engine::ScriptError& e) {
      return {2, Prefix() + e.what()};
    }
  }
  return {0, ""};
}

void ScriptRunner::Execute(const std::vector<ScriptStatement>& statements) {
  for (const ScriptStatement& s : statements) Execute(s);
}

void ScriptRunner::Execute(const ScriptStatement& s) {
  line_ = s.line;
  switch (s.kind) {
    case ScriptStatement::Kind::Command: {
      const engine::ScriptCommandSpec* command = engine::ScriptCommands::Find(s.call->Name());
      if (command == nullptr || !command->run) throw engine::ScriptError("unknown command \"" + s.call->Name() + "\"");
      sections_.clear();  // a command may change the game without running a frame
      command->run(*this, *s.call);
      sections_.clear();
      break;
    }
    case ScriptStatement::Kind::Expect: Expect(s); break;
    case ScriptStatement::Kind::Until: Until(s); break;
    case ScriptStatement::Kind::Repeat:
      for (int64_t i = 0; i < s.count; ++i) Execute(s.body);
      break;
    case ScriptStatement::Kind::While: While(s); break;
  }
}

void ScriptRunner::Expect(const ScriptStatement& s) {
  nlohmann::json actual = Read(*s.condition);
  if (!s.condition->Holds(actual))
    throw engine::ScriptFailure("expected " + s.condition->Describe() + ", got " + actual.dump());
}

void ScriptRunner::Until(const ScriptStatement& s) {
  double waited = 0;
  for (;;) {
    nlohmann::json actual = Read(*s.condition);
    if (s.condition->Holds(actual)) return;
    // The condition is tested before the first frame and again after the last one, so one that
    // already holds costs no frame. The small tolerance absorbs rounding: ten steps of 0.1 add up
    // to 0.9999999999999999, which must count as a full second.
    if (waited >= s.timeoutSeconds - 1e-6)
      throw engine::ScriptFailure("expected " + s.condition->Describe() + " within " + Seconds(s.timeoutSeconds) +
                                  ", got " + actual.dump());
    RunFrames(1);
    line_ = s.line;
    waited += engine::Time::unscaledDeltaTime;
  }
}

void ScriptRunner::While(const ScriptStatement& s) {
  for (int64_t turns = 0;; ++turns) {
    // Set on every turn, because the body's statements have moved line_ on to their own lines.
    line_ = s.line;
    if (!s.condition->Holds(Read(*s.condition))) return;
    // The condition is tested first, so a loop that ends after exactly 100000 turns passes; it
    // fails if the condition still holds at the next test.
    if (turns >= kWhileTurnLimit)
      throw engine::ScriptFailure("while " + s.condition->Describe() + " still held after " +
                                  std::to_string(kWhileTurnLimit) + " turns");
    Execute(s.body);
  }
}

void ScriptRunner::RunFrames(int64_t frames) {
  for (int64_t i = 0; i < frames; ++i) {
    sections_.clear();
    // The exception also unwinds the command that asked for the frames, so the rest of that
    // command does not run once the game has quit.
    if (!step_()) throw GameQuit{};
  }
}

nlohmann::json ScriptRunner::Read(const ScriptCondition& condition) {
  // The path's first step names the section: only that one is built ("level.seeds.3.kind"
  // builds the level, not the whole snapshot). The empty path reads everything.
  const std::string& path = condition.Path();
  // Without a dot, find gives npos and the whole path is the section name.
  const std::string_view section = std::string_view(path).substr(0, path.find('.'));
  auto found = sections_.find(section);
  if (found == sections_.end()) {
    engine::Engine& engine = engine::Engine::Get();
    found = sections_.emplace(std::string(section), section.empty() ? engine.BuildSnapshot() : engine.BuildSnapshotSection(section)).first;
  }
  // The full path is looked up, section name included, in what was built.
  return condition.Read(found->second);
}

void ScriptRunner::RunSeconds(double seconds) {
  double passed = 0;
  // Whole frames are run, so the time passed may exceed the request by part of a frame.
  while (passed < seconds - 1e-6) {
    RunFrames(1);
    passed += engine::Time::unscaledDeltaTime;
  }
}

void ScriptRunner::Print(const std::string& line) { out_ << line << '\n' << std::flush; }

}  // namespace app
