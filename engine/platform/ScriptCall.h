#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/Key.h"

namespace engine {

/// One command line of a headless script: its line number, command name and argument words
/// (quotes already removed). The accessors throw ScriptError naming the bad word.
class ScriptCall {
 public:
  ScriptCall(int line, std::string name, std::vector<std::string> args);

  int Line() const { return line_; }
  const std::string& Name() const { return name_; }
  const std::vector<std::string>& Args() const { return args_; }
  size_t ArgCount() const { return args_.size(); }
  bool Has(size_t index) const { return index < args_.size(); }

  const std::string& Word(size_t index) const;
  double Number(size_t index) const;
  int64_t Integer(size_t index) const;
  /// A key by name ("Space", "Escape", "A"...).
  Key KeyAt(size_t index) const;

 private:
  int line_;
  std::string name_;
  std::vector<std::string> args_;
};

}  // namespace engine
