/*
 * Opens the leaderboard and the achievements from the start screen and checks their lists and the
 * ways back. Scores go in through OnlineManager, buttons are pressed by name, and the results are
 * read from the sections of the game's state. A list replaces the start screen while it is shown,
 * so each test checks both.
 */
#include "engine/ui/Dialog.h"
#include "tests/game/bonus/BonusFixture.h"

namespace grainfall::test {
namespace {

class OnlineScreensTest : public BonusFixture {
 protected:
  void Report(std::initializer_list<int> scores) {
    for (int score : scores) OnlineManager::GetInstance()->ReportFeedingScore(score);
    Frames(2);
  }
};

TEST_F(OnlineScreensTest, TheLeaderboardListsTheProfilesScoresBestFirstWithTheBestMarked) {
  StartWithServerTime(kNow);
  Frames(2);  // the sign-in is answered
  Report({120, 480, 300});
  Press("StartScreen.ShowLeaderboards");
  Frames(1);
  const nlohmann::json board = Section("leaderboard");
  ASSERT_TRUE(board["shown"].get<bool>());
  EXPECT_FALSE(Section("screens")["startScreen"].get<bool>());
  ASSERT_EQ(board["entries"].size(), 3u);
  const std::string me = OnlineManager::GetInstance()->GetPlayerName();
  // The scores were reported as 120, 480, 300, an order neither rising nor falling, so this one
  // can only come from sorting. All three entries carry the same name, yet only the best is marked
  // as the player's.
  const int expected[] = {480, 300, 120};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(board["entries"][i]["score"], expected[i]);
    EXPECT_EQ(board["entries"][i]["name"], me);
    EXPECT_EQ(board["entries"][i]["mine"], i == 0);
  }
}

TEST_F(OnlineScreensTest, BackButtonAndBackKeyReturnToTheStartScreen) {
  StartWithServerTime(kNow);
  Press("StartScreen.ShowAchievements");
  Frames(1);
  ASSERT_TRUE(Section("achievements")["shown"].get<bool>());
  EXPECT_EQ(Section("achievements")["entries"].size(), 11u);
  EXPECT_FALSE(Section("achievements")["entries"][0]["unlocked"].get<bool>());
  Press("AchievementsScreen.Close");
  EXPECT_TRUE(Section("screens")["startScreen"].get<bool>());

  Press("StartScreen.ShowLeaderboards");
  Frames(1);
  // Press and release are queued together, and the frames after them deliver both.
  engine::Input::QueueKeyDown(engine::Key::Escape);
  engine::Input::QueueKeyUp(engine::Key::Escape);
  Frames(2);
  EXPECT_FALSE(Section("leaderboard")["shown"].get<bool>());
  EXPECT_TRUE(Section("screens")["startScreen"].get<bool>());
  EXPECT_TRUE(engine::Dialog::Snapshot().is_null()) << "the back key closed the list, not the game";
}

}  // namespace
}  // namespace grainfall::test
