/*
 * Narrows a reply body down to a number of seconds: size, blanks at both ends, digits, conversion
 * and range, where the first failed step ends in nullopt.
 */
#include "services/TimeReplyParser.h"

#include <charconv>
#include <limits>

namespace grainfall {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<int64_t> TimeReplyParser::Parse(std::string_view body) {
  if (body.size() > kMaxReplyBytes) return std::nullopt;
  const std::string_view digits = Trimmed(body);
  if (digits.empty()) return std::nullopt;
  // from_chars alone would take a leading "-". This loop also refuses inner blanks, as in "12 34",
  // which leaves overflow, such as twenty nines, to the check after the conversion.
  for (char c : digits)
    if (c < '0' || c > '9') return std::nullopt;
  int64_t seconds = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), seconds);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  // 0 is what the clock reads before any server time arrived, so it is no answer.
  if (seconds < 1 || seconds > kLatestTime) return std::nullopt;
  return seconds;
}

}  // namespace grainfall
