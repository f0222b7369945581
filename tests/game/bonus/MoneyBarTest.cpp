/*
 * Drives coin gains and spending through MainManager and checks what the money bar then shows: its
 * text, its colour and the animation a gain starts. Each test starts the game through the fixture,
 * changes the balance, runs one frame so that the bar can catch up, and reads the bar's state with
 * Bar(). Gains of 1, 3, 5 and 10 have an animation of their own, while 2 and 4 stand for amounts
 * that have none.
 */
#include "engine/anim/Animator.h"
#include "screens/MoneyBar.h"
#include "tests/game/bonus/BonusFixture.h"

namespace grainfall::test {
namespace {

struct GainCase {
  int earned;
  const char* animation;  ///< "" for none
};

class MoneyBarGainTest : public BonusFixture, public ::testing::WithParamInterface<GainCase> {};

TEST_P(MoneyBarGainTest, EarningsShowOnTheBarWithTheirAnimation) {
  const GainCase& c = GetParam();
  StartWithServerTime(kNow);
  MainManager::GetInstance()->CoinsEarned(7);
  Frames(1);
  ASSERT_EQ(Bar()["text"], "7");
  // The gain of 7 leaves its own last animation behind. A gain without an animation must keep that
  // value: earning 2 more shows "9" and leaves `before` in place.
  const std::string before = Bar()["lastAnimation"];

  MainManager::GetInstance()->CoinsEarned(c.earned);
  Frames(1);
  EXPECT_EQ(Bar()["text"], std::to_string(7 + c.earned));
  EXPECT_EQ(Bar()["lastAnimation"], *c.animation != '\0' ? std::string(c.animation) : before);
  if (*c.animation != '\0') {
    std::vector<engine::Animator*> animators;
    MoneyBar::Instance()->GetNode().GetComponentsInChildren(animators);
    ASSERT_EQ(animators.size(), 1u);
    EXPECT_TRUE(animators[0]->IsInState(c.animation));
  }
}

INSTANTIATE_TEST_SUITE_P(Earnings, MoneyBarGainTest,
                         ::testing::Values(GainCase{1, "Base Layer.OneWormEaten"},
                                           GainCase{3, "Base Layer.ThreeWormsEaten"},
                                           GainCase{5, "Base Layer.FiveWormsEaten"},
                                           GainCase{10, "Base Layer.TenWormsEaten"}, GainCase{2, ""},
                                           GainCase{4, ""}),
                         [](const auto& info) { return "Earned" + std::to_string(info.param.earned); });

class MoneyBarTest : public BonusFixture {};

TEST_F(MoneyBarTest, FollowsTheBalanceAndTakesItsColour) {
  engine::Prefs::SetInt("coins", 42);
  StartWithServerTime(kNow);
  EXPECT_EQ(Bar()["text"], "42");
  EXPECT_EQ(Bar()["color"], "#ffffff");
  MainManager::GetInstance()->CoinsSpent(40);
  Frames(1);
  EXPECT_EQ(Bar()["text"], "2");
  MoneyBar::Instance()->SetTextColor(engine::Color::Black());
  EXPECT_EQ(Bar()["color"], "#000000");
}

}  // namespace
}  // namespace grainfall::test
