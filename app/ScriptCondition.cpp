/*
 * Compares one value of a state snapshot with a value written in a script. The constructor turns
 * the operator and the value's text into an Op and a JSON value once, so an unknown operator fails
 * there and not during a comparison. Read fetches the actual value by path and Holds judges it;
 * they are separate so that a caller can print the very value that was judged.
 */
#include "app/ScriptCondition.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "app/SnapshotPath.h"
#include "engine/platform/ScriptError.h"

namespace app {
namespace {

ScriptCondition::Op ParseOp(const std::string& op) {
  using Op = ScriptCondition::Op;
  static const std::pair<const char*, Op> kOps[] = {{"==", Op::Equal},        {"!=", Op::NotEqual},
                                                     {"<", Op::Less},          {"<=", Op::LessEqual},
                                                     {">", Op::Greater},       {">=", Op::GreaterEqual},
                                                     {"~=", Op::About}};
  for (auto& [text, value] : kOps)
    if (op == text) return value;
  throw engine::ScriptError("unknown comparison \"" + op + "\" (use == != < <= > >= ~=)");
}

bool Equal(const nlohmann::json& a, const nlohmann::json& b) {
  if (a.is_number() && b.is_number()) return a.get<double>() == b.get<double>();
  return a == b;
}

}  // namespace

// Members are initialised in the order they are declared, valueText_ before expected_, and both
// read `value`, so neither may move from it.
ScriptCondition::ScriptCondition(std::string path, const std::string& op, std::string value, bool valueQuoted)
    : path_(std::move(path)),
      opText_(op),
      op_(ParseOp(op)),
      valueText_(valueQuoted ? nlohmann::json(value).dump() : value),
      expected_(ParseValue(value, valueQuoted)) {
  // Holds calls get<double>() on expected_ for ~= without testing its type; this check is what
  // allows that.
  if (op_ == Op::About && !expected_.is_number())
    throw engine::ScriptError("~= compares numbers, \"" + valueText_ + "\" is not one");
}

nlohmann::json ScriptCondition::ParseValue(const std::string& text, bool quoted) {
  if (quoted) return text;
  if (text == "true") return true;
  if (text == "false") return false;
  if (text == "null") return nullptr;
  const char* end = text.data() + text.size();
  int64_t whole = 0;
  // The parse must use up the whole text: "12" becomes an integer, "1.5" stops at the dot and goes
  // on to the double below, and "12abc" fails both and stays a string.
  if (auto r = std::from_chars(text.data(), end, whole); r.ec == std::errc() && r.ptr == end) return whole;
  double real = 0;
  // from_chars also accepts "inf" and "nan"; the isfinite test keeps such words as text.
  if (auto r = std::from_chars(text.data(), end, real); r.ec == std::errc() && r.ptr == end && std::isfinite(real))
    return real;
  return text;
}

nlohmann::json ScriptCondition::Read(const nlohmann::json& snapshot) const {
  return SnapshotPath::Lookup(snapshot, path_);
}

bool ScriptCondition::Holds(const nlohmann::json& actual) const {
  switch (op_) {
    case Op::Equal: return Equal(actual, expected_);
    // A path that leads nowhere reads as null, so != holds for it against everything but null.
    case Op::NotEqual: return !Equal(actual, expected_);
    case Op::About:
      return actual.is_number() && std::fabs(actual.get<double>() - expected_.get<double>()) <= 1e-4;
    default: break;
  }
  int order = 0;
  if (actual.is_number() && expected_.is_number()) {
    double a = actual.get<double>(), b = expected_.get<double>();
    order = a < b ? -1 : (a > b ? 1 : 0);
  } else if (actual.is_string() && expected_.is_string()) {
    // Text is ordered character by character, so "10" comes before "9" when both are strings.
    order = actual.get<std::string>().compare(expected_.get<std::string>());
  } else {
    // Other pairs have no order: for a null value both < and >= fail, so one is not the opposite
    // of the other here.
    return false;
  }
  switch (op_) {
    case Op::Less: return order < 0;
    case Op::LessEqual: return order <= 0;
    case Op::Greater: return order > 0;
    case Op::GreaterEqual: return order >= 0;
    default: return false;
  }
}

std::string ScriptCondition::Describe() const { return path_ + " " + opText_ + " " + valueText_; }

}  // namespace app
