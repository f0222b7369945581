/*
 * Turns script text into a tree of statements without running them. ParseFile reads a bounded file
 * and hands it to Parse, which takes it line by line through SplitWords and ParseStatement.
 * Commands are checked against the command table on the way, so they must be registered before
 * parsing. Opened blocks wait on a stack until their `end` moves them into the enclosing block or
 * the script. The helpers throw errors without a position; Parse adds the line number.
 */
#include "app/ScriptParser.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/platform/ScriptCommands.h"
#include "engine/platform/ScriptError.h"

namespace app {
namespace {

using engine::ScriptError;

}  // namespace

std::vector<ScriptParser::Word> ScriptParser::SplitWords(std::string_view line) {
  std::vector<Word> words;
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // A # starts a comment only where a new word could begin: a#b is one word.
    if (c == '#') break;
    Word word;
    if (c == '"') {
      word.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        // A backslash escapes just a quote or another backslash. Before other characters it stays
        // in the word, so a quoted \n remains two characters.
        if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) d = line[i++];
        word.text += d;
      }
      if (!closed) throw ScriptError("a quoted word is not closed");
      if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
        throw ScriptError("a quoted word must end at a blank");
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word.text += line[i++];
    }
    // An empty quoted word is kept as well, so a word's text may be empty.
    words.push_back(std::move(word));
  }
  return words;
}

ScriptCondition ScriptParser::ParseCondition(const std::vector<Word>& words, size_t first) {
  // The exact count keeps the indexes below in range. words[0] is the statement's name and must
  // exist even when the count is wrong, because the message uses it.
  if (words.size() != first + 3) throw ScriptError(words[0].text + " needs PATH OP VALUE");
  if (words[first].quoted || words[first + 1].quoted) throw ScriptError("PATH and OP are not quoted");
  return ScriptCondition(words[first].text, words[first + 1].text, words[first + 2].text, words[first + 2].quoted);
}

ScriptStatement ScriptParser::ParseStatement(int line, const std::vector<Word>& words) {
  const std::string& name = words[0].text;
  ScriptStatement s;
  s.line = line;
  if (name == "expect" || name == "while") {
    s.kind = name == "expect" ? ScriptStatement::Kind::Expect : ScriptStatement::Kind::While;
    s.condition = ParseCondition(words, 1);
    return s;
  }
  if (name == "until") {
    s.kind = ScriptStatement::Kind::Until;
    // ParseCondition wants an exact count, so it gets at most the first four words. In `until a.b
    // == 3 5` it sees until, a.b, == and 3, and the 5 is left over as the timeout.
    std::vector<Word> condition(words.begin(), words.begin() + std::min<size_t>(words.size(), 4));
    s.condition = ParseCondition(condition, 1);
    if (words.size() > 5) throw ScriptError("until takes PATH OP VALUE [TIMEOUT_SECONDS]");
    if (words.size() == 5) {
      engine::ScriptCall timeout(line, "until", {words[4].text});
      s.timeoutSeconds = timeout.Number(0);
      if (s.timeoutSeconds <= 0) throw ScriptError("until: the timeout must be above 0 seconds");
    }
    return s;
  }
  // Quoting is dropped here: commands and repeat receive plain text, while a condition keeps the
  // difference between "3" and 3.
  std::vector<std::string> args;
  for (size_t i = 1; i < words.size(); ++i) args.push_back(words[i].text);
  if (name == "repeat") {
    s.kind = ScriptStatement::Kind::Repeat;
    engine::ScriptCall call(line, name, std::move(args));
    if (call.ArgCount() != 1) throw ScriptError("repeat takes one count");
    s.count = call.Integer(0);
    if (s.count < 0) throw ScriptError("repeat: the count cannot be negative");
    return s;
  }
  s.kind = ScriptStatement::Kind::Command;
  s.call.emplace(line, name, std::move(args));
  engine::ScriptCommands::Check(*s.call);
  return s;
}

Script ScriptParser::Parse(std::string_view text) {
  Script script;
  std::vector<ScriptStatement> open;  // blocks not yet closed by `end`
  auto append = [&](ScriptStatement s) {
    if (open.empty()) script.statements.push_back(std::move(s));
    else open.back().body.push_back(std::move(s));
  };
  int lineNumber = 0;
  size_t start = 0;
  // The last line sets start to text.size() + 1, which ends the loop. For "a\nb" (size 3) start
  // goes 0, 2, 4. The <= also lets an empty last line through, which is skipped as blank.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    start = end == std::string_view::npos ? text.size() + 1 : end + 1;
    ++lineNumber;
    try {
      std::vector<Word> words = SplitWords(line);
      if (words.empty()) continue;
      // A quoted "end" is not the keyword and is treated as a command name.
      if (words[0].text == "end" && !words[0].quoted) {
        if (words.size() != 1) throw ScriptError("end takes nothing");
        if (open.empty()) throw ScriptError("end without repeat or while");
        ScriptStatement block = std::move(open.back());
        // The block has to leave the stack before append runs, since append adds to the innermost
        // open block and would otherwise pick this one as its own parent.
        open.pop_back();
        append(std::move(block));
        continue;
      }
      ScriptStatement s = ParseStatement(lineNumber, words);
      const bool block = s.kind == ScriptStatement::Kind::Repeat || s.kind == ScriptStatement::Kind::While;
      // Tested before the push: 64 blocks may be open at once and the 65th is refused. The runner
      // recurses once per nested block, so this limit bounds its stack too.
      if (block && open.size() >= kMaxNesting)
        throw ScriptError("blocks nest at most " + std::to_string(kMaxNesting) + " deep");
      if (block) open.push_back(std::move(s));
      else append(std::move(s));
    } catch (const ScriptError& e) {
      throw ScriptError("line " + std::to_string(lineNumber) + ": " + e.what());
    }
  }
  // The innermost open block is the one reported, which may not be the one whose `end` was
  // forgotten.
  if (!open.empty())
    throw ScriptError("line " + std::to_string(open.back().line) + ": this block has no end");
  return script;
}

Script ScriptParser::ParseFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ScriptError("cannot read the script " + file.string());
  // Read at most one byte past the limit: a device or a runaway file never fills the memory.
  std::string text(kMaxBytes + 1, '\0');
  // A file shorter than the buffer sets the fail bit here, which is normal. gcount tells how much
  // arrived, and below only bad() counts as a read error.
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > kMaxBytes)
    throw ScriptError("the script " + file.string() + " is larger than " + std::to_string(kMaxBytes >> 20) +
                      " MB: scripts are short lists of commands");
  if (in.bad()) throw ScriptError("cannot read the script " + file.string());
  return Parse(text);
}

}  // namespace app
