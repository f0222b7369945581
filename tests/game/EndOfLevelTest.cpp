/*
 * Plays levels through the main scene and pins how they end: revive offer, fail screen, victory
 * and saved progress. A test starts a level with PlayLevel, drives it by strikes, lets frames pass
 * and reads the controller, HUD, camera and screens as JSON sections. The waits carry meaning,
 * because the offer, its time-out and the final screen come at different moments after a peck. The
 * last group plays the shipped first level instead of a generated ring.
 */
#include "tests/game/GameFixture.h"

namespace grainfall::test {
namespace {

using engine::Prefs;

class EndOfLevelTest : public GameFixture {
 public:
  /// 24 seeds, 4 of them bad: 20 good seeds on start. No card; worms come only after 2 s.
  static LevelSettings TwentyGood() { return Ring(24, 4); }

  /// Eats good seeds until `left` remain.
  void EatGoodUntil(int left) {
    while (LevelState()["goodSeedCounter"].get<int>() > left) ASSERT_TRUE(StrikeWhen(Is("Good")));
  }
};

struct ReviveCase {
  // Good seeds still on the ring when the bad one is pecked, out of 20: 5 is exactly a quarter and
  // gets the offer, 6 is 30 % and does not.
  int goodLeft;
  bool offered;
};

class ReviveOfferTest : public EndOfLevelTest, public ::testing::WithParamInterface<ReviveCase> {};

TEST_P(ReviveOfferTest, OfferedWhenAQuarterOrLessOfTheGoodSeedsIsLeft) {
  PlayLevel(CornLevels(TwentyGood()), 0);
  ASSERT_EQ(LevelState()["goodSeedsOnStart"], 20);
  EatGoodUntil(GetParam().goodLeft);
  ASSERT_TRUE(StrikeWhen(Is("Bad")));
  EXPECT_TRUE(Controller()["isPaused"].get<bool>());
  Seconds(0.3);
  EXPECT_EQ(Section("hud")["reviveVisible"], GetParam().offered);
  EXPECT_EQ(Section("camera")["state"], GetParam().offered ? "Base Layer.Up" : "");
  // With the 0.3 s above this makes 1.8 s after the peck: enough for a plain failure to show its
  // screen, too short for the offer to time out.
  Seconds(1.5);
  EXPECT_EQ(Section("screens")["finalScreen"], !GetParam().offered);
}

INSTANTIATE_TEST_SUITE_P(Counts, ReviveOfferTest, ::testing::Values(ReviveCase{5, true}, ReviveCase{6, false}));

TEST_F(EndOfLevelTest, ReviveIsOfferedOncePerLevel) {
  PlayLevel(CornLevels(TwentyGood()), 0);
  EatGoodUntil(3);
  ASSERT_TRUE(StrikeWhen(Is("Bad")));
  Seconds(0.3);
  ASSERT_TRUE(Section("hud")["reviveVisible"].get<bool>());
  // Acts as a video watched to the end: it calls the first callback at once and ignores the
  // second.
  Hud::SetRewardedVideoService([](std::function<void()> watched, std::function<void()>) { watched(); });
  engine::Engine::Get().FindComponent<Hud>()->Revive();
  // The service is set on the class, not on one Hud, so it is taken away before a later assertion
  // can leave the test.
  Hud::SetRewardedVideoService(nullptr);
  Frames(1);
  EXPECT_FALSE(Controller()["isPaused"].get<bool>());
  EXPECT_EQ(Section("camera")["state"], "Base Layer.Down");
  EXPECT_EQ(Section("bird")["animation"]["1"], "run");
  // The revive offer had hidden itself; its time-out must not end the revived level.
  Seconds(5.5);
  EXPECT_FALSE(Section("screens")["finalScreen"].get<bool>());
  // No good seed was struck since the revive, so the count of three would still qualify; what
  // rules out a second offer is that the level has used its one.
  ASSERT_TRUE(StrikeWhen(Is("Bad")));
  Seconds(0.5);
  EXPECT_FALSE(Section("hud")["reviveVisible"].get<bool>());
  Seconds(1.5);
  EXPECT_TRUE(Section("screens")["finalScreen"].get<bool>());
  EXPECT_TRUE(Gameplay::Instance()->GetFinalResult().isFail);
}

TEST_F(EndOfLevelTest, UntouchedReviveOfferClosesAfterFiveSecondsIntoTheFailScreen) {
  PlayLevel(CornLevels(TwentyGood()), 0);
  EatGoodUntil(2);
  ASSERT_TRUE(StrikeWhen(Is("Bad")));
  // The offer is still up 5.15 s after the peck; the next half second leads to 5.65 s, past its
  // end.
  Seconds(0.25 + 4.9);
  EXPECT_TRUE(Section("hud")["reviveVisible"].get<bool>());
  Seconds(0.2 + 0.3);
  EXPECT_FALSE(Section("hud")["reviveVisible"].get<bool>());
  EXPECT_TRUE(Section("screens")["finalScreen"].get<bool>());
}

TEST_F(EndOfLevelTest, ALevelEndsOnlyOnce) {
  PlayLevel(CornLevels(TwentyGood()), 0);
  ASSERT_TRUE(StrikeWhen(Is("Bad")));  // 20 good left: no revive, a plain failure
  // Finish takes whether the level failed, so these two calls report a win and then a failure. A
  // win let through would show in the unlocked level and the stars checked below.
  Gameplay::Instance()->Finish(false);  // e.g. a late laser emptying the fruit
  Gameplay::Instance()->Finish(true);
  Seconds(2);
  const auto& result = Gameplay::Instance()->GetFinalResult();
  EXPECT_TRUE(result.shown);
  EXPECT_TRUE(result.isFail);
  EXPECT_FALSE(Controller()["trimphSecond"].get<bool>());
  EXPECT_EQ(Prefs::GetInt("lastLevelUnlocked"), 0);
  EXPECT_EQ(Controller()["stars"].get<std::string>()[0], '0');
}

// One strike on the lone seed wins; the failure reported during the victory second comes too late
// to count.
TEST_F(EndOfLevelTest, VictorySecondIgnoresALaterFailure) {
  PlayLevel(CornLevels(OneSeed()), 0);
  Strike();
  ASSERT_TRUE(Controller()["trimphSecond"].get<bool>());
  Gameplay::Instance()->Finish(true);
  Seconds(2);
  EXPECT_FALSE(Gameplay::Instance()->GetFinalResult().isFail);
  EXPECT_EQ(Prefs::GetInt("lastLevelUnlocked"), 1);
}

TEST_F(EndOfLevelTest, AMissShakesTheRingAndLosesNothing) {
  LevelSettings s = Ring(12, 2);
  PlayLevel(CornLevels(s), 0);
  Gameplay::Instance()->GetCurrentLevel()->GetAllSeeds();
  // Eat every seed in reach until the beak reaches none, then strike into the gap.
  for (Seed* seed : Gameplay::Instance()->GetCurrentLevel()->GetAllSeeds())
    if (seed->GetSeedType() == Seed::SeedType::Bad) seed->WasEaten();
  // Runs at most 600 frames, 10 s. The bad seeds were eaten beforehand, so that no strike here
  // fails the level.
  for (int i = 0; i < 600 && !Controller()["nearest"].is_null(); ++i) {
    if (Controller()["nearest"]["type"] == "Good") Strike();
    Frames(1);
    if (Controller()["trimphSecond"].get<bool>()) break;
  }
  // A ring that emptied before a gap came by says nothing about misses, so the test is skipped,
  // not failed.
  if (Controller()["trimphSecond"].get<bool>()) GTEST_SKIP() << "every seed went before a gap came under the beak";
  ASSERT_TRUE(Controller()["nearest"].is_null());
  Strike();
  EXPECT_EQ(Section("bird")["animation"]["1"], "jump");
  EXPECT_FALSE(Controller()["isPaused"].get<bool>());
  const engine::Node* holder = Gameplay::Instance()->GetCurrentLevel()->GetSeedHolder();
  // The shake moves the seed holder: off its origin on the frame of the miss, exactly back at zero
  // 12 frames later.
  EXPECT_GT(holder->localPosition().Length(), 0.0f);
  Seconds(0.2);
  EXPECT_EQ(holder->localPosition(), engine::Vec3{});
}

}  // namespace
}  // namespace grainfall::test

namespace grainfall::test {
namespace {

class ShippedLevelTest : public GameFixture {};

TEST_F(ShippedLevelTest, FirstLevelIsWonByPeckingOnlyGoodSeeds) {
  // PlayLevel is not used here, as it would tap the tutorial card away before the test could see
  // it.
  ASSERT_TRUE(RegisterGameScenes());
  Gameplay::StartStraightIntoLevel(0);
  ASSERT_TRUE(engine::Engine::Get().LoadSceneNow("Scene1"));
  Frames(30);
  EXPECT_TRUE(Section("hud")["tutorialVisible"].get<bool>()) << "level 0 teaches good and bad seeds";
  Tap({540, 400});
  for (int i = 0; i < 120 && Controller()["isPaused"].get<bool>(); ++i) Frames(1);
  ASSERT_EQ(LevelState()["goodSeedsOnStart"], 8);
  Frames(1);
  EXPECT_TRUE(Section("hud")["tapVisible"].get<bool>()) << "the tap hint shows until the first good seed";
  // Eight pecks match the eight good seeds on start, so the last one wins. Each may wait up to 10
  // s for its seed.
  for (int peck = 0; peck < 8; ++peck) ASSERT_TRUE(StrikeWhen(Is("Good"), 10)) << "peck " << peck;
  EXPECT_FALSE(Section("hud")["tapVisible"].get<bool>());
  Seconds(2);
  EXPECT_TRUE(Section("screens")["finalScreen"].get<bool>());
  EXPECT_EQ(Controller()["lastLevelUnlocked"], 1);
  EXPECT_EQ(Controller()["stars"].get<std::string>()[0], '3') << "a good player reaches three stars";
}

}  // namespace
}  // namespace grainfall::test
