#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace engine {

/// A quick parser for the plain JSON the game's data files hold: ASCII strings without escapes,
/// numbers that fit, nesting already checked. Anything else (and any fault) gives nullopt, and the
/// caller parses with the full library, which also words the error. What it does parse equals
/// the library's result exactly: integers stay integers, a repeated key keeps its last value.
class PlainJsonParser {
 public:
  static std::optional<nlohmann::json> Parse(std::string_view text);

 private:
  explicit PlainJsonParser(std::string_view text) : text_(text) {}

  bool Value(nlohmann::json& out);
  bool Object(nlohmann::json& out);
  bool Array(nlohmann::json& out);
  bool String(std::string& out);
  bool Number(nlohmann::json& out);
  bool Literal(std::string_view word);
  void SkipSpace();
  bool Take(char c);

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace engine
