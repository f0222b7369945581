/*
 * Drives the pause menu and the revive offer through moments when the level is held for another
 * reason: a tutorial card, the flight in, the victory second or a video. Input is queued as key
 * presses, taps or button presses, time is stepped so that fades and flights can run, and the
 * results are read from the reported hud, controller and screen state. The level counts as live
 * only when `isPaused` is false, and several causes can hold it at once, so ending one must not
 * release the others.
 */
#include "tests/game/GameFixture.h"

namespace grainfall::test {
namespace {

/// The pause menu and the revive offer around the moments when the level is not live.
class PauseAndReviveTest : public GameFixture {
 public:
  /// Loads level `level` of `levels` and stops as soon as the tutorial card shows.
  void StartUnderTheCard(std::vector<LevelEntry> levels) {
    LoadMainScene(std::move(levels));
    Gameplay::Instance()->Play();
    // The wait is capped at 120 frames so that a card that never shows fails the check below and
    // does not hang the run.
    for (int i = 0; i < 120 && !Section("hud")["tutorialVisible"].get<bool>(); ++i) Frames(1);
    ASSERT_TRUE(Section("hud")["tutorialVisible"].get<bool>());
  }
  // This only queues the press and release. Nothing reacts until the caller steps frames or
  // seconds.
  static void BackKey() {
    engine::Input::QueueKeyDown(engine::Key::Escape);
    engine::Input::QueueKeyUp(engine::Key::Escape);
  }
  /// Pauses and resumes with the back key, each behind its fade.
  void PauseAndResume() {
    BackKey();
    Seconds(0.6);
    ASSERT_TRUE(Section("hud")["pauseMenuVisible"].get<bool>());
    BackKey();
    Seconds(0.6);
    ASSERT_FALSE(Section("hud")["pauseMenuVisible"].get<bool>());
  }
};

TEST_F(PauseAndReviveTest, ResumingUnderTheTutorialCardLeavesTheLevelWaitingForTheCard) {
  LevelSettings s = Ring(12, 2);
  s.tutorialType = TT_GoodAndBad;
  StartUnderTheCard(CornLevels(s));
  // Closing the menu removes one of two holds. The card keeps the other, so the level stays paused
  // and its timer stays at 0.
  PauseAndResume();
  EXPECT_TRUE(Controller()["isPaused"].get<bool>()) << "the card still shows: the level is not live";
  EXPECT_TRUE(Section("hud")["tutorialVisible"].get<bool>());
  Seconds(1);
  EXPECT_EQ(Controller()["timer"].get<float>(), 0.0f) << "the star clock waits for the bird to land";
  Tap({540, 900});
  // The wait has to cover both the closing card and the bird's flight in, since the level goes
  // live only after the landing.
  Seconds(1.2);
  EXPECT_FALSE(Controller()["isPaused"].get<bool>()) << "the card closed and the bird landed";
}

TEST_F(PauseAndReviveTest, TheCardWaitsUnderThePauseMenu) {
  LevelSettings s = Ring(12, 2);
  s.tutorialType = TT_Bomb;
  StartUnderTheCard(CornLevels(s));
  BackKey();
  Seconds(10);  // longer than the card's own 8.267 s
  EXPECT_TRUE(Section("hud")["tutorialVisible"].get<bool>());
  EXPECT_TRUE(Controller()["isPaused"].get<bool>());
}

TEST_F(PauseAndReviveTest, PausingDuringTheFlightInGoesLiveOnlyOnResume) {
  LoadMainScene(CornLevels(Ring(12, 2)));
  Gameplay::Instance()->Play();
  Seconds(0.3);  // the fade covers, the flight starts
  BackKey();
  Seconds(1.5);  // the flight lands under the pause menu
  EXPECT_TRUE(Section("bird")["attached"].get<bool>());
  EXPECT_TRUE(Controller()["isPaused"].get<bool>());
  // The timer is compared with its own earlier value, so the check holds whatever it read at the
  // landing.
  const float timer = Controller()["timer"].get<float>();
  Seconds(1);
  EXPECT_EQ(Controller()["timer"].get<float>(), timer);
  BackKey();
  Seconds(0.6);
  EXPECT_FALSE(Controller()["isPaused"].get<bool>());
}

TEST_F(PauseAndReviveTest, TheBackKeyDuringTheVictorySecondChangesNothing) {
  PlayLevel(CornLevels(OneSeed()), 0);
  Strike();
  // Guards the setup: the key press below must fall inside this state, or the test would prove
  // nothing.
  ASSERT_TRUE(Controller()["trimphSecond"].get<bool>());
  BackKey();
  Seconds(2);
  EXPECT_TRUE(Section("screens")["finalScreen"].get<bool>());
  EXPECT_FALSE(Section("hud")["pauseMenuVisible"].get<bool>());
  EXPECT_TRUE(Section("screens")["moneyBar"].get<bool>()) << "the final screen shows the coins";
}

TEST_F(PauseAndReviveTest, AReviveVideoClosedEarlyAnswersNoAndTheFailScreenFollows) {
  // Good seeds are eaten until one is left, and then a bad one is struck. The revive offer follows
  // this loss.
  PlayLevel(CornLevels(Ring(8, 4)), 0);
  while (LevelState()["goodSeedCounter"].get<int>() > 1) ASSERT_TRUE(StrikeWhen(Is("Good")));
  ASSERT_TRUE(StrikeWhen(Is("Bad")));
  Seconds(0.3);
  ASSERT_TRUE(Section("hud")["reviveVisible"].get<bool>());
  Press("Hud.Revive");
  Frames(2);
  ASSERT_TRUE(Section("ads")["overlayVisible"].get<bool>());
  Seconds(1);
  Press("HouseAds.CloseVideo");
  Seconds(1);
  EXPECT_FALSE(Section("ads")["overlayVisible"].get<bool>());
  EXPECT_TRUE(Section("screens")["finalScreen"].get<bool>());
  EXPECT_TRUE(Section("controller")["finalScreen"]["isFail"].get<bool>());
}

// Seconds are shown rounded up while the ring follows the exact time left. After one second about
// 3.95 s remain, so the label reads 4 and the ring stands at 3.95 / 5 = 0.79.
TEST_F(PauseAndReviveTest, TheReviveOfferCountsItsFiveSecondsDownOnTheRingAndInWholeSeconds) {
  PlayLevel(CornLevels(Ring(8, 4)), 0);
  while (LevelState()["goodSeedCounter"].get<int>() > 1) ASSERT_TRUE(StrikeWhen(Is("Good")));
  ASSERT_TRUE(StrikeWhen(Is("Bad")));
  // Stepping frame by frame catches the offer as it opens. A fixed wait would use up part of the
  // countdown and miss the ring's 0.02 tolerance, which is 0.1 s of the five.
  for (int i = 0; i < 60 && !Section("hud")["reviveVisible"].get<bool>(); ++i) Frames(1);
  ASSERT_TRUE(Section("hud")["reviveVisible"].get<bool>());
  auto countdown = [this] { return Section("hud")["reviveCountdown"]; };
  EXPECT_EQ(countdown()["seconds"], 5);
  EXPECT_NEAR(countdown()["ring"].get<float>(), 1.0f, 0.02f);
  // Each whole second shows as it comes; the ring drains with the time left.
  for (int shown : {4, 3, 2, 1}) {
    Seconds(1);
    EXPECT_EQ(countdown()["seconds"], shown);
    EXPECT_NEAR(countdown()["ring"].get<float>(), countdown()["left"].get<float>() / 5, 1e-4f);
    EXPECT_NEAR(countdown()["left"].get<float>(), shown - 0.05f, 0.06f);
  }
  // About 0.95 s is left here, so 1.1 s runs the offer out. The fail screen needs a little longer.
  Seconds(1.1);
  EXPECT_FALSE(Section("hud")["reviveVisible"].get<bool>());
  Seconds(0.6);
  EXPECT_TRUE(Section("controller")["finalScreen"]["isFail"].get<bool>());
}

TEST_F(PauseAndReviveTest, TheBackKeyClosesTheReviveVideoNotThePauseMenu) {
  PlayLevel(CornLevels(Ring(8, 4)), 0);
  while (LevelState()["goodSeedCounter"].get<int>() > 1) ASSERT_TRUE(StrikeWhen(Is("Good")));
  ASSERT_TRUE(StrikeWhen(Is("Bad")));
  Seconds(0.3);
  Press("Hud.Revive");
  Seconds(1);
  // The video takes the key for itself: it closes, the pause menu stays shut and the level ends as
  // a fail, the same outcome as its close button gives.
  BackKey();
  Seconds(1);
  EXPECT_FALSE(Section("ads")["overlayVisible"].get<bool>());
  EXPECT_FALSE(Section("hud")["pauseMenuVisible"].get<bool>());
  EXPECT_TRUE(Section("controller")["finalScreen"]["isFail"].get<bool>());
}

}  // namespace
}  // namespace grainfall::test
