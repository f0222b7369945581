/*
 * Checks which football task tables the parser accepts and which it turns down. ParseWith turns
 * JSON text into a FootballTasks, passing Known in place of the bird's rig to say which animation
 * names exist. One good table is read back value by value. Every refused case but the first is
 * that same table with one piece of text swapped by With, so a refusal points to that single
 * change.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/DataReader.h"
#include "modes/FootballTasks.h"

namespace grainfall::test {
namespace {

// The bad cases find their text in this literal by exact match, spaces and line breaks included,
// so a change of layout here has to be made in their search strings too.
const char* kGoodTasks = R"({
  "kicks": [
    {"kickPoints": [[-1, -2], [1, -2]], "idleAnimationName": "idle", "kickAnimationNames": ["kl", "kr"], "stake": 1},
    {"kickPoints": [[-1, -1], [1, -1]], "idleAnimationName": "idle", "kickAnimationNames": ["kl", "kr"], "stake": 2}
  ],
  "balances": [
    {"center": [0, -1.6], "top": [0, -0.5], "left": [-0.9, -1], "right": [0.9, -1],
     "idleAnimationName": "up", "playAnimationName": "tilt", "stake": 5}
  ]
})";

// Holds each animation name the good table uses; "somersault" is left out, which is what the
// UnknownAnimation case relies on.
bool Known(const std::string& name) {
  return name == "idle" || name == "kl" || name == "kr" || name == "up" || name == "tilt";
}

std::optional<FootballTasks> ParseWith(const std::string& text) {
  const engine::DataFile file = engine::DataFile::Parse(text, "football.json");
  return FootballTasks::Parse(file.Reader(), Known);
}

/// The good document with one piece of text replaced.
std::string With(const std::string& from, const std::string& to) {
  // Only the first match is replaced. That is why the UnknownAnimation case includes the stake in
  // its search text: the animation names alone occur in both kicks. A text that is not found is
  // reported here, and replace then throws, as npos lies past the end.
  std::string text = kGoodTasks;
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST(FootballTasksTest, AGoodTableLoadsWithItsPointsNamesAndStakes) {
  std::optional<FootballTasks> tasks = ParseWith(kGoodTasks);
  ASSERT_TRUE(tasks);
  ASSERT_EQ(tasks->kicks.size(), 2u);
  EXPECT_EQ(tasks->kicks[1].kickPoints[1].x, 1);
  EXPECT_EQ(tasks->kicks[1].kickPoints[1].y, -1);
  EXPECT_EQ(tasks->kicks[0].kickAnimationNames[0], "kl");
  EXPECT_EQ(tasks->kicks[1].stake, 2);
  ASSERT_EQ(tasks->balances.size(), 1u);
  EXPECT_EQ(tasks->balances[0].top.y, -0.5f);
  EXPECT_EQ(tasks->balances[0].playAnimationName, "tilt");
  EXPECT_EQ(tasks->balances[0].stake, 5);
}

// The name becomes the end of the test's name, so it must be unique and made of letters and
// digits.
struct BadCase {
  const char* name;
  std::string text;
};

class FootballTasksRefusedTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(FootballTasksRefusedTest, AWrongTableIsRefused) { EXPECT_FALSE(ParseWith(GetParam().text)); }

// Apart from NotJson, each edit leaves well-formed JSON, so it is the content that is refused.
// OneKickTask also removes the comma before the second kick, and NoBalance moves the old entry
// under "x" to leave "balances" empty.
INSTANTIATE_TEST_SUITE_P(
    Faults, FootballTasksRefusedTest,
    ::testing::Values(
        BadCase{"NotJson", "{"},
        BadCase{"OneKickTask", With(R"(,
    {"kickPoints": [[-1, -1], [1, -1]], "idleAnimationName": "idle", "kickAnimationNames": ["kl", "kr"], "stake": 2})",
                                    "")},
        BadCase{"NoBalance", With(R"("balances": [)", R"("balances": [], "x": [)")},
        BadCase{"LeftPointOnTheRight", With("[[-1, -2], [1, -2]]", "[[1, -2], [-1, -2]]")},
        BadCase{"OnePoint", With("[[-1, -2], [1, -2]]", "[[-1, -2]]")},
        BadCase{"PointOffScreen", With("[[-1, -2], [1, -2]]", "[[-1, -2], [1, 40]]")},
        BadCase{"UnknownAnimation", With(R"("kickAnimationNames": ["kl", "kr"], "stake": 1)",
                                         R"("kickAnimationNames": ["kl", "somersault"], "stake": 1)")},
        BadCase{"NegativeStake", With(R"("stake": 5)", R"("stake": -5)")},
        BadCase{"TopBelowCentre", With(R"("top": [0, -0.5])", R"("top": [0, -2])")},
        BadCase{"ArcOutOfOrder", With(R"("left": [-0.9, -1])", R"("left": [0.5, -1])")},
        BadCase{"EndOnTheCentre", With(R"("right": [0.9, -1])", R"("right": [0, -1.6])")}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace grainfall::test
