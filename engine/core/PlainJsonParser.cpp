/*
 * Recursive-descent parser that walks one string_view with a single cursor, at_, and builds the
 * json value as it goes. Value looks at the next character and dispatches; Object and Array call
 * back into Value for their elements, so nesting depth becomes call depth. A false from a nested
 * method runs straight up to Parse, which drops the partly built value, so the methods need not
 * restore the cursor when they fail.
 */
#include "engine/core/PlainJsonParser.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace engine {
using nlohmann::json;

std::optional<json> PlainJsonParser::Parse(std::string_view text) {
  PlainJsonParser parser(text);
  json value;
  if (!parser.Value(value)) return std::nullopt;
  parser.SkipSpace();
  // Anything but whitespace after the first value rejects the whole text, so `1 2` gives nullopt
  // rather than 1.
  if (parser.at_ != text.size()) return std::nullopt;
  return value;
}

void PlainJsonParser::SkipSpace() {
  while (at_ < text_.size() &&
         (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t'))
    ++at_;
}

bool PlainJsonParser::Take(char c) {
  SkipSpace();
  if (at_ < text_.size() && text_[at_] == c) {
    ++at_;
    return true;
  }
  return false;
}

bool PlainJsonParser::Value(json& out) {
  SkipSpace();
  if (at_ >= text_.size()) return false;
  switch (text_[at_]) {
    case '{': return Object(out);
    case '[': return Array(out);
    case '"': {
      std::string text;
      if (!String(text)) return false;
      out = std::move(text);
      return true;
    }
    case 't': out = true; return Literal("true");
    case 'f': out = false; return Literal("false");
    case 'n': out = nullptr; return Literal("null");
    default: return Number(out);
  }
}

bool PlainJsonParser::Object(json& out) {
  ++at_;  // '{'
  out = json::object();
  if (Take('}')) return true;
  do {
    // String does not skip whitespace itself, so it is done here. After a trailing comma, as in
    // `{"a":1,}`, String finds `}` instead of a quote and the parse fails.
    SkipSpace();
    std::string key;
    if (!String(key) || !Take(':')) return false;
    json value;
    if (!Value(value)) return false;
    out[key] = std::move(value);
  } while (Take(','));
  return Take('}');
}

bool PlainJsonParser::Array(json& out) {
  ++at_;  // '['
  out = json::array();
  if (Take(']')) return true;
  do {
    json value;
    if (!Value(value)) return false;
    out.push_back(std::move(value));
  } while (Take(','));
  return Take(']');
}

bool PlainJsonParser::String(std::string& out) {
  if (at_ >= text_.size() || text_[at_] != '"') return false;
  const std::size_t start = ++at_;
  while (at_ < text_.size()) {
    const auto c = static_cast<unsigned char>(text_[at_]);
    if (c == '"') {
      out.assign(text_.substr(start, at_ - start));
      ++at_;
      return true;
    }
    // Escapes, control characters and non-ASCII text are left to the library's checks.
    if (c == '\\' || c < 0x20 || c >= 0x80) return false;
    ++at_;
  }
  return false;
}

bool PlainJsonParser::Literal(std::string_view word) {
  if (text_.substr(at_, word.size()) != word) return false;
  at_ += word.size();
  return true;
}

bool PlainJsonParser::Number(json& out) {
  const std::size_t start = at_;
  auto digits = [this] {
    const std::size_t from = at_;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
    return at_ - from;
  };
  if (at_ < text_.size() && text_[at_] == '-') ++at_;
  const std::size_t intStart = at_;
  const std::size_t intDigits = digits();
  // Refuses a lone minus and leading zeros: `-` has no digits and `007` has three starting with 0,
  // while `0` and `0.5` have one integer digit and pass.
  if (intDigits == 0 || (intDigits > 1 && text_[intStart] == '0')) return false;
  bool whole = true;
  if (at_ < text_.size() && text_[at_] == '.') {
    ++at_;
    if (digits() == 0) return false;
    whole = false;
  }
  if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
    ++at_;
    if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
    if (digits() == 0) return false;
    whole = false;
  }
  const char* first = text_.data() + start;
  const char* last = text_.data() + at_;
  if (whole) {
    // Like the library: negative numbers are signed, others unsigned.
    if (*first == '-') {
      int64_t value = 0;
      const auto [end, error] = std::from_chars(first, last, value);
      // An integer that does not fit is refused, not rounded to a double: -9223372036854775809 is
      // one below the int64_t range and ends here.
      if (error != std::errc() || end != last) return false;
      out = value;
    } else {
      uint64_t value = 0;
      const auto [end, error] = std::from_chars(first, last, value);
      if (error != std::errc() || end != last) return false;
      out = value;
    }
    return true;
  }
  double value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  // 1e999 is too large for a double and is refused here.
  if (error != std::errc() || end != last || !std::isfinite(value)) return false;
  out = value;
  return true;
}

}  // namespace engine
