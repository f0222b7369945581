#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/Script.h"

namespace app {

/// Reads the headless script language: one command per line, `#` starts a comment, words are
/// separated by blanks, "double quotes" keep blanks and `#` inside a word (\" and \\ escape).
/// Blocks `repeat N` … `end` and `while PATH OP VALUE` … `end` nest. Every command is checked
/// against the command table before anything runs.
class ScriptParser {
 public:
  /// Blocks inside blocks, at most: far more than a script needs, far less than the stack holds.
  static constexpr size_t kMaxNesting = 64;
  /// The size of a script file, at most.
  static constexpr size_t kMaxBytes = size_t{4} << 20;

  /// Throws engine::ScriptError with "line N: ..." for the first malformed line.
  static Script Parse(std::string_view text);
  /// Same for a file; an unreadable file is a ScriptError too.
  static Script ParseFile(const std::filesystem::path& file);

 private:
  struct Word {
    std::string text;
    bool quoted = false;
  };
  static std::vector<Word> SplitWords(std::string_view line);
  static ScriptStatement ParseStatement(int line, const std::vector<Word>& words);
  static ScriptCondition ParseCondition(const std::vector<Word>& words, size_t first);
};

}  // namespace app
