/*
 * Holds one script call as text and converts its arguments on request. The typed readers fetch
 * through Word, so a missing argument throws there, and unusable text throws a ScriptError that
 * names the call.
 */
#include "engine/platform/ScriptCall.h"

#include <charconv>
#include <cmath>

#include "engine/platform/ScriptError.h"

namespace engine {

ScriptCall::ScriptCall(int line, std::string name, std::vector<std::string> args)
    : line_(line), name_(std::move(name)), args_(std::move(args)) {}

// Indexes start at 0, but the message counts from 1.
const std::string& ScriptCall::Word(size_t index) const {
  if (!Has(index)) throw ScriptError(name_ + ": missing argument " + std::to_string(index + 1));
  return args_[index];
}

double ScriptCall::Number(size_t index) const {
  const std::string& w = Word(index);
  double value = 0;
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
  // The whole word must be used up, so "12px" fails; "inf" and "nan" parse but are refused as not
  // finite.
  if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(value))
    throw ScriptError(name_ + ": \"" + w + "\" is not a number");
  return value;
}

int64_t ScriptCall::Integer(size_t index) const {
  const std::string& w = Word(index);
  int64_t value = 0;
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
  // "2.5" fails because parsing stops at the point; overflow sets ec.
  if (ec != std::errc() || end != w.data() + w.size())
    throw ScriptError(name_ + ": \"" + w + "\" is not a whole number");
  return value;
}

Key ScriptCall::KeyAt(size_t index) const {
  const std::string& w = Word(index);
  Key key = KeyFromName(w);
  if (key == Key::Unknown) throw ScriptError(name_ + ": \"" + w + "\" is not a key name");
  return key;
}

}  // namespace engine
