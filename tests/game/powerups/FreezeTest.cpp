/*
 * Checks how long a freeze lasts and what it changes: game speed, music pitch, ice gauge, frost
 * and sound. The freeze is timed in real seconds while the game runs at half speed, so the tests
 * compare both clocks. The parameterised tests repeat at three frame rates, usually starting with
 * PeckFreeze and finding the end by polling once a frame, which is why their tolerances are built
 * from the frame length. The sound test at the end runs on the plain fixture.
 */
#include "tests/game/powerups/PowerupFixture.h"

#include "play/looks/Looks.h"
#include "play/powerups/FreezeOverlay.h"

namespace grainfall::test {
namespace {

// The parameter is the length of one frame in seconds, and it has to be passed to every call that
// runs frames.
class FreezeTest : public PowerupFixture, public ::testing::WithParamInterface<double> {
 public:
  static LevelSettings FreezeRing() {
    LevelSettings s = Ring(12, 2);
    s.gameplayChangingSeedType = LevelSettings::GCST_Freeze;
    return s;
  }
  /// Plays until the freeze seed is under the beak, pecks it; answers the real time the peck
  /// frame began at (when the tap came).
  double PeckFreeze(double frame) {
    PlayLevel(CornLevels(FreezeRing()), 5, frame);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that answers a double.
    EXPECT_TRUE(RunUntil([&] { return NearestType() == "Freeze"; }, 20, frame));
    // Read before the strike, since Strike itself runs the frame on which the freeze begins.
    const double start = RealTime();
    Strike(frame);
    EXPECT_GT(Controller()["freezeTimer"].get<double>(), 0);
    return start;
  }
  /// Real time of the first frame on which no freeze runs any more.
  double RunUntilFreezeEnds(double frame) {
    // The timer has to land on exactly 0 and not pass below it. Polling once a frame can notice
    // the end up to one frame late.
    EXPECT_TRUE(RunUntil([&] { return Controller()["freezeTimer"].get<double>() == 0; }, 20, frame));
    return RealTime();
  }
};

TEST_P(FreezeTest, LastsFiveRealSecondsAtHalfGameSpeed) {
  const double frame = GetParam();
  const double start = PeckFreeze(frame);
  const double gameStart = GameTime();
  EXPECT_EQ(Section("time")["timeScale"], 0.5);
  EXPECT_FLOAT_EQ(Section("music")["pitch"].get<float>(), 0.8f);
  EXPECT_TRUE(Section("nodes")["freeze"]["active"].get<bool>());

  ASSERT_TRUE(RunUntil([&] { return RealTime() >= start + 2.5; }, 5, frame));
  // Half of the five seconds is left, so the gauge shows 0.5. Looking one frame late moves it by
  // frame / 5, about 0.007 at 30 frames a second.
  EXPECT_NEAR(Section("hud")["iceFill"].get<double>(), 0.5, frame / 5 + 1e-4);

  const double end = RunUntilFreezeEnds(frame);
  EXPECT_GE(end - start, 5 - 1e-4);
  EXPECT_LE(end - start, 5 + frame + 1e-4);
  EXPECT_NEAR(GameTime() - gameStart, 2.5, frame);  // game time ran at half speed meanwhile
  EXPECT_EQ(Section("time")["timeScale"], 1);
  EXPECT_FLOAT_EQ(Section("music")["pitch"].get<float>(), 1.0f);
  EXPECT_FALSE(Section("nodes")["freeze"]["active"].get<bool>());
  EXPECT_FALSE(Controller()["isPaused"].get<bool>());
}

TEST_P(FreezeTest, ASecondFreezeThreeSecondsLaterEndsEightSecondsAfterTheFirst) {
  const double frame = GetParam();
  const double start = PeckFreeze(frame);
  ASSERT_TRUE(RunUntil([&] { return RealTime() >= start + 3; }, 5, frame));
  // The timer starts again at five seconds and the two left over are dropped, so the end comes at
  // 3 + 5 = 8 seconds and not at 10.
  Controller_().StartFreeze();  // what pecking another freeze seed does
  const double second = RealTime();
  EXPECT_NEAR(second - start, 3, frame + 1e-6);
  const double end = RunUntilFreezeEnds(frame);
  EXPECT_GE(end - second, 5 - 1e-4);
  EXPECT_LE(end - second, 5 + frame + 1e-4);
}

TEST_P(FreezeTest, StandsStillWhilePausedAndEndsWithAFailure) {
  const double frame = GetParam();
  PeckFreeze(frame);
  Controller_().Pause();
  // Taken once the pause holds, so the two seconds of frames that follow must leave it exactly as
  // it is.
  const double left = Controller()["freezeTimer"].get<double>();
  Frames(static_cast<int>(2 / frame), frame);
  EXPECT_DOUBLE_EQ(Controller()["freezeTimer"].get<double>(), left);
  Controller_().UnPause();

  ASSERT_TRUE(RunUntil([&] { return NearestType() == "Bad" && NearestState() == "Default"; }, 5, frame));
  Strike(frame);
  EXPECT_TRUE(Controller()["isPaused"].get<bool>());
  // The failure must clear the freeze itself: timer, game speed and music pitch are all back on
  // the strike's frame.
  EXPECT_EQ(Controller()["freezeTimer"], 0);
  EXPECT_EQ(Section("time")["timeScale"], 1);
  EXPECT_FLOAT_EQ(Section("music")["pitch"].get<float>(), 1.0f);
}

TEST_P(FreezeTest, ALeftLevelPlaysTheMusicAtItsPitchAgain) {
  const double frame = GetParam();
  PeckFreeze(frame);
  EXPECT_FLOAT_EQ(Section("music")["pitch"].get<float>(), 0.8f);
  Press("Hud.Pause");
  // Gives the pause time to take effect before the next button is pressed.
  Seconds(0.6, frame);
  Press("Hud.Home");
  Seconds(0.6, frame);
  ASSERT_TRUE(Section("screens")["startScreen"].get<bool>());
  EXPECT_FLOAT_EQ(Section("music")["pitch"].get<float>(), 1.0f) << "the restart sets the music back";
  EXPECT_EQ(Section("time")["timeScale"], 1);
}

TEST_P(FreezeTest, TheFrostGrowsInWithTheFreezeAndThawsAwayAfterIt) {
  const double frame = GetParam();
  // The frost has a node of its own, apart from the "freeze" node, because it outlasts the freeze.
  auto frostShown = [this] { return Section("nodes")["frostTop"]["active"].get<bool>(); };
  // PeckFreeze is not used here, as the frost must be looked at between loading the level and the
  // peck.
  PlayLevel(CornLevels(FreezeRing()), 5, frame);
  EXPECT_FALSE(frostShown()) << "no frost before a freeze";
  ASSERT_TRUE(RunUntil([&] { return NearestType() == "Freeze"; }, 20, frame));
  Strike(frame);
  Frames(1, frame);
  EXPECT_TRUE(frostShown());
  const double end = RunUntilFreezeEnds(frame);
  EXPECT_FALSE(Section("nodes")["freeze"]["active"].get<bool>());
  EXPECT_TRUE(frostShown()) << "the frost thaws away after the freeze, it does not blink out";
  // The thaw runs in real time: the game's speed is back to normal by now anyway.
  ASSERT_TRUE(RunUntil([&] { return !frostShown(); }, 2, frame));
  // Two frames of tolerance, because the end of the freeze and the end of the thaw are each found
  // by polling.
  EXPECT_NEAR(RealTime() - end, FreezeOverlay::kThawTime, 2 * frame + 1e-4);
}

// Adding 0.5 rounds to the nearest whole number before the cast cuts off the fraction, so 1/144
// gives "fps144" even if the division falls just short.
INSTANTIATE_TEST_SUITE_P(FrameRates, FreezeTest, ::testing::Values(1.0 / 30, 1.0 / 60, 1.0 / 144),
                         [](const auto& info) { return "fps" + std::to_string(static_cast<int>(1 / info.param + 0.5)); });

TEST_F(PowerupFixture, TheFreezeSoundPlaysWhileTheFreezeRunsAndStopsWithIt) {
  using T = SeedType;
  // Bad seeds on both sides of the freeze seed: a failure follows the freeze within its sound.
  PlayLevel(TypedLevels(Join({{T::Bad, T::Freeze, T::Bad}, Many(T::Good, 13)}), TT_GoodAndBad), 5);  // no worms
  ASSERT_TRUE(RunUntil([&] { return NearestType() == "Freeze"; }));
  Strike();
  Frames(2);
  EXPECT_TRUE(Looks::IsSoundPlaying(Controller_().GetNode(), "freeze"));
  ASSERT_TRUE(RunUntil([&] { return NearestType() == "Bad" && NearestState() == "Default"; }, 2));
  // Checked again right before the failing strike: had the sound run out by itself, the silence
  // afterwards would prove nothing.
  ASSERT_TRUE(Looks::IsSoundPlaying(Controller_().GetNode(), "freeze"));
  Strike();
  EXPECT_EQ(Controller()["freezeTimer"], 0);
  EXPECT_FALSE(Looks::IsSoundPlaying(Controller_().GetNode(), "freeze")) << "stops with the freeze";
}

}  // namespace
}  // namespace grainfall::test
