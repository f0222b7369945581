/*
 * Takes the daily bonus screen through its phases, from the wait for server time through landing,
 * eating and collecting to the countdown, and checks when coins and the claim are recorded. Each
 * test sets the server's answer before opening the screen, then drives it with taps and button
 * presses and reads the phase from the snapshot. The claim time lives in the preferences, which
 * the countdown cases fill in beforehand.
 */
#include "tests/game/bonus/BonusFixture.h"

namespace grainfall::test {
namespace {

using engine::Prefs;

class DailyBonusTest : public BonusFixture {};

struct CountdownCase {
  const char* name;
  int64_t lastClaimFromNow;  ///< the last claim, in seconds relative to the server's now
  const char* shown;
};

class DailyBonusCountdownTest : public BonusFixture, public ::testing::WithParamInterface<CountdownCase> {};

// The screen opens without a server time and receives it while showing, so the case also covers
// the change from the connection notice to the countdown without reopening.
TEST_P(DailyBonusCountdownTest, ShowsHoursMinutesAndSecondsLeft) {
  const CountdownCase& c = GetParam();
  Prefs::SetInt("lastTimeRewardedDB", static_cast<int>(kNow + c.lastClaimFromNow));
  StartWithServerTime(std::nullopt);
  OpenBonus();
  EXPECT_EQ(Bonus()["phase"], "connection") << "no server time yet";
  OnlineManager::SetTestTime(kNow);
  Frames(2);
  EXPECT_EQ(Bonus()["phase"], "countdown");
  EXPECT_EQ(Bonus()["timeLeftText"], c.shown);
}

// The time left is a day plus the claim's offset from now. A claim 86400 - 3725 = 82675 s ago
// leaves 3725 s, or 01:02:05. In the last case 86400 + 277200 = 363600 s, and the hours run on to
// 101 instead of wrapping at 24.
INSTANTIATE_TEST_SUITE_P(
    Cases, DailyBonusCountdownTest,
    ::testing::Values(CountdownCase{"OneHourTwoMinutesFive", -(86400 - 3725), "01:02:05"},
                      CountdownCase{"JustClaimed", 0, "24:00:00"},
                      CountdownCase{"LastSecond", -86399, "00:00:01"},
                      // A claim stamped later than the server's now (a clock put back) leaves more than a day.
                      CountdownCase{"HundredAndOneHours", 363600 - 86400, "101:00:00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyBonusTest, TapsWhileTheBundleLandsDoNotCount) {
  StartWithServerTime(kNow);
  Press("StartScreen.OpenDailyBonus");
  ASSERT_TRUE(RunUntilPhase("appearing"));
  // The landing takes 0.8 s (48 frames): tap through most of it.
  for (int frame = 0; frame < 40; ++frame) {
    TapSky();
    ASSERT_EQ(Bonus()["phase"], "appearing") << "frame " << frame;
  }
  ASSERT_TRUE(RunUntilPhase("eating"));
  // Two more frames let any tap held over from the landing show itself before the count is read.
  Frames(2);
  EXPECT_EQ(Bonus()["eaten"], 0);
  TapSky();
  EXPECT_EQ(Bonus()["eaten"], 1);
  EXPECT_EQ(Bonus()["prizeText"], "1");
  EXPECT_EQ(Bonus()["birdAnimation"], "bonus_eat");
}

TEST_F(DailyBonusTest, TenBitesThenCollectPaysTenCoinsAndClaims) {
  StartWithServerTime(kNow);
  OpenBonus();
  EatAll();
  EXPECT_EQ(Bonus()["eaten"], 10);
  ASSERT_TRUE(RunUntilPhase("collect"));
  EXPECT_EQ(Coins(), 0) << "nothing is paid before the collect button";
  // The reward size stays at 10 while the bonus is due and drops to 0 once it is claimed.
  EXPECT_EQ(OnlineManager::GetInstance()->GetRewardSize(), 10) << "nor claimed";

  Press("DailyBonus.GetClicked");
  EXPECT_EQ(Coins(), 10);
  EXPECT_EQ(Prefs::GetInt("coins"), 10);
  EXPECT_EQ(OnlineManager::GetInstance()->GetRewardSize(), 0);
  const double serverNow = Section("online")["currentTimeDB"];
  // The server clock keeps running between the claim and this reading, so a second's difference is
  // allowed; the text below may have ticked once for the same reason.
  EXPECT_NEAR(Prefs::GetInt("lastTimeRewardedDB"), serverNow, 1);
  EXPECT_GE(Prefs::GetInt("lastTimeRewardedDB"), kNow);
  EXPECT_EQ(Bar()["lastAnimation"], "Base Layer.TenWormsEaten");
  EXPECT_EQ(Bar()["text"], "10");
  EXPECT_EQ(Bonus()["phase"], "countdown");
  const std::string left = Bonus()["timeLeftText"];
  EXPECT_TRUE(left == "24:00:00" || left == "23:59:59") << left;
}

TEST_F(DailyBonusTest, ClosingBeforeCollectingClaimsNothing) {
  StartWithServerTime(kNow);
  OpenBonus();
  EatAll();
  ASSERT_TRUE(RunUntilPhase("collect"));
  Press("DailyBonus.CloseDailyBonus");
  Seconds(1.2);
  EXPECT_TRUE(Section("screens")["startScreen"].get<bool>());
  EXPECT_EQ(Coins(), 0);
  // No key at all must exist: a stored claim time would start the countdown on the next showing.
  EXPECT_FALSE(Prefs::HasKey("lastTimeRewardedDB"));
  EXPECT_EQ(OnlineManager::GetInstance()->GetRewardSize(), 10);

  // The next showing finds the bonus still due: the worms are eaten again from the first.
  OpenBonus();
  ASSERT_TRUE(RunUntilPhase("eating"));
  EXPECT_EQ(Bonus()["eaten"], 0);
}

TEST_F(DailyBonusTest, WithoutServerTimeTheScreenWaitsOnTheConnectionNotice) {
  StartWithServerTime(std::nullopt);
  OpenBonus();
  Seconds(3);
  EXPECT_EQ(Bonus()["phase"], "connection");
  // Bites count only in the eating phase, which is never reached without a server time.
  TapSky();
  EXPECT_EQ(Bonus()["eaten"], 0);
}

TEST_F(DailyBonusTest, TheBackKeyClosesTheScreen) {
  StartWithServerTime(kNow);
  OpenBonus();
  engine::Input::QueueKeyDown(engine::Key::Escape);
  engine::Input::QueueKeyUp(engine::Key::Escape);
  Seconds(1.2);
  EXPECT_TRUE(Section("screens")["startScreen"].get<bool>());
  EXPECT_FALSE(Section("screens")["dailyBonus"].get<bool>());
}

}  // namespace
}  // namespace grainfall::test
