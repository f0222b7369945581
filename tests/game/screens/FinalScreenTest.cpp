/*
 * Ends levels in a chosen way and checks what the final screen then offers: its buttons, star
 * animation, rating prompt, share bonus and ways out. Each test ends a level through Win or Fail,
 * which come back once the screen has had its first frame, then advances game time and reads the
 * state as JSON. Preferences that set up progress are written before the level is played. Many
 * waits are picked to fall just before or just after a timed event, so changing a duration in the
 * screen means changing the matching waits here.
 */
#include <memory>

#include "screens/SkinManager.h"
#include "services/photo/PhotoLab.h"
#include "services/photo/ShareTarget.h"
#include "tests/game/screens/FinalScreenFixture.h"

namespace grainfall::test {
namespace {

using engine::LogLevel;
using engine::Prefs;

class FinalScreenTest : public FinalScreenFixture {};

struct SkipCase {
  const char* name;
  int level;
  int lastUnlocked;
  bool skipVisible;
};

class SkipButtonTest : public FinalScreenFixture, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SkipButtonTest, ShownOnAFailureWhileTheNextLevelIsLockedAndExists) {
  Prefs::SetInt("lastLevelUnlocked", GetParam().lastUnlocked);
  Fail(GetParam().level);
  EXPECT_TRUE(Final()["isFailScreen"].get<bool>());
  EXPECT_EQ(Final()["skipVisible"], GetParam().skipVisible);
  EXPECT_TRUE(Final()["restartFailVisible"].get<bool>());
  EXPECT_FALSE(Final()["continueVisible"].get<bool>());
  // A failed level earns nothing, so none of the three places may turn white or animate.
  EXPECT_EQ(Final()["stars"], nlohmann::json::array({"black", "black", "black"}));
}

// Levels count from 0, so 259 is the last of 260. Failing 258 with 258 unlocked leaves 259
// existing and locked, so skipping is offered. Level 259 has no next level, and after level 100
// the next one, 101, is already open.
INSTANTIATE_TEST_SUITE_P(Levels, SkipButtonTest,
                         ::testing::Values(SkipCase{"secondToLast", 258, 258, true},
                                           SkipCase{"lastLevel", 259, 259, false},
                                           SkipCase{"nextAlreadyOpen", 100, 101, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FinalScreenTest, AWatchedSkipVideoStartsTheNextLevel) {
  Prefs::SetInt("lastLevelUnlocked", 258);
  Fail(258);
  // Calling the callback directly with true reports a watched video, so no ad has to run in this
  // test.
  Screen().VideoSkipCallback(true);
  EXPECT_FALSE(Final()["skipVisible"].get<bool>());
  // Checked before any time passes: the unlock is saved within the callback, while the level
  // change is given the half second below.
  EXPECT_EQ(Prefs::GetInt("lastLevelUnlocked"), 259);
  Seconds(0.5);
  EXPECT_EQ(Controller()["currentLevelNumber"], 259);
  EXPECT_TRUE(Section("screens")["hud"].get<bool>()) << "the skipped-to level plays at once";
}

struct WinCase {
  int stars;
  bool replayVisible;
};

class WinLayoutTest : public FinalScreenFixture, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WinLayoutTest, TheReplayButtonOffersMoreStarsUntilThereAreThree) {
  // Win holds the strike back by 0, 0.7 or 1.3 s. Against the limits of 0.5 s for three stars and
  // 1 s for two, that earns 3, 2 or 1 stars.
  Win(5, GetParam().stars);
  EXPECT_FALSE(Final()["isFailScreen"].get<bool>());
  EXPECT_TRUE(Final()["continueVisible"].get<bool>());
  EXPECT_FALSE(Final()["skipVisible"].get<bool>());
  EXPECT_EQ(Final()["restartWinVisible"], GetParam().replayVisible);
  // The saved stars are one string with a digit for each level, indexed from 0, so a two-star win
  // here leaves '2' at index 5.
  EXPECT_EQ(Controller()["stars"].get<std::string>()[5], static_cast<char>('0' + GetParam().stars));
}

INSTANTIATE_TEST_SUITE_P(Stars, WinLayoutTest,
                         ::testing::Values(WinCase{3, false}, WinCase{2, true}, WinCase{1, true}));

TEST_F(FinalScreenTest, RaisingOneStarToThreeAnimatesTheTwoNewStarsInTurn) {
  // With one star already saved, the first place is white from the start and only the second and
  // third have anything to animate.
  SaveStars(4, 1);
  Win(4, 3);
  EXPECT_EQ(Final()["stars"], nlohmann::json::array({"white", "black", "black"}));
  // The waits straddle two moments. 0.47 s is short of 0.5025 and 0.52 s is past it, so the second
  // star appears in between. 1.07 s is short of 1.1025 and 1.12 s is past it, which brackets the
  // third. The one frame Win has already run is small enough to keep every check on its side.
  Seconds(0.47);
  EXPECT_EQ(Final()["stars"][1], "black");
  Seconds(0.05);  // 0.5025 s after the screen opened
  EXPECT_EQ(Final()["stars"], nlohmann::json::array({"white", "appear", "black"}));
  EXPECT_EQ(Section("skeletons")["glow1"]["tracks"]["0"]["animation"], "appear");
  Seconds(0.55);
  EXPECT_EQ(Final()["stars"][2], "black");
  Seconds(0.05);  // 0.5025 + 0.6 s
  EXPECT_EQ(Final()["stars"], nlohmann::json::array({"white", "appear", "appear"}));
  EXPECT_TRUE(engine::Dialog::Snapshot().is_null()) << "level 5 is no rating milestone";
}

TEST_F(FinalScreenTest, KeepingTheStarsAnimatesNothingAndAsksNoRating) {
  SaveStars(20, 3);
  Win(20, 3);
  // Even three animated stars would be done after 0.5025 + 3 × 0.6 = 2.3025 s, so nothing can
  // still be pending when the checks run.
  Seconds(2.5);
  EXPECT_EQ(Final()["stars"], nlohmann::json::array({"white", "white", "white"}));
  EXPECT_TRUE(engine::Dialog::Snapshot().is_null());
  EXPECT_FALSE(Prefs::HasKey("rate12Shown"));
}

// --------------------------------------------------------------- rating

struct AnswerCase {
  const char* name;
  const char* button;  ///< nullptr: the back key dismisses the prompt
  const char* logLine;
  // Whether the prompt opens again at the second milestone, after this answer to the first.
  bool asksAgain;
};

class RatingTest : public FinalScreenFixture, public ::testing::WithParamInterface<AnswerCase> {
 public:
  void SetUp() override {
    FinalScreenFixture::SetUp();
    // Installed for the whole test, so that choosing to rate records the address in `opened`
    // instead of opening a store page.
    StorePage::SetOpener([this](const std::string& address) { opened.push_back(address); });
  }
  void TearDown() override {
    // The opener captures `this`, so it has to be removed before the fixture is destroyed.
    StorePage::SetOpener(nullptr);
    FinalScreenFixture::TearDown();
  }
  /// A win from no stars to three on `level`, then the time the stars take (0.5025 + 3 × 0.6 s).
  void RaiseStars(int level) {
    Win(level, 3);
    // The stars finish at 2.3025 s, which leaves about a tenth of a second for the prompt to
    // follow them.
    Seconds(2.4);
  }
  std::vector<std::string> opened;
};

TEST_P(RatingTest, TheAnswerDecidesWhetherTheSecondMilestoneAsksAgain) {
  // Levels 10, 11, 30, 31 and 50 are won in a single run, so each later check depends on the
  // preferences and answers left by the earlier ones.
  RaiseStars(10);  // shown as 11: not yet
  EXPECT_TRUE(engine::Dialog::Snapshot().is_null());
  RaiseStars(11);  // shown as 12
  const nlohmann::json dialog = engine::Dialog::Snapshot();
  ASSERT_FALSE(dialog.is_null());
  EXPECT_EQ(dialog["title"], "Grainfall");
  EXPECT_EQ(dialog["message"], "Enjoying our game? Please take a moment to rate it. Thanks for your feedback!");
  EXPECT_EQ(dialog["buttons"], nlohmann::json::array({"Rate it", "No, thanks", "Later"}));
  // The flag is already set while the prompt is still open, so it records that the question was
  // shown and not how it was answered.
  EXPECT_EQ(Prefs::GetInt("rate12Shown"), 1);
  EXPECT_FALSE(Prefs::HasKey("rate32Shown"));

  engine::LogCapture log;
  if (GetParam().button != nullptr) {
    ASSERT_TRUE(engine::Dialog::Answer(GetParam().button));
  } else {
    // Queued keys are only handled when a frame runs, which is the Frames(1) below.
    engine::Input::QueueKeyDown(engine::Key::Escape);
    engine::Input::QueueKeyUp(engine::Key::Escape);
  }
  Frames(1);
  EXPECT_TRUE(log.Contains(LogLevel::Info, GetParam().logLine));
  EXPECT_TRUE(engine::Dialog::Snapshot().is_null());
  // The expected count hangs on the case's name, so renaming the "rate" case would break this
  // check.
  EXPECT_EQ(opened.size(), std::string(GetParam().name) == "rate" ? 1u : 0u);
  EXPECT_TRUE(Final()["visible"].get<bool>()) << "answering the prompt leaves the screen as it is";

  RaiseStars(30);  // shown as 31: not the second milestone
  EXPECT_TRUE(engine::Dialog::Snapshot().is_null());
  RaiseStars(31);  // shown as 32
  EXPECT_EQ(!engine::Dialog::Snapshot().is_null(), GetParam().asksAgain);
  // Only the cases that ask again have a prompt open here. It must be closed first, or the check
  // after level 50 would find this prompt instead of a third one. Even "Later" must not lead to
  // another.
  if (engine::Dialog::Current() != nullptr) engine::Dialog::Answer("Later");
  RaiseStars(50);
  EXPECT_TRUE(engine::Dialog::Snapshot().is_null()) << "never more than two prompts";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RatingTest,
    ::testing::Values(AnswerCase{"rate", "Rate it", "rate us!!!", false},
                      AnswerCase{"decline", "No, thanks", "rate us declined", false},
                      AnswerCase{"remind", "Later", "remind me later", true},
                      AnswerCase{"dismiss", nullptr, "rate us dialog dismissed :(", true}),
    [](const auto& info) { return std::string(info.param.name); });

// --------------------------------------------------------------- share

/// Keeps what would have been shared.
class RecordingShare : public ShareTarget {
 public:
  // Keeps a reference to the test's own vector, because the recorder itself is handed over in a
  // unique_ptr and the test still needs to read the texts. The vector must outlive the recorder.
  explicit RecordingShare(std::vector<std::string>& texts) : texts(texts) {}
  void Share(const std::string&, const std::string& text) override { texts.push_back(text); }
  std::vector<std::string>& texts;
};

TEST_F(FinalScreenTest, TheFirstSharePaysTenCoinsASecondLaterAndOnlyOnce) {
  std::vector<std::string> shared;
  PhotoLab::SetShareTarget(std::make_unique<RecordingShare>(shared));
  Win(4, 3);
  EXPECT_EQ(Final()["share"], "share_btn_appear");
  Seconds(0.6);
  EXPECT_EQ(Final()["share"], "share_btn") << "the inviting loop while the bonus is to be had";
  // Read after the win, so the checks below measure only what sharing adds.
  const int coins = MainManager::GetInstance()->GetCoins();
  Press("FinalScreen.ShareTapped");
  // 0.95 s and then 0.1 s more bracket the one-second delay: no coins yet at 0.95, ten more at
  // 1.05.
  Seconds(0.95);
  EXPECT_EQ(MainManager::GetInstance()->GetCoins(), coins);
  Seconds(0.1);
  EXPECT_EQ(MainManager::GetInstance()->GetCoins(), coins + 10);
  EXPECT_TRUE(Prefs::HasKey("sharingGifted"));
  EXPECT_EQ(Final()["share"], "share_btn_idle");
  Press("FinalScreen.ShareTapped");
  Seconds(1.5);
  EXPECT_EQ(MainManager::GetInstance()->GetCoins(), coins + 10);
  ASSERT_FALSE(shared.empty());
  // Level index 4 is shown to players as level 5.
  EXPECT_EQ(shared.front(), "Hey! I passed level 5 in Grainfall!");

  Win(5, 3);
  // Longer than the 0.6 s after which the inviting loop was already running on the first screen,
  // so its absence here is no matter of timing.
  Seconds(0.8);
  EXPECT_EQ(Final()["share"], "share_btn_appear") << "no inviting loop once the bonus is paid";
  PhotoLab::SetShareTarget(nullptr);
}

TEST_F(FinalScreenTest, TwoQuickSharesStillPayTheBonusOnce) {
  std::vector<std::string> shared;
  PhotoLab::SetShareTarget(std::make_unique<RecordingShare>(shared));
  Win(4, 3);
  Seconds(0.6);
  const int coins = MainManager::GetInstance()->GetCoins();
  Press("FinalScreen.ShareTapped");
  Seconds(0.3);
  Press("FinalScreen.ShareTapped");  // before the first bonus is paid
  // By now the first tap is 1.8 s old and the second 1.5 s, so both one-second delays have run
  // out. Two payments would show as 20 coins.
  Seconds(1.5);
  EXPECT_EQ(MainManager::GetInstance()->GetCoins(), coins + 10);
  EXPECT_EQ(shared.size(), 2u) << "each tap still shares";
  // The recorder refers to the local vector, so it is removed before that goes out of scope.
  PhotoLab::SetShareTarget(nullptr);
}

// --------------------------------------------------------------- ways on

TEST_F(FinalScreenTest, ContinueStartsTheNextLevel) {
  Win(7, 3);
  Press("FinalScreen.Continue");
  Seconds(0.5);
  EXPECT_EQ(Controller()["currentLevelNumber"], 8);
  EXPECT_TRUE(Section("screens")["hud"].get<bool>());
  EXPECT_FALSE(Final()["visible"].get<bool>());
}

TEST_F(FinalScreenTest, ContinueAfterTheLastLevelOpensTheGamePassedScreen) {
  Prefs::SetInt("lastLevelUnlocked", 259);
  Win(259, 3);
  Press("FinalScreen.Continue");
  Seconds(0.5);
  EXPECT_TRUE(Section("screens")["gamePassedScreen"].get<bool>());
  EXPECT_FALSE(Section("screens")["finalScreen"].get<bool>());
  // There is no level 260 to move on to, so the current level stays where it was.
  EXPECT_EQ(Controller()["currentLevelNumber"], 259);
}

struct WayOutCase {
  const char* name;
  std::function<void()> act;
  const char* screenShown;
  int levelAfter;  ///< the menus go back to the highest unlocked level
};

class WayOutTest : public FinalScreenFixture, public ::testing::WithParamInterface<WayOutCase> {};

TEST_P(WayOutTest, EachWayOutReloadsTheSceneOnItsScreen) {
  // No unlock is saved first, so the highest unlocked level is 0. The menus therefore fall back to
  // 0, while a restart stays on level 3.
  Fail(3);
  GetParam().act();
  Seconds(0.6);
  EXPECT_TRUE(Section("screens")[GetParam().screenShown].get<bool>());
  EXPECT_FALSE(Final()["visible"].get<bool>());
  EXPECT_EQ(Controller()["currentLevelNumber"], GetParam().levelAfter);
}

// The cases are built before a test runs, when there is no button to press, so each action is
// wrapped in a function that the test body calls later.
INSTANTIATE_TEST_SUITE_P(
    Buttons, WayOutTest,
    ::testing::Values(WayOutCase{"restart", [] { FinalScreenFixture::Press("FinalScreen.Restart"); }, "hud", 3},
                      WayOutCase{"mainMenu", [] { FinalScreenFixture::Press("FinalScreen.MainMenu"); }, "levelScreen", 0},
                      WayOutCase{"skins", [] { FinalScreenFixture::Press("FinalScreen.Skins"); }, "skins", 0},
                      WayOutCase{"backKey",
                                 [] {
                                   engine::Input::QueueKeyDown(engine::Key::Escape);
                                   engine::Input::QueueKeyUp(engine::Key::Escape);
                                 },
                                 "levelScreen", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FinalScreenTest, TheBirdDancesOrSulksInTheWornSkin) {
  Win(2, 3);
  const std::string dance = Final()["bird"];
  EXPECT_EQ(dance.substr(0, 5), "dance");
  // The name must begin with "dance" and end in a digit from 1 to 5. The test accepts each of
  // them, so it does not depend on which dance is picked.
  EXPECT_GE(dance.back(), '1');
  EXPECT_LE(dance.back(), '5');
  EXPECT_EQ(Final()["birdSkin"], SkinManager::GetInstance()->GetCurrentSkinName());
  Fail(2);
  const std::string sulk = Final()["bird"];
  EXPECT_EQ(sulk.substr(0, 4), "fail");
}

}  // namespace
}  // namespace grainfall::test
