/*
 * Drives the start screen and the mode menu in a running scene and checks them through JSON
 * snapshots instead of widgets. The scene tests install a fake online port before any screen
 * opens, press buttons by name, let simulated time pass, and then read a section again. Time has
 * to advance between a press and its check, because a change of screen is not finished at once.
 * The rank cases stand apart: they call the title lookup directly and need no scene.
 */
#include "engine/ui/Dialog.h"
#include "screens/Modes.h"
#include "screens/OnlinePort.h"
#include "tests/game/screens/ScreensFixture.h"

namespace grainfall::test {
namespace {

using engine::Prefs;

/// Online services whose bonus the test sets.
class FakeOnline final : public OnlinePort {
 public:
  // Zero means that no bonus is due. A test can change it while the screen is open, and the screen
  // has to notice by itself.
  int reward = 0;
  int leaderboards = 0;
  int GetRewardSize() override { return reward; }
  void ShowLeaderboards() override { ++leaderboards; }
  void ShowAchievements() override {}
  void SaveToGP() override {}
  void BirdUnlockedAchievement() override {}
};

class MenuScreensTest : public ScreensFixture {
 protected:
  void SetUp() override {
    // The base fixture is set up first and torn down last, so the port is set and cleared while
    // the base fixture is still in place.
    ScreensFixture::SetUp();
    OnlinePort::Set(&online);
  }
  void TearDown() override {
    // The port holds the address of a member of this fixture, so it must be cleared before the
    // fixture dies.
    OnlinePort::Set(nullptr);
    // A test may install a handler that captures its own local counter by reference. Clearing it
    // here also covers a test that an ASSERT ended early.
    SDKManager::SetQuitHandler(nullptr);
    ScreensFixture::TearDown();
  }
  // Takes a new snapshot on each call, so an expectation sees the state after the latest frame.
  nlohmann::json Start() const { return Section("startScreen"); }
  FakeOnline online;
};

TEST_F(MenuScreensTest, TheStartScreenShowsTheLevelAndTheArmedBirdsIdle) {
  // Stored before the screen opens, so that the start screen is built with this skin.
  Prefs::SetInt("currentSkin", 18);
  Open(RT_None);
  EXPECT_EQ(Start()["level"], "等级: 1");
  EXPECT_EQ(Start()["birdSkin"], "army_chick");
  EXPECT_EQ(Start()["birdAnimation"], "idle_ak47");
}

TEST_F(MenuScreensTest, ABeakBirdIdlesInOneOfItsTwoPoses) {
  Open(RT_None);
  const std::string pose = Start()["birdAnimation"];
  // Either pose passes, because the test does not control which one is picked.
  EXPECT_TRUE(pose == "idle1" || pose == "idle2") << pose;
}

TEST_F(MenuScreensTest, ADueBonusLightsTheButtonWithinASecond) {
  Open(RT_None);
  EXPECT_FALSE(Start()["dailyBonusActive"].get<bool>());
  online.reward = 10;
  // The button need not react at once, only within a second; the extra 0.05 s keeps the check off
  // the exact boundary.
  Seconds(1.05);
  EXPECT_TRUE(Start()["dailyBonusActive"].get<bool>());
  EXPECT_EQ(Start()["dailyBonusAnimation"], "daily_bonus_active");
  online.reward = 0;
  Seconds(1.05);
  EXPECT_FALSE(Start()["dailyBonusActive"].get<bool>());
  EXPECT_EQ(Start()["dailyBonusAnimation"], "daily_bonus");
}

TEST_F(MenuScreensTest, TheBackKeyAsksWhetherToQuit) {
  Open(RT_None);
  int quits = 0;
  SDKManager::SetQuitHandler([&] { ++quits; });
  engine::Input::QueueKeyDown(engine::Key::Escape);
  // Releasing the key in the same frame lets the next key-down count as a new press.
  engine::Input::QueueKeyUp(engine::Key::Escape);
  Frames(1);
  const nlohmann::json dialog = engine::Dialog::Snapshot();
  ASSERT_FALSE(dialog.is_null());
  EXPECT_EQ(dialog["title"], "Grainfall");
  EXPECT_EQ(dialog["message"], "Quit game?");
  EXPECT_EQ(dialog["buttons"], nlohmann::json::array({"YES", "NO"}));
  // The back key again dismisses it and quits nothing.
  engine::Input::QueueKeyDown(engine::Key::Escape);
  Frames(1);
  EXPECT_TRUE(engine::Dialog::Snapshot().is_null());
  EXPECT_EQ(quits, 0);
  // "NO" and a tap beside the dialog leave the player on the start screen too.
  for (const char* cancel : {"Dialog.NO", "Dialog.Outside"}) {
    // The key is still held from the press before, so it goes up first to make the following
    // key-down a new one.
    engine::Input::QueueKeyUp(engine::Key::Escape);
    engine::Input::QueueKeyDown(engine::Key::Escape);
    Frames(1);
    ASSERT_FALSE(engine::Dialog::Snapshot().is_null()) << cancel;
    Press(cancel);
    Frames(1);
    EXPECT_TRUE(engine::Dialog::Snapshot().is_null()) << cancel;
    EXPECT_EQ(quits, 0) << cancel;
    EXPECT_TRUE(Section("screens")["startScreen"].get<bool>());
  }
  engine::Input::QueueKeyUp(engine::Key::Escape);
  engine::Input::QueueKeyDown(engine::Key::Escape);
  Frames(1);
  // No frame runs before the counter is checked, so the quit handler has to run inside the answer
  // itself.
  EXPECT_TRUE(engine::Dialog::Answer("YES"));
  EXPECT_EQ(quits, 1);
}

TEST_F(MenuScreensTest, StartScreenButtonsLeadOn) {
  Open(RT_None);
  Press("StartScreen.ShowLeaderboards");
  EXPECT_EQ(online.leaderboards, 1);
  Press("StartScreen.OpenModes");
  Seconds(0.6);
  EXPECT_TRUE(Section("screens")["modes"].get<bool>());
}

struct RankCase {
  // The score to be ranked. A score equal to a threshold reaches it: 50 against {0, 10, 50} gives
  // "third", while 49 gives "second".
  int best;
  // Need not ascend: 60 against {50, 10} reaches both, and the later entry, 10, decides, so the
  // title is "second".
  std::vector<int> thresholds;
  // Empty when no threshold is reached, as with 5 against {50, 10}.
  const char* title;
};

class RankTitleTest : public ::testing::TestWithParam<RankCase> {};

TEST_P(RankTitleTest, TheLastReachedThresholdInListOrderNamesTheRank) {
  const std::vector<std::string> names = {"first", "second", "third"};
  EXPECT_EQ(Modes::RankTitle(GetParam().best, GetParam().thresholds, names), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, RankTitleTest,
                         ::testing::Values(RankCase{0, {0, 10, 50}, "first"}, RankCase{0, {1, 10, 50}, ""},
                                           RankCase{49, {0, 10, 50}, "second"}, RankCase{50, {0, 10, 50}, "third"},
                                           RankCase{60, {50, 10}, "second"}, RankCase{30, {50, 10}, "second"},
                                           RankCase{5, {50, 10}, ""}));

TEST_F(MenuScreensTest, TheModeMenuShowsBestScoresAndTitlesFromTheRankData) {
  Prefs::SetInt("feedingScore", 160);
  Open(RT_None);
  Press("StartScreen.OpenModes");
  Seconds(0.6);
  // Loaded from the same data the menu uses, so the expected rank follows when the thresholds are
  // edited.
  const Modes::Ranks ranks = Modes::LoadRanks();
  const nlohmann::json modes = Section("modes");
  EXPECT_EQ(modes["feedingScore"], "160");
  // The data names the rank; the string tables give its title ("rank.Sparrow": "麻雀").
  EXPECT_EQ(modes["feedingLevel"], Strings::Get("rank." + Modes::RankTitle(160, ranks.feedingLevelValues, ranks.levelNames)));
  // The comparison above would also hold if both sides were empty, so this rules that out.
  EXPECT_NE(modes["feedingLevel"], "");
  EXPECT_EQ(modes["footballScore"], "0");
}

TEST_F(MenuScreensTest, AModeSceneThatCannotBeLoadedIsLoggedAndTheMenuStays) {
  // This fixture builds the main scene alone, so the feeding mode's scene cannot be loaded here.
  Open(RT_None);
  // The rest of the test means something only if the scene really is unknown, hence an ASSERT.
  ASSERT_FALSE(engine::Engine::Get().Scenes().IsRegistered("Feeding"));
  Press("StartScreen.OpenModes");
  Seconds(0.6);
  // Capturing starts after the menu is open, so messages from opening it cannot satisfy the check.
  engine::LogCapture log;
  Press("Modes.StartFeeding");
  Seconds(0.6);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "scene \"Feeding\" is not part of the game"));
  EXPECT_EQ(Section("scene"), "Scene1");
  EXPECT_TRUE(Section("screens")["modes"].get<bool>()) << "the mode menu is still there to choose again";
}

}  // namespace
}  // namespace grainfall::test
