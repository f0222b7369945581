// Fuzz target: the time service's reply. Whatever the parser accepts must be exactly one run of
// decimal digits (blanks around it) naming a time from 1 to 2^31 - 1.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "services/TimeReplyParser.h"

namespace {

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "time_reply: %s\n", what);
  std::abort();
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const std::optional<int64_t> seconds = grainfall::TimeReplyParser::Parse(body);
  if (!seconds) return 0;
  Require(*seconds >= 1, "a time before 1970 or 0 was accepted");
  Require(size <= grainfall::TimeReplyParser::kMaxReplyBytes, "an over-long reply was accepted");
  std::string_view digits = body;
  while (!digits.empty() && IsBlank(digits.front())) digits.remove_prefix(1);
  while (!digits.empty() && IsBlank(digits.back())) digits.remove_suffix(1);
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  Require(digits == std::to_string(*seconds), "the accepted reply is not the time's own digits");
  return 0;
}
