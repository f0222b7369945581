/*
 * Checks the online manager's sign-in, leaderboards, achievements, screens, counters and snapshot
 * against local services. Creating the manager starts the sign-in and counts a start of the game;
 * the sign-in finishes on a later frame, so most tests call Manager() and then Frames(1) before
 * they act. Requests made afterwards also get a frame before their results are read. Tests of a
 * second run reset the engine while the preferences or the data folder stay. Much is judged by log
 * lines, so their wording is part of what is tested.
 */
#include <fstream>
#include <functional>
#include <vector>

#include "engine/TempDir.h"
#include "engine/core/Log.h"
#include "engine/ui/Toast.h"
#include "tests/game/services/OnlineFixture.h"

namespace grainfall::test {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Prefs;

class OnlineManagerTest : public OnlineFixture {};

TEST_F(OnlineManagerTest, SignsInOnCreationAndIgnoresRepeatedCalls) {
  LogCapture log;
  OnlineManager* manager = Manager();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->Authenticating());
  EXPECT_FALSE(manager->Authenticated());
  manager->Authenticate();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Ignoring repeated call to Authenticate()."));

  Frames(1);
  EXPECT_FALSE(manager->Authenticating());
  EXPECT_TRUE(manager->Authenticated());
  EXPECT_TRUE(Online()["authenticated"].get<bool>());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Login successful!"));
  EXPECT_FALSE(manager->GetPlayerName().empty());

  // Cleared so that the second check cannot be met by the warning from the call made during the
  // sign-in.
  log.Clear();
  manager->Authenticate();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Ignoring repeated call to Authenticate()."));
  EXPECT_EQ(Manager(), manager) << "one manager for the run";
}

TEST_F(OnlineManagerTest, ScoresGoToTheLocalLeaderboardAndOutliveTheRun) {
  enginetest::TempDir data;
  // Set before the manager is created, because the sign-in it starts opens the profile in this
  // folder.
  OnlineServices::SetDataFolder(data.Path());
  Manager();
  Frames(1);
  LogCapture log;
  for (int score : {30, 50, 40}) Manager()->ReportFeedingScore(score);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Reporting score 50 on leaderboard grainfall.leaderboard.feeding"));
  // The reports are logged at once, but their outcomes are looked for only after a frame.
  Frames(1);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  int successes = 0;
  // Adds the comparison's true or false as 1 or 0, counting one success for each of the three
  // scores.
  for (const auto& line : log.Lines()) successes += line.text == "Reported score successfully";
  EXPECT_EQ(successes, 3);

  engine::Engine::Get().Reset();  // the next run of the game finds the same profile
  OnlineManager::RegisterResource();
  Manager();
  Frames(1);
  // Asks for two of the three stored scores: 30, 50 and 40 come back as 50 and 40, so the list is
  // sorted from the highest and cut at the limit.
  const std::vector<LeaderboardEntry> top = Manager()->GetFeedingLeaderboard(2);
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[0].score, 50);
  EXPECT_EQ(top[1].score, 40);
  EXPECT_EQ(top[0].playerName, Manager()->GetPlayerName());
}

TEST_F(OnlineManagerTest, AProfileThatCannotBeOpenedLeavesThePlayerSignedOut) {
  enginetest::TempDir data;
  // A plain file sits where the data folder should be, so the profile cannot be opened.
  enginetest::WriteFile(data / "not-a-folder", "x");
  OnlineServices::SetDataFolder(data / "not-a-folder");
  LogCapture log;
  OnlineManager* manager = Manager();
  Frames(1);
  EXPECT_FALSE(manager->Authenticated());
  EXPECT_FALSE(manager->Authenticating());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Failed to sign in with Google Play Games."));

  // Signed out, the two calls differ: a score is still logged as being reported and then fails
  // with a warning, while a save does not even log its start.
  manager->ReportFeedingScore(12);
  manager->SaveToGP();
  Frames(1);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Reporting score 12 on leaderboard grainfall.leaderboard.feeding"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Failed to report score"));
  EXPECT_FALSE(log.Contains(LogLevel::Info, "Saving progress to the cloud..."));
  EXPECT_TRUE(manager->GetFeedingLeaderboard(10).empty());
  EXPECT_EQ(enginetest::ReadFile(data / "not-a-folder"), "x") << "what is in the way is left alone";
}

TEST_F(OnlineManagerTest, StarsAndCloudSavesOnlyLog) {
  Manager();
  Frames(1);
  LogCapture log;
  Manager()->ReportStars(57);
  Manager()->SaveToGP();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Reporting score 57 on leaderboard grainfall.leaderboard.stars"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Saving progress to the cloud..."));
  Frames(1);
  // The stars were reported to a leaderboard of their own and must not show up among the feeding
  // scores.
  EXPECT_TRUE(Manager()->GetFeedingLeaderboard(10).empty());
}

TEST_F(OnlineManagerTest, AchievementsListTheConfiguredIdsWithTheirTitles) {
  Manager();
  Frames(1);
  const std::vector<AchievementStatus> shown = Manager()->GetAchievements();
  // The list shows locked achievements too, so its length is that of the configured keys even for
  // a new player.
  ASSERT_EQ(shown.size(), OnlineSettings::kAchievementKeys.size());
  EXPECT_EQ(shown.front().id, "grainfall.achievement.levels5");
  EXPECT_EQ(shown.front().title, "Finish 5 levels");
  EXPECT_EQ(shown.back().id, "grainfall.achievement.stars150");
  for (const AchievementStatus& a : shown) EXPECT_FALSE(a.unlocked) << a.id << ": nothing done yet";
}

/// The ids of the unlocked achievements, in the screen's order.
std::vector<std::string> Unlocked(const OnlineManager& manager) {
  std::vector<std::string> ids;
  // Cuts the shared prefix off by length, without comparing it: "grainfall.achievement.levels5"
  // becomes "levels5".
  for (const AchievementStatus& a : manager.GetAchievements())
    if (a.unlocked) ids.push_back(a.id.substr(std::string("grainfall.achievement.").size()));
  return ids;
}

// Levels are numbered from 0, so passing level 4 is the fifth win and level 3 is one short. Birds
// are passed as the number owned, of which two are free: 3 owned reaches birds1, and 12 owned
// means 10 won, which reaches birds10 and the smaller goals with it.
TEST_F(OnlineManagerTest, ProgressUnlocksItsAchievementsOnceTheGoalIsReached) {
  using Steps = std::function<void(OnlineManager&)>;
  struct Case {
    const char* what;
    Steps steps;
    std::vector<std::string> unlocked;
  };
  const Case cases[] = {
      {"first win of level 4 (the fifth)", [](OnlineManager& m) { m.LevelPassedAchievement(4); }, {"levels5"}},
      {"first win of level 3", [](OnlineManager& m) { m.LevelPassedAchievement(3); }, {}},
      {"level 19 after level 9", [](OnlineManager& m) { m.LevelPassedAchievement(9); m.LevelPassedAchievement(19); },
       {"levels5", "levels10", "levels20"}},
      {"the two free birds only", [](OnlineManager& m) { m.BirdUnlockedAchievement(2); }, {}},
      {"a bird won", [](OnlineManager& m) { m.BirdUnlockedAchievement(3); }, {"birds1"}},
      {"twelve birds owned", [](OnlineManager& m) { m.BirdUnlockedAchievement(12); }, {"birds1", "birds5", "birds10"}},
      {"149 stars", [](OnlineManager& m) { m.ReportStars(149); }, {}},
      {"150 stars", [](OnlineManager& m) { m.ReportStars(150); }, {"stars150"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Engine::Get().Reset();
    // Opened anew for each case; otherwise progress kept from an earlier case could unlock
    // achievements the next one expects to be locked.
    Prefs::OpenInMemory();
    OnlineServices::Reset();
    Frames(1);
    OnlineManager* manager = Manager();
    Frames(1);  // signed in
    c.steps(*manager);
    // Unlocks are read a frame after the steps that earned them.
    Frames(1);
    EXPECT_EQ(Unlocked(*manager), c.unlocked);
  }
}

TEST_F(OnlineManagerTest, AnAchievementEarnedBeforeTheSignInUnlocksOnceSignedInAndIsAnnounced) {
  // One short of the goal: creating the manager counts this start and makes it 100.
  Prefs::SetInt("gamesStarted", 99);
  OnlineManager* manager = Manager();  // the hundredth start, while the sign-in still runs
  EXPECT_TRUE(Unlocked(*manager).empty());
  LogCapture log;
  // Leaves time for the sign-in to finish and for the waiting unlock to follow it.
  Frames(2);
  EXPECT_EQ(Unlocked(*manager), std::vector<std::string>{"games100"});
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Achievement unlocked: grainfall.achievement.games100"));
  ASSERT_NE(engine::Toast::Current(), nullptr);
  EXPECT_EQ(engine::Toast::Current()->message(), "成就解锁: 玩100局");
  // Without this the first announcement would still be in the log and the check below would fail.
  log.Clear();
  manager->GameStartedAchievement();
  Frames(1);
  EXPECT_FALSE(log.Contains(LogLevel::Info, "Achievement unlocked")) << "announced once";
}

TEST_F(OnlineManagerTest, ScreensOpenAtOnceAndTheUIFormsOnlyWhileSignedIn) {
  std::vector<OnlineScreen> opened;
  OnlineServices::SetScreenOpener([&opened](OnlineScreen s) { opened.push_back(s); });
  OnlineManager* manager = Manager();
  manager->ShowLeaderboardUI();  // sign-in still running
  manager->ShowAchievementsUI();
  manager->ShowLeaderboards();
  // Of the three calls only ShowLeaderboards() got through: it does not wait for the sign-in. The
  // two UI forms were dropped, not queued, as the list after the next frame shows.
  EXPECT_EQ(opened, std::vector<OnlineScreen>{OnlineScreen::Leaderboards});
  Frames(1);
  manager->ShowAchievementsUI();
  EXPECT_EQ(opened, (std::vector<OnlineScreen>{OnlineScreen::Leaderboards, OnlineScreen::Achievements}));
}

TEST_F(OnlineManagerTest, EachStartOfTheGameIsCounted) {
  Manager();
  EXPECT_EQ(Prefs::GetInt("gamesStarted"), 1);
  Frames(3);
  EXPECT_EQ(Prefs::GetInt("gamesStarted"), 1) << "once per start, not per frame";
  // Stands for quitting the game. The preferences stay open, so the next manager counts on from 1
  // to 2.
  engine::Engine::Get().Reset();
  OnlineManager::RegisterResource();
  Manager();
  EXPECT_EQ(Prefs::GetInt("gamesStarted"), 2);
}

TEST_F(OnlineManagerTest, PlayedTimeIsWrittenOncePerWholeSecond) {
  Prefs::SetFloat("userTimePlayed", 0.9f);
  Manager();
  // The manager has read 0.9 by now and goes on from its own total. Removing the key shows whether
  // a frame writes it, even when the value would be the same.
  Prefs::DeleteKey("userTimePlayed");  // to see the writes that follow
  // Frames of 0.4 s: the engine counts each as 1/3 s, its longest frame.
  Frames(1, 0.4);
  ASSERT_TRUE(Prefs::HasKey("userTimePlayed"));
  // The frame takes the total from 0.9 to 1.233 and so crosses a whole second, but what is written
  // is the total from before that frame.
  EXPECT_FLOAT_EQ(Prefs::GetFloat("userTimePlayed"), 0.9f);
  Prefs::DeleteKey("userTimePlayed");
  Frames(2, 0.4);
  EXPECT_FALSE(Prefs::HasKey("userTimePlayed")) << "no whole second was crossed";
  // Three frames of 1/3 s have brought the total from 0.9 to 1.9. The last two passed 1.567 and
  // 1.9 without reaching 2, hence no write.
  EXPECT_NEAR(Online()["totalTimePlayed"].get<double>(), 1.9, 1e-5);
  Frames(1, 0.4);
  // The fourth frame goes from 1.9 to 2.233 and crosses 2, so 1.9 is written.
  EXPECT_NEAR(Prefs::GetFloat("userTimePlayed"), 1.9f, 1e-5f);
}

TEST_F(OnlineManagerTest, SnapshotSectionHoldsTheClockAndTheSeries) {
  Prefs::SetInt("lastTimeRewardedDB", 1'000'000);
  Prefs::SetInt("seriesLengthDB", 3);
  Prefs::SetFloat("userTimePlayed", 12.5f);
  OnlineManager::SetTestTime(1'000'000 + 86400 + 5);
  Manager();
  // No answer has been taken yet, which reads as -1 and not as a bonus that is due.
  EXPECT_EQ(Online()["timeTillBonus"], -1);
  Frames(1);
  const nlohmann::json online = Online();
  // Exactly the test time: the frame that takes the answer does not also advance this clock,
  // though it does count as played time below.
  EXPECT_EQ(online["currentTimeDB"].get<double>(), 1'000'000.0 + 86400 + 5);
  EXPECT_EQ(online["lastTimeRewardedDB"].get<double>(), 1'000'000.0);
  EXPECT_EQ(online["seriesLengthDB"], 3);
  // Five seconds overdue still reads 0; the countdown does not go negative, which keeps it apart
  // from the -1 for an unknown time.
  EXPECT_EQ(online["timeTillBonus"], 0);
  EXPECT_EQ(online["rewardSize"], 10);
  EXPECT_TRUE(online["authenticated"].get<bool>());
  EXPECT_NEAR(online["totalTimePlayed"].get<double>(), 12.5 + kFrame, 1e-5);
}

}  // namespace
}  // namespace grainfall::test
