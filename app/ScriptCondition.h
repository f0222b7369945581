#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace app {

/// `PATH OP VALUE` of the script's expect, until and while: a comparison of a snapshot value.
/// Numbers compare as numbers (3 == 3.0), words and quoted strings as text, `~=` holds for
/// numbers within 1e-4. Ordering a number against anything but a number never holds.
class ScriptCondition {
 public:
  enum class Op { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, About };

  /// `valueQuoted` keeps a quoted "3" a string. Throws engine::ScriptError for an unknown OP.
  ScriptCondition(std::string path, const std::string& op, std::string value, bool valueQuoted);

  const std::string& Path() const { return path_; }
  bool Holds(const nlohmann::json& actual) const;
  /// "PATH OP VALUE" as written.
  std::string Describe() const;

  /// The snapshot value the condition reads.
  nlohmann::json Read(const nlohmann::json& snapshot) const;

  /// VALUE as a JSON value: a number, true, false, null, or a string.
  static nlohmann::json ParseValue(const std::string& text, bool quoted);

 private:
  std::string path_;
  std::string opText_;
  Op op_;
  std::string valueText_;
  nlohmann::json expected_;
};

}  // namespace app
