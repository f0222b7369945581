/*
 * Checks what a player's progress does across wins and restarts: stars, unlocked levels, the
 * update notice, achievements and the screen shown at start. Stored values are written to Prefs
 * before the scene loads, since the tests look at how the game picks them up. Levels hold a single
 * seed, so one strike wins, and tests then let time run before reading the result from the state
 * sections or from Prefs. Other tests cover which inputs count as a strike and what happens when a
 * scene cannot be opened.
 */
#include "tests/game/GameFixture.h"

#include "engine/core/Log.h"
#include "engine/ui/Toast.h"
#include "services/OnlineManager.h"

namespace grainfall::test {
namespace {

using engine::Prefs;

class ProgressTest : public GameFixture {};

/// Winning the one-seed level at an exact clock time (frames of 1/64 s add up exactly).
constexpr double kExactFrame = 1.0 / 64.0;


// wonAt must be a multiple of 1/64 s, because the test steps up to it and then asserts equality.
// 20.5 is exactly 1312 frames, while 20.3 would be overshot.
struct StarCase {
  double wonAt;
  int stars;
};

class StarThresholdTest : public ProgressTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarThresholdTest, StarsFollowTheTimeOfTheWinningPeck) {
  LevelSettings s = OneSeed();
  s.timeFor3Stars = 10;
  s.timeFor2Stars = 20;
  PlayLevel(CornLevels(s), 0, kExactFrame);
  while (Controller()["timer"].get<double>() < GetParam().wonAt) Frames(1, kExactFrame);
  // Stops the test if the clock was already past wonAt, instead of letting a wrong time show up as
  // a wrong star count.
  ASSERT_DOUBLE_EQ(Controller()["timer"].get<double>(), GetParam().wonAt);
  Strike(kExactFrame);
  Seconds(2, kExactFrame);
  // The text holds one digit per level, and level 0 is the first character.
  EXPECT_EQ(Controller()["stars"].get<std::string>()[0], static_cast<char>('0' + GetParam().stars));
  EXPECT_EQ(Gameplay::Instance()->GetFinalResult().stars, GetParam().stars);
}

// 10.0 and 20.0 lie exactly on the limits and still earn the better rating; 20.5 is past the
// second limit and leaves one star.
INSTANTIATE_TEST_SUITE_P(Times, StarThresholdTest,
                         ::testing::Values(StarCase{10.0, 3}, StarCase{15.0, 2}, StarCase{20.0, 2}, StarCase{20.5, 1}));

TEST_F(ProgressTest, ThirdStarDrainsOverTheFirstTenSeconds) {
  LevelSettings s = OneSeed();
  PlayLevel(CornLevels(s), 0, kExactFrame);
  const double start = Controller()["timer"].get<double>();
  // The timer may already have moved while the level started, so only the remainder up to 5 s is
  // played.
  Seconds(5.0 - start, kExactFrame);
  EXPECT_NEAR(Section("hud")["star3Fill"].get<double>(), 0.5, 0.02);
  EXPECT_EQ(Section("hud")["currentlyStars"], 3);
  // Brings the timer to about 10.5 s. The third star is gone, and the second has lost 0.5 s of a
  // ten-second drain, which leaves 0.95.
  Seconds(5.5, kExactFrame);
  EXPECT_EQ(Section("hud")["currentlyStars"], 2);
  EXPECT_NEAR(Section("hud")["star2Fill"].get<double>(), 0.95, 0.02);
}

// A short stored text is read from the left and filled up with zeros to 260 digits, so "3210"
// gives level 0 three stars and level 2 one star.
TEST_F(ProgressTest, StoredStarsTextIsReadDigitByDigit) {
  Prefs::SetString("stars", "3210");
  LoadMainScene(CornLevels(OneSeed()));
  Frames(1);
  const std::string stars = Controller()["stars"];
  ASSERT_EQ(stars.size(), 260u);
  EXPECT_EQ(stars.substr(0, 4), "3210");
  EXPECT_EQ(stars.find_first_not_of('0', 4), std::string::npos);
  EXPECT_EQ(Gameplay::Instance()->GetStarsOnLevel(0), 3);
  EXPECT_EQ(Gameplay::Instance()->GetStarsOnLevel(2), 1);
}

struct RewriteCase {
  int level;
  double wonAt;
  // The level is a zero-based index into these digits: two stars on level 5 turn "3210" into
  // "321002", with level 4 filled in as 0.
  std::string expectedStored;  ///< the first six digits stored afterwards ("" : "3210" untouched)
};

class StarsRewriteTest : public ProgressTest, public ::testing::WithParamInterface<RewriteCase> {};

// A rewrite stores all 260 digits, while a win that is no improvement leaves the four-character
// text alone, so the length alone shows whether anything was written.
TEST_P(StarsRewriteTest, OnlyAnImprovementRewritesTheWholeText) {
  Prefs::SetString("stars", "3210");
  Prefs::SetInt("update04Shown", 1);  // a returning player: no update notice
  // Higher than any level number in the cases, the highest being 5.
  Prefs::SetInt("lastLevelUnlocked", 10);
  LevelSettings s = OneSeed();
  PlayLevel(CornLevels(s), GetParam().level, kExactFrame);
  while (Controller()["timer"].get<double>() < GetParam().wonAt) Frames(1, kExactFrame);
  Strike(kExactFrame);
  Seconds(2, kExactFrame);
  const std::string stored = Prefs::GetString("stars");
  if (GetParam().expectedStored.empty()) {
    EXPECT_EQ(stored, "3210");
  } else {
    ASSERT_EQ(stored.size(), 260u);
    EXPECT_EQ(stored.substr(0, 6), GetParam().expectedStored);
    EXPECT_EQ(stored.find_first_not_of('0', 6), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Wins, StarsRewriteTest,
                         ::testing::Values(RewriteCase{5, 15.0, "321002"},  // first win, 2 stars
                                           RewriteCase{2, 5.0, "323000"},   // 1 star becomes 3
                                           RewriteCase{0, 25.0, ""},        // 3 stars kept: nothing written
                                           RewriteCase{1, 15.0, ""}));      // 2 stars again: nothing written

TEST_F(ProgressTest, WinningTheLastLevelUnlocksNumber260) {
  // Level indices run from 0 to 259, so the last level is played with 259 as the stored value.
  Prefs::SetInt("lastLevelUnlocked", 259);
  PlayLevel(CornLevels(OneSeed()), 259);
  Strike();
  Seconds(2);
  EXPECT_EQ(Prefs::GetInt("lastLevelUnlocked"), 260);
  EXPECT_EQ(Controller()["lastLevelUnlocked"], 260);
  // The next start resumes at the last level.
  MainManager::Restart(RT_None);
  Frames(2);
  // The stored 260 is one past the last index, so the restart has to settle on 259.
  EXPECT_EQ(Controller()["currentLevelNumber"], 259);
}

// Stored stars without the update04Shown mark stand for a returning player. The notice must come
// up even though the start was aimed straight at a level, and the next restart must reach the game
// itself.
TEST_F(ProgressTest, PlayerFromAnOlderVersionSeesTheUpdateNoticeWhateverTheTarget) {
  Prefs::SetString("stars", "3210");
  RegisterGameScenes(CornLevels(OneSeed()));
  Gameplay::StartStraightIntoLevel(0);
  ASSERT_TRUE(engine::Engine::Get().LoadSceneNow("Scene1"));
  Frames(2);
  EXPECT_TRUE(Section("screens")["updateScreen"].get<bool>());
  EXPECT_FALSE(Section("screens")["hud"].get<bool>());
  MainManager::Restart(RT_Gameplay);
  Frames(2);
  EXPECT_FALSE(Section("screens")["updateScreen"].get<bool>()) << "the notice shows once";
  EXPECT_TRUE(Section("screens")["hud"].get<bool>());
}

TEST_F(ProgressTest, FreshInstallOpensTheStartScreenAtLevelZero) {
  LoadMainScene(CornLevels(OneSeed()));
  Frames(1);
  const nlohmann::json snapshot = Snapshot();
  EXPECT_TRUE(snapshot["screens"]["startScreen"].get<bool>());
  EXPECT_FALSE(snapshot["screens"]["updateScreen"].get<bool>());
  EXPECT_EQ(snapshot["controller"]["currentLevelNumber"], 0);
  // The mark is set on a first start too, so a new player does not get the notice once there are
  // stars to find.
  EXPECT_EQ(Prefs::GetInt("update04Shown"), 1);
  EXPECT_EQ(snapshot["coins"], 0);
}

struct InputCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  std::function<void(GameFixture&)> input;
  bool strikes;
};

class StrikeInputTest : public ProgressTest, public ::testing::WithParamInterface<InputCase> {};

// The level has one seed, so an input that strikes empties the counter and wins, and one that does
// not leaves both untouched.
TEST_P(StrikeInputTest, TapsNearThePauseButtonBelongToTheButton) {
  PlayLevel(CornLevels(OneSeed()), 0);
  GetParam().input(*this);
  // The input is only queued until a frame runs and handles it.
  Frames(1);
  EXPECT_EQ(LevelState()["goodSeedCounter"], GetParam().strikes ? 0 : 1);
  EXPECT_EQ(Controller()["trimphSecond"], GetParam().strikes);
}

void PressKey(engine::Key key) {
  engine::Input::QueueKeyDown(key);
  engine::Input::QueueKeyUp(key);
}

const engine::Vec2 kPause{110, 1810};  // the pause button on a 1080-pixel-wide screen
// Taps 150 and 199 pixels from the button must not strike and one at 250 must, so the limit lies
// between 199 and 250. The 199 case goes along the other axis, so both directions are covered.
INSTANTIATE_TEST_SUITE_P(
    Inputs, StrikeInputTest,
    ::testing::Values(
        InputCase{"tap150", [](GameFixture&) { GameFixture::Tap(kPause + engine::Vec2{150, 0}); }, false},
        InputCase{"tap199Down", [](GameFixture&) { GameFixture::Tap(kPause - engine::Vec2{0, 199}); }, false},
        InputCase{"tap250", [](GameFixture&) { GameFixture::Tap(kPause + engine::Vec2{250, 0}); }, true},
        InputCase{"space", [](GameFixture&) { PressKey(engine::Key::Space); }, true},
        InputCase{"left", [](GameFixture&) { PressKey(engine::Key::Left); }, true},
        InputCase{"right", [](GameFixture&) { PressKey(engine::Key::Right); }, true},
        InputCase{"up", [](GameFixture&) { PressKey(engine::Key::Up); }, true},
        InputCase{"down", [](GameFixture&) { PressKey(engine::Key::Down); }, true},
        InputCase{"return", [](GameFixture&) { PressKey(engine::Key::Return); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace grainfall::test

namespace grainfall::test {
namespace {

TEST_F(ProgressTest, AFirstWinUnlocksItsAchievementAndTheUnlockSavesToTheCloud) {
  OnlineManager::RegisterResource();
  OnlineManager::GetInstance();
  Frames(1);  // signed in
  // Must exist before the level is played, so that it records the messages the win writes.
  engine::LogCapture log;
  PlayLevel(CornLevels(OneSeed()), 4);
  Strike();
  Seconds(2);
  ASSERT_TRUE(Section("screens")["finalScreen"].get<bool>());
  std::vector<std::string> unlocked;
  for (const AchievementStatus& a : OnlineManager::GetInstance()->GetAchievements())
    if (a.unlocked) unlocked.push_back(a.id);
  // Comparing the whole list also proves that no other achievement was unlocked. Level index 4 is
  // the fifth level.
  EXPECT_EQ(unlocked, std::vector<std::string>{"grainfall.achievement.levels5"}) << "the fifth level was won";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Saving progress to the cloud..."));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Reporting score 3 on leaderboard grainfall.leaderboard.stars"));
}

}  // namespace
}  // namespace grainfall::test

namespace grainfall::test {
namespace {

TEST_F(ProgressTest, ASceneThatCannotBeLoadedFadesBackInAndSaysWhy) {
  LoadMainScene(CornLevels(OneSeed()));  // no feeding scene in this game
  Frames(30);
  // Asks for a scene that was never registered, so the load fails after the fade has begun.
  Gameplay::Instance()->Restart(RT_Feeding);
  Seconds(1);
  EXPECT_EQ(Section("scene"), "Scene1");
  EXPECT_FALSE(Section("screens")["fade"].get<bool>()) << "the screen is uncovered again";
  EXPECT_TRUE(Section("screens")["startScreen"].get<bool>());
  ASSERT_NE(engine::Toast::Current(), nullptr);
  // The player sees this text in Chinese: "Feeding" cannot be opened because the game has no such
  // part.
  EXPECT_EQ(engine::Toast::Current()->message(), "“Feeding” 无法打开: 游戏里没有这一部分");
  // The restart target is held statically, so one left behind by the failed load would steer the
  // next start.
  EXPECT_EQ(MainManager::GetCurrentRestartType(), RT_None) << "no target is left for a later start";
}

}  // namespace
}  // namespace grainfall::test
