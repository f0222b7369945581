/*
 * Plays the football mode through taps, keys and frames and reads the outcome from the engine's
 * JSON snapshot. A typical test searches for a seed whose first task is the kind it needs, waits
 * until the ball is a chosen time from the kick point or the balance begins, gives its input and
 * runs frames until the state, score or scene shows the result. Input is only queued, so at least
 * one frame must run before its effect can be read. The expected numbers, such as 30 for gravity
 * or 5 for the tilt rate, are written out here and must change along with the game's.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/TempDir.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/football/FootballFixture.h"
#include "modes/FootballAutoplay.h"
#include "play/bot/Autoplay.h"
#include "screens/SkinManager.h"

namespace grainfall::test {
namespace {

using engine::Key;

// ---------------------------------------------------------------- kicks

struct SideCase {
  const char* name;
  int screenWidth;
  // Zero is a real pixel, so only a negative value selects the key.
  float tapX;        ///< < 0: no tap, a key instead
  Key key;
  int expectedSide;  ///< 0 left, 1 right
};

// FootballFixture is already a gtest Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class FootballKickSideTest : public FootballFixture, public ::testing::WithParamInterface<SideCase> {};

TEST_P(FootballKickSideTest, TapsAreReadLeftOrRightOfTheMiddleInWholePixelsAndArrowsByTheirSide) {
  const SideCase& c = GetParam();
  LoadWithFirstTask(Football::FS_WaitingForKick);
  engine::Screen::width = c.screenWidth;
  if (c.tapX >= 0) TapAt(c.tapX);
  else PressKey(c.key);
  Frames(1);
  const char* side = c.expectedSide == 0 ? "left" : "right";
  EXPECT_EQ(F()["lastKick"], side);
  EXPECT_EQ(F()["birdAnimation"], std::string("kick_") + side);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, FootballKickSideTest,
    ::testing::Values(SideCase{"FarLeft", 1080, 10, Key::Unknown, 0},
                      SideCase{"LastLeftPixel", 1080, 539.9f, Key::Unknown, 0},
                      SideCase{"MiddlePixelIsRight", 1080, 540, Key::Unknown, 1},
                      SideCase{"OddWidthMiddleIsRight", 1081, 540.5f, Key::Unknown, 1},
                      SideCase{"OddWidthLastLeft", 1081, 539.99f, Key::Unknown, 0},
                      SideCase{"LeftArrow", 1080, -1, Key::Left, 0},
                      SideCase{"RightArrow", 1080, -1, Key::Right, 1}),
    [](const ::testing::TestParamInfo<SideCase>& info) { return std::string(info.param.name); });

using FootballTest = FootballFixture;

TEST_F(FootballTest, AKickOnTheRightSideInsideTheWindowMeetsTheBallAtTheKickPointAndEarnsTheStake) {
  LoadWithFirstTask(Football::FS_WaitingForKick);
  // Side, stake and kick number are copied before the tap, because meeting the ball moves the game
  // on to its next task and these fields then describe that one.
  const int side = F()["currentKickLeftOrRight"];
  const int stake = F()["stakeScore"];
  const int kick = F()["currentKickNumber"];
  const nlohmann::json point = Section("nodes");  // kick points are scene objects
  ASSERT_TRUE(point.contains("kick" + std::to_string(kick) + (side == 0 ? "_left" : "_right")));
  // The kick window opens 0.05 s after the tap. Checked once a frame, the wait ends with about
  // 0.15 to 0.17 s left, so the ball is still some 0.1 s above the kick point when the window
  // opens.
  ASSERT_TRUE(WaitUntilBallIsDue(0.17));
  TapSide(side);
  ASSERT_TRUE(RunUntil([&] { return F()["tasksSurvived"] == 1; }, 0.5)) << "the ball was not met";
  EXPECT_EQ(F()["score"], stake);
  // The next task may be a kick or a balance, depending on the seed, so the check only excludes a
  // dropped ball.
  EXPECT_NE(State(), Football::FS_BallDropped);
}

TEST_F(FootballTest, AKickOnTheWrongSideOnlySwingsAndTheBallDrops) {
  LoadWithFirstTask(Football::FS_WaitingForKick);
  const int side = F()["currentKickLeftOrRight"];
  ASSERT_TRUE(WaitUntilBallIsDue(0.17));
  TapSide(1 - side);
  Frames(1);
  EXPECT_EQ(F()["kickWindowOpen"], false);
  ASSERT_TRUE(RunUntil([&] { return State() == Football::FS_BallDropped; }, 3));
  EXPECT_EQ(F()["tasksSurvived"], 0);
  EXPECT_EQ(F()["score"], 0);
}

TEST_F(FootballTest, AKickTooEarlyOrTooLateMissesButASecondRightKickDuringTheFlightStillMeetsTheBall) {
  LoadWithFirstTask(Football::FS_WaitingForKick);
  const int side = F()["currentKickLeftOrRight"];
  // Too early: the window closes while the ball is still above the kick point.
  ASSERT_TRUE(WaitUntilBallIsDue(0.6));
  TapSide(side);
  // The window flag is false before the window opens as well as after it closes, so alone it would
  // end the wait at once. Asking for less than 0.25 s to the kick point lets some 0.35 s of the
  // flight pass first.
  ASSERT_TRUE(RunUntil([&] { return F()["kickWindowOpen"] == false && SecondsToKickPoint() < 0.25; }, 1));
  EXPECT_EQ(F()["tasksSurvived"], 0);
  EXPECT_EQ(State(), Football::FS_WaitingForKick);
  // A second kick on time still meets it.
  ASSERT_TRUE(WaitUntilBallIsDue(0.17));
  // Same flight and same side as the first tap: the early swing must not have used up the task.
  TapSide(side);
  EXPECT_TRUE(RunUntil([&] { return F()["tasksSurvived"] == 1; }, 0.5));
}

TEST_F(FootballTest, AKickThatOpensItsWindowAfterTheBallPassedTheKickPointMisses) {
  LoadWithFirstTask(Football::FS_WaitingForKick);
  const int side = F()["currentKickLeftOrRight"];
  // A lead must be longer than one frame, 0.0167 s, or the wait could step from above it to a
  // negative time and miss the moment. With at most 0.02 s left, the ball is through the point
  // about 0.03 s before the window opens.
  ASSERT_TRUE(WaitUntilBallIsDue(0.02));  // the window opens 0.05 s after the kick: too late
  TapSide(side);
  ASSERT_TRUE(RunUntil([&] { return State() == Football::FS_BallDropped; }, 3));
  EXPECT_EQ(F()["tasksSurvived"], 0);
}

TEST_F(FootballTest, AThrowFromTheHeightOfItsTargetPeaksTwoAndAHalfUnitsUpAndComesDownAfterAbout0816Seconds) {
  // Both kick points at y = 0: once the ball is met there it is thrown to a target at its height.
  FootballTasks tasks = GameTasks();
  for (FootballTasks::Kick& k : tasks.kicks) k.kickPoints = {engine::Vec3{-1, 0, 0}, engine::Vec3{1, 0, 0}};
  LoadWithFirstTask(Football::FS_WaitingForKick, tasks);
  // Find a seed whose second task is a kick too, so the next throw ends at y = 0.
  constexpr double kFine = 1.0 / 1200.0;  // small steps: the frame-by-frame flight follows the parabola
  for (uint32_t seed = 1; seed < 200; ++seed) {
    // Each load resets the engine and reseeds the generator, so seeds that do not fit leave
    // nothing behind for the next one.
    Load(seed, tasks);
    if (State() != Football::FS_WaitingForKick) continue;
    ASSERT_TRUE(WaitUntilBallIsDue(0.17));
    TapSide(F()["currentKickLeftOrRight"]);
    // The fine step matters here too. A ball falling from 2.5 units up arrives at about 12 units a
    // second, which is 0.2 units in a 1/60 s frame but only 0.01 in a fine one, well within the
    // 0.05 allowed below.
    ASSERT_TRUE(RunUntil([&] { return F()["tasksSurvived"] == 1; }, 0.5, kFine));
    if (State() != Football::FS_WaitingForKick) continue;
    ASSERT_NEAR(F()["ball"]["y"].get<double>(), 0, 0.05) << "the ball was met at the kick point";
    double apex = 0, elapsed = 0;
    // The throw starts close to y = 0 and may start just below it, so a height of 0 counts as the
    // landing only once the ball has been above 0.1.
    bool rose = false;
    while (elapsed < 2) {
      Frames(1, kFine);
      elapsed += kFine;
      const double y = F()["ball"]["y"];
      apex = std::max(apex, y);
      if (y > 0.1) rose = true;
      if (rose && y <= 0) break;
    }
    // Rising 2.5 units against a gravity of 30 takes a start speed of sqrt(2 * 30 * 2.5) = 12.25.
    // The position moves by the speed from before the frame, so the stepped flight peaks about
    // 12.25 / 1200 / 2 = 0.005 too high, which the tolerance covers.
    EXPECT_NEAR(apex, 2.5, 0.02);
    // Up and down take sqrt(2 * 2.5 / 30) = 0.408 s each, 0.816 s together.
    EXPECT_NEAR(elapsed, 2 * std::sqrt(2 * 2.5 / 30.0), 0.01);
    return;
  }
  FAIL() << "no seed gives two kick tasks in a row";
}

TEST_F(FootballTest, TheFlyingBallFallsUnderGravityAndSpinsAtItsDrawnRate) {
  LoadWithFirstTask(Football::FS_WaitingForKick);
  const nlohmann::json before = F();
  Frames(1);
  const nlohmann::json after = F();
  const double dt = kFrame;
  // The position moves by the velocity from before the frame, and gravity reaches the velocity
  // only for the next one. With the new velocity, y would be off by 30 / 60 / 60 = 0.008, far
  // beyond the tolerance.
  EXPECT_NEAR(after["ball"]["x"].get<double>(), before["ball"]["x"].get<double>() + before["ballVelocity"]["x"].get<double>() * dt, 1e-5);
  EXPECT_NEAR(after["ball"]["y"].get<double>(), before["ball"]["y"].get<double>() + before["ballVelocity"]["y"].get<double>() * dt, 1e-5);
  EXPECT_NEAR(after["ballVelocity"]["y"].get<double>(), before["ballVelocity"]["y"].get<double>() - 30 * dt, 1e-4);
  const double spin = before["ballAngularVelocity"];
  // The spin is drawn at random and may have either sign, so only its size has a limit.
  EXPECT_LE(std::fabs(spin), 300);
  EXPECT_NEAR(after["rotateBone"].get<double>(), before["rotateBone"].get<double>() + spin * dt, 1e-3);
}

// ---------------------------------------------------------------- balance

TEST_F(FootballTest, EachBalanceFrameRollsTheBallThenTiltsAsWrittenInThatOrder) {
  LoadWithFirstTask(Football::FS_WaitingForBalance);
  // The task begins with the ball still in the air; the tilt physics checked below belong to the
  // balance state that follows.
  ASSERT_TRUE(RunUntil([&] { return State() == Football::FS_Balance; }, 3));
  const float dt = static_cast<float>(kFrame);
  // Hold right for a few frames so the tilt is not zero, then check one frame with the key held.
  engine::Input::QueueKeyDown(Key::Right);
  Frames(3);
  const nlohmann::json before = F();
  Frames(1);
  const nlohmann::json after = F();
  float p = before["currentBalanceBallPosition"], v = before["currentBalanceBallVelocity"];
  float b = before["currentBalanceBirdPosition"];
  // The order of these four steps is what is tested. The ball moves by its old velocity, the
  // velocity then grows with the new position and with the old tilt, and the tilt changes last.
  // Tilting first would raise b by 5 / 60 = 0.083 and v by 0.083 * 5 / 60 = 0.007, far more than
  // the 1e-5 allowed.
  p += v * dt;
  v += p * 5 * dt;
  v += b * 5 * dt;
  b = std::clamp(b + 5 * dt, -1.0f, 1.0f);
  EXPECT_NEAR(after["currentBalanceBallPosition"].get<float>(), p, 1e-5);
  EXPECT_NEAR(after["currentBalanceBallVelocity"].get<float>(), v, 1e-5);
  EXPECT_NEAR(after["currentBalanceBirdPosition"].get<float>(), b, 1e-5);
  // Let go: the tilt comes back towards upright by 5 per second.
  engine::Input::QueueKeyUp(Key::Right);
  Frames(1);
  // The return stops at 0: a tilt of 0.05 goes to upright, not to -0.033.
  EXPECT_NEAR(F()["currentBalanceBirdPosition"].get<float>(), std::max(0.0f, b - 5 * dt), 1e-5);
  // The gauge's marker follows the ball: 250 canvas units per arc end.
  Frames(1);
  EXPECT_NEAR(Hud()["balanceBallX"].get<float>(), F()["currentBalanceBallPosition"].get<float>() * 250, 0.01);
}

TEST_F(FootballTest, TheBalancedBallSitsOnTheArcBetweenLeftTopAndRight) {
  LoadWithFirstTask(Football::FS_WaitingForBalance);
  ASSERT_TRUE(RunUntil([&] { return State() == Football::FS_Balance; }, 3));
  Frames(1);
  const FootballTasks::Balance arc = GameTasks().balances[0];
  const float p = F()["currentBalanceBallPosition"];
  const engine::Vec3 l = arc.left - arc.center, r = arc.right - arc.center;
  // The position runs from -1 at the left end to 1 at the right, so (p + 1) / 2 blends the two end
  // angles: 0 for left, 0.5 for halfway, 1 for right. acos gives angles from 0 to pi, so this fits
  // ends that lie level with the centre or above it.
  const float angle = engine::Lerp(std::acos(l.x / l.Length()), std::acos(r.x / r.Length()), (p + 1) * 0.5f);
  // The radius is the top's distance at p = 0 and goes over to that of the nearer end as |p|
  // reaches 1, so the three points may lie at different distances from the centre.
  const float radius = engine::Lerp((arc.top - arc.center).Length(), p < 0 ? l.Length() : r.Length(), std::fabs(p));
  EXPECT_NEAR(F()["ball"]["x"].get<float>(), arc.center.x + radius * std::cos(angle), 1e-4);
  EXPECT_NEAR(F()["ball"]["y"].get<float>(), arc.center.y + radius * std::sin(angle), 1e-4);
  // The gauge takes the place of the score while a balance runs.
  EXPECT_TRUE(Hud()["balanceVisible"]);
  EXPECT_FALSE(Hud()["scoreVisible"]);
}

TEST_F(FootballTest, WithNoInputTheBallRollsOffAnEndAndTheTryFails) {
  LoadWithFirstTask(Football::FS_WaitingForBalance);
  ASSERT_TRUE(RunUntil([&] { return State() == Football::FS_Balance; }, 3));
  // Leaving the balance state proves nothing yet, since a balance that is held also ends, after
  // three seconds. The state and the count checked next tell the two apart.
  ASSERT_TRUE(RunUntil([&] { return State() != Football::FS_Balance; }, 3.5));
  EXPECT_EQ(State(), Football::FS_BallDropped);
  EXPECT_EQ(F()["balancesHeld"], 0);
  EXPECT_EQ(F()["score"], 0);
  EXPECT_TRUE(Hud()["scoreVisible"]);
}

/// Holds the side that tilts against the ball's roll, as a careful player does.
void HoldAgainstTheRoll(const nlohmann::json& f, Key& held) {
  // The ball speeds up by 5 times position plus tilt. With this tilt that comes to 5p - 15p - 7.5v
  // = -10p - 7.5v, a pull to the middle that also brakes the roll. For p = 0.2 and v = 0.1 the
  // wanted tilt is -0.75, so an upright bird holds left.
  const float wanted = std::clamp(-(3 * f["currentBalanceBallPosition"].get<float>() +
                                    1.5f * f["currentBalanceBallVelocity"].get<float>()),
                                  -1.0f, 1.0f);
  const Key want = f["currentBalanceBirdPosition"].get<float>() < wanted ? Key::Right : Key::Left;
  // Keys are queued only when the side changes; otherwise the one already down stays held. On a
  // change the old key goes up first, so both sides are never held together.
  if (want == held) return;
  if (held != Key::Unknown) engine::Input::QueueKeyUp(held);
  engine::Input::QueueKeyDown(want);
  held = want;
}

TEST_F(FootballTest, HeldTiltKeepsTheBallUpForThreeSecondsAndTheBalanceEarnsItsStake) {
  LoadWithFirstTask(Football::FS_WaitingForBalance);
  const int stake = F()["stakeScore"];
  ASSERT_TRUE(RunUntil([&] { return State() == Football::FS_Balance; }, 3));
  // Unknown means no key is down yet, so the first call presses one without releasing another.
  Key held = Key::Unknown;
  int frames = 0;
  // The limit of 400 frames, about 6.7 s, ends the loop even if the balance never does.
  while (State() == Football::FS_Balance && frames < 400) {
    HoldAgainstTheRoll(F(), held);
    Frames(1);
    ++frames;
    EXPECT_LE(std::fabs(F()["currentBalanceBallPosition"].get<float>()), 1.0f);
  }
  EXPECT_NE(State(), Football::FS_BallDropped);
  EXPECT_EQ(F()["balancesHeld"], 1);
  EXPECT_EQ(F()["score"], stake);
  // Two and a half frames either way allow 178 to 182 frames.
  EXPECT_NEAR(frames * kFrame, 3.0, 2.5 * kFrame) << "a balance lasts three seconds";
}

// ---------------------------------------------------------------- stakes, best score, new try

TEST_F(FootballTest, EveryTaskSurvivedAddsItsOwnStake) {
  // Three different stakes show which task was paid, so a point total taken from the wrong task
  // would not add up.
  FootballTasks tasks = GameTasks();
  tasks.kicks[0].stake = 3;
  tasks.kicks[1].stake = 7;
  tasks.balances[0].stake = 11;
  Load(5, tasks);
  FootballAutoplay bot;
  // The bot's BeforeFrame takes an Autoplay; this one is only handed over and does not drive the
  // frames itself.
  Autoplay owner(Autoplay::Options{});
  int expected = 0;
  std::set<int> stakesSeen;
  int survived = 0;
  for (int i = 0; i < 60 * 60 && survived < 25; ++i) {
    const nlohmann::json before = F();
    bot.BeforeFrame(owner);
    Frames(1);
    if (F()["tasksSurvived"] != before["tasksSurvived"]) {
      // The stake is read from the snapshot before the frame, since after it stakeScore already
      // belongs to the next task.
      expected += before["stakeScore"].get<int>();
      stakesSeen.insert(before["stakeScore"].get<int>());
      survived = F()["tasksSurvived"];
      EXPECT_EQ(F()["score"], expected);
    }
  }
  EXPECT_GE(survived, 25);
  EXPECT_TRUE(stakesSeen.count(3) && stakesSeen.count(7) && stakesSeen.count(11)) << "every kind of task came";
}

TEST_F(FootballTest, AFirstTryWithNoPointsStoresZeroAndShowsBestZero) {
  LoadWithFirstTask(Football::FS_WaitingForKick);
  ASSERT_TRUE(RunUntil([&] { return State() == Football::FS_BallDropped; }, 3));
  // A score of 0 does not beat a best that was never stored, so the line is not "new record".
  EXPECT_EQ(Hud()["bestScore"], "best: 0");
  EXPECT_TRUE(engine::Prefs::HasKey("footballScore"));
  // The default of -1 tells a stored 0 from no entry at all.
  EXPECT_EQ(engine::Prefs::GetInt("footballScore", -1), 0);
}

TEST_F(FootballTest, ABetterTryShowsNewRecordAndAWorseOneTheBestKept) {
  // A best of 1 lies just under the 2 points the kick earns.
  engine::Prefs::SetInt("footballScore", 1);
  LoadWithFirstTask(Football::FS_WaitingForKick, std::nullopt, 1);  // kick task 1 is worth 2
  ASSERT_TRUE(WaitUntilBallIsDue(0.17));
  TapSide(F()["currentKickLeftOrRight"]);
  ASSERT_TRUE(RunUntil([&] { return F()["tasksSurvived"] == 1; }, 0.5));
  // No more input is given, so the next task fails whichever kind it is and the score stays at 2.
  // The longer limit leaves room for a balance, whose ball takes time to roll off.
  ASSERT_TRUE(RunUntil([&] { return State() == Football::FS_BallDropped; }, 5));
  EXPECT_EQ(Hud()["bestScore"], "new record");
  EXPECT_EQ(engine::Prefs::GetInt("footballScore"), 2);
  // The next try drops the first ball: 0 points, and the best stays.
  ASSERT_TRUE(RunUntil([&] { return State() != Football::FS_BallDropped; }, 3));
  ASSERT_TRUE(RunUntil([&] { return State() == Football::FS_BallDropped; }, 5));
  EXPECT_EQ(Hud()["bestScore"], "best: 2");
  EXPECT_EQ(engine::Prefs::GetInt("footballScore"), 2);
}

TEST_F(FootballTest, TwoSecondsAfterTheDropANewTryStartsWithScoreZero) {
  LoadWithFirstTask(Football::FS_WaitingForKick, std::nullopt, 1);
  ASSERT_TRUE(WaitUntilBallIsDue(0.17));
  TapSide(F()["currentKickLeftOrRight"]);
  ASSERT_TRUE(RunUntil([&] { return F()["tasksSurvived"] == 1; }, 0.5));
  ASSERT_TRUE(RunUntil([&] { return State() == Football::FS_BallDropped; }, 5));
  // A new try is a fresh load of the scene, so the load count marks its start to the frame.
  const auto loads = engine::Engine::Get().Scenes().LoadCount();
  int frames = 0;
  while (engine::Engine::Get().Scenes().LoadCount() == loads && frames < 300) {
    Frames(1);
    ++frames;
  }
  EXPECT_NEAR(frames * kFrame, 2.0, 2.5 * kFrame);
  EXPECT_EQ(F()["score"], 0);
  EXPECT_NE(State(), Football::FS_BallDropped);
  EXPECT_EQ(Hud()["bestScore"], "") << "a new try starts without the last try's line";
}

TEST_F(FootballTest, TheBestScoreReachesTheDiskWhenTheTryIsOverAndSurvivesARestartOfTheGame) {
  enginetest::TempDir dir;
  for (bool quitDuringTheDrop : {false, true}) {
    SCOPED_TRACE(quitDuringTheDrop ? "quit while the ball falls" : "the new try loads");
    ASSERT_TRUE(engine::Prefs::Open(dir.Path()));
    // Both passes share one folder. Without clearing it and saving that, the second pass would
    // find the 2 left by the first and pass without storing anything.
    engine::Prefs::DeleteAll();
    engine::Prefs::Save();
    LoadWithFirstTask(Football::FS_WaitingForKick, std::nullopt, 1);
    ASSERT_TRUE(WaitUntilBallIsDue(0.17));
    TapSide(F()["currentKickLeftOrRight"]);
    ASSERT_TRUE(RunUntil([&] { return F()["tasksSurvived"] == 1; }, 0.5));
    ASSERT_TRUE(RunUntil([&] { return State() == Football::FS_BallDropped; }, 5));
    // The new try loads 2 s after the drop, so 2.1 s is just past it. In the other pass the quit
    // comes while the state is still the dropped ball.
    if (!quitDuringTheDrop) Seconds(2.1);
    // The scene has to go before the preferences close, so that anything it saves on its way out
    // still has an open store.
    engine::Engine::Get().Reset();  // the game quits: its scene goes
    engine::Prefs::Close();         // drops whatever was not saved
    ASSERT_TRUE(engine::Prefs::Open(dir.Path()));
    EXPECT_EQ(engine::Prefs::GetInt("footballScore", -1), 2);
    // The restarted game shows it after the next dropped ball.
    LoadWithFirstTask(Football::FS_WaitingForKick);
    ASSERT_TRUE(RunUntil([&] { return State() == Football::FS_BallDropped; }, 3));
    EXPECT_EQ(Hud()["bestScore"], "best: 2");
    engine::Engine::Get().Reset();
    engine::Prefs::Close();
  }
}

// ---------------------------------------------------------------- the scene

TEST_F(FootballTest, TheBirdWearsThePlayersSkin) {
  // Through the skin manager, as the game asks: it is first made while the scene is built.
  engine::Prefs::SetInt("currentSkin", 16);
  // Load passes a fixed skin name, so its steps are repeated here with the skin manager registered
  // and asked through the callback. No seed is set, as the check does not depend on the task.
  ResetEngine();
  MusicManager::RegisterResource();
  SkinManager::RegisterResource();
  FootballScene::Register(GameTasks(), [] { return SkinManager::GetInstance()->GetCurrentSkinName(); });
  ASSERT_TRUE(engine::Engine::Get().LoadSceneNow(FootballScene::kName));
  Frames(1);
  engine::Node* bird = engine::Engine::Get().Find("bird");
  ASSERT_NE(bird, nullptr);
  auto* rig = bird->GetComponent<engine::SkeletonAnimation>();
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(rig->GetSkeleton().SkinName(), "pirate");
}

TEST_F(FootballTest, TheBackKeyFadesOutAndLeavesForTheModeMenu) {
  Load(1);
  bool loaded = false;
  // Registered after Load, which resets the engine. This bare scene only records that it was
  // loaded.
  engine::Engine::Get().Scenes().Register("Scene1", [&loaded](engine::Scene&) { loaded = true; });
  PressKey(Key::Escape);
  // Three frames are 0.05 s, during the fade; the 0.3 s that follow take it past its end.
  Frames(3);
  EXPECT_FALSE(loaded) << "the scene fades out first";
  EXPECT_TRUE(Section("nodes")["fade"]["active"]);
  Seconds(0.3);
  EXPECT_TRUE(loaded);
  EXPECT_EQ(Section("scene"), "Scene1");
  EXPECT_EQ(MainManager::GetCurrentRestartType(), RT_Modes);
}

TEST_F(FootballTest, TheHomeButtonLeavesForTheModeMenuAndIsNoKick) {
  // Touch players have no back key: the corner button is their way out.
  LoadWithFirstTask(Football::FS_WaitingForKick);
  int loads = 0;
  // Loads are counted rather than flagged, so that a second load from the repeated tap or the back
  // key would show.
  engine::Engine::Get().Scenes().Register("Scene1", [&loads](engine::Scene&) { ++loads; });
  engine::Node* home = engine::Engine::Get().Find("home");
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(home->IsActiveInHierarchy()) << "the button shows from the start of the try";
  // The tap point comes from the button's own rectangle on screen, so the test still hits it if
  // the layout moves.
  const engine::Vec2 at = home->GetComponent<engine::RectTransform>()->GetScreenRect().Center();
  engine::Input::QueuePointerDown(at);
  engine::Input::QueuePointerUp(at);
  Frames(1);
  EXPECT_EQ(F()["lastKick"], "") << "a tap on the button kicks nothing";
  engine::Input::QueuePointerDown(at);  // a second tap while fading out changes nothing
  engine::Input::QueuePointerUp(at);
  PressKey(Key::Escape);
  Frames(2);
  EXPECT_TRUE(Section("nodes")["fade"]["active"]);
  Seconds(0.3);
  EXPECT_EQ(loads, 1) << "one way out, taken once";
  EXPECT_EQ(MainManager::GetCurrentRestartType(), RT_Modes);
}

TEST_F(FootballTest, TheBotSurvivesTwentyTasksIncludingBalances) {
  Load(3);
  Autoplay::Options options;
  Autoplay autoplay(std::move(options));
  // Stops at 40 tasks or after two minutes of game time, whichever comes first; only 20 are
  // required.
  for (int i = 0; i < 60 * 120 && F()["tasksSurvived"].get<int>() < 40; ++i) {
    autoplay.BeforeFrame();
    Frames(1);
  }
  EXPECT_GE(F()["tasksSurvived"].get<int>(), 20);
  EXPECT_GE(F()["balancesHeld"].get<int>(), 1);
  // Without this check a bot that dropped the ball and then did well in a later try could still
  // pass.
  EXPECT_TRUE(autoplay.Results().empty()) << "no try ended on the way";
}

}  // namespace
}  // namespace grainfall::test
