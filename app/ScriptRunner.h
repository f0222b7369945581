#pragma once
#include <nlohmann/json.hpp>
#include <map>
#include <optional>
#include <functional>
#include <iosfwd>
#include <string>

#include "app/Script.h"
#include "engine/platform/ScriptContext.h"

namespace app {

/// Runs a parsed script against the game, one whole frame at a time.
/// Exit codes: 0 when the script ends, 1 when the game is not as expected (a failed expect,
/// an until that timed out, a runaway while), 2 for a line that cannot run.
class ScriptRunner final : public engine::ScriptContext {
 public:
  /// Runs one frame; answers false once the game has quit.
  using FrameStep = std::function<bool()>;

  struct Outcome {
    int exitCode = 0;
    std::string message;  ///< "line N: ..." when the run did not succeed
  };

  static constexpr int64_t kWhileTurnLimit = 100000;

  ScriptRunner(FrameStep step, std::ostream& out);

  Outcome Run(const Script& script);

  void RunFrames(int64_t frames) override;
  void RunSeconds(double seconds) override;
  void Print(const std::string& line) override;

 private:
  struct GameQuit {};
  void Execute(const std::vector<ScriptStatement>& statements);
  void Execute(const ScriptStatement& statement);
  void Expect(const ScriptStatement& s);
  void Until(const ScriptStatement& s);
  void While(const ScriptStatement& s);
  std::string Prefix() const;
  /// The value the condition reads, from the section of the game's state its path names; each
  /// section is built again only after a command or a frame could have changed it.
  nlohmann::json Read(const ScriptCondition& condition);

  FrameStep step_;
  std::ostream& out_;
  int line_ = 0;
  std::map<std::string, nlohmann::json, std::less<>> sections_;
};

}  // namespace app
