/*
 * Checks which reply bodies TimeReplyParser::Parse accepts as a time in whole seconds. Each case
 * pairs a body with the expected number, or with nullopt when it must be refused.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "services/TimeReplyParser.h"

namespace grainfall::test {
namespace {

struct ReplyCase {
  std::string body;
  std::optional<int64_t> seconds;
};
// Shows only short bodies without a null byte, with blanks made visible: " 1700000000\r\n" prints
// as 13 bytes: _1700000000__.
void PrintTo(const ReplyCase& c, std::ostream* os) {
  *os << c.body.size() << " bytes";
  if (c.body.size() <= 24 && c.body.find('\0') == std::string::npos) {
    std::string shown = c.body;
    for (char& ch : shown)
      if (ch == '\r' || ch == '\n' || ch == ' ') ch = '_';
    *os << ": " << shown;
  }
}

class TimeReplyParserTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(TimeReplyParserTest, OnlyWholeSecondsAreATime) {
  EXPECT_EQ(TimeReplyParser::Parse(GetParam().body), GetParam().seconds) << '"' << GetParam().body << '"';
}

// The upper limit is 253402300799, the last second of the year 9999 in UTC; one more is refused.
// The "17\0" "00" literal is split so that the zeros do not join the octal escape, and its length
// of 5 keeps the null byte. Leading zeros are fine, but 80 characters of padded digits are not.
INSTANTIATE_TEST_SUITE_P(
    Replies, TimeReplyParserTest,
    ::testing::Values(ReplyCase{"1700000000", 1700000000}, ReplyCase{" 1700000000\r\n", 1700000000},
                      ReplyCase{"1", 1}, ReplyCase{"2147483647", 2147483647}, ReplyCase{"2147483648", 2147483648},
                      ReplyCase{"4102444800", 4102444800}, ReplyCase{"253402300799", 253402300799},
                      ReplyCase{"253402300800", std::nullopt}, ReplyCase{"99999999999999999999", std::nullopt},
                      ReplyCase{"0", std::nullopt}, ReplyCase{"-5", std::nullopt}, ReplyCase{"+5", std::nullopt},
                      ReplyCase{"1700000000.5", std::nullopt}, ReplyCase{"17e8", std::nullopt},
                      ReplyCase{"", std::nullopt}, ReplyCase{" \n", std::nullopt}, ReplyCase{"17 00", std::nullopt},
                      ReplyCase{"0x10", std::nullopt}, ReplyCase{"<html>1700000000</html>", std::nullopt},
                      ReplyCase{std::string("17\0" "00", 5), std::nullopt},
                      ReplyCase{std::string(40, ' ') + "1700000000" + std::string(30, ' '), std::nullopt},
                      ReplyCase{std::string(20, '0') + "42", 42}));

}  // namespace
}  // namespace grainfall::test
