#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "services/TimeReplyParser.h"

namespace grainfall::test {
namespace {

struct ReplyCase {
  std::string body;
  std::optional<int32_t> seconds;
};

class TimeReplyParserTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(TimeReplyParserTest, OnlyWholeSecondsAreATime) {
  EXPECT_EQ(TimeReplyParser::Parse(GetParam().body), GetParam().seconds) << '"' << GetParam().body << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Replies, TimeReplyParserTest,
    ::testing::Values(ReplyCase{"1700000000", 1700000000}, ReplyCase{" 1700000000\r\n", 1700000000},
                      ReplyCase{"1", 1}, ReplyCase{"2147483647", 2147483647}, ReplyCase{"2147483648", std::nullopt},
                      ReplyCase{"0", std::nullopt}, ReplyCase{"-5", std::nullopt}, ReplyCase{"+5", std::nullopt},
                      ReplyCase{"1700000000.5", std::nullopt}, ReplyCase{"17e8", std::nullopt},
                      ReplyCase{"", std::nullopt}, ReplyCase{" \n", std::nullopt}, ReplyCase{"17 00", std::nullopt},
                      ReplyCase{"0x10", std::nullopt}, ReplyCase{"<html>1700000000</html>", std::nullopt},
                      ReplyCase{std::string("17\0" "00", 5), std::nullopt},
                      ReplyCase{std::string(40, ' ') + "1700000000" + std::string(30, ' '), std::nullopt},
                      ReplyCase{std::string(20, '0') + "42", 42}));

}  // namespace
}  // namespace grainfall::test
