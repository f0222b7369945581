/*
 * Checks how the ad bridge stores the actions of a video request, runs one of them when the answer
 * comes, and limits native ads. Some tests script the ad provider and give the answers themselves;
 * the others leave the built-in house ads in charge and let time or a button decide. The outcome
 * is read from the strings and counters the actions change, and from the "ads" snapshot. One test
 * does without the fixture, because it watches the loading that the fixture would already have
 * done.
 */
#include <sstream>

#include "app/BuiltinScriptCommands.h"
#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Toast.h"
#include "services/ads/HouseAdOverlay.h"
#include "tests/game/screens/ScreensFixture.h"

namespace grainfall::test {
namespace {

class SDKManagerTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    Open(RT_None);
  }
  // Valid only after the scene is open, since the instance is dereferenced unchecked.
  static SDKManager& Sdk() { return *SDKManager::Instance(); }
  nlohmann::json Ads() const { return Section("ads"); }
};

struct VideoAnswerCase {
  bool success;
  const char* ran;
};

class VideoAnswerTest : public SDKManagerTest, public ::testing::WithParamInterface<VideoAnswerCase> {};

TEST_P(VideoAnswerTest, AnAnswerRunsExactlyOneActionOnce) {
  ScriptAds();
  std::string ran;
  // The actions append instead of assigning, so one that ran twice would show as "successsuccess".
  Sdk().Video([&] { ran += "success"; }, [&] { ran += "failure"; });
  // Asking for a video must run neither action before the answer.
  EXPECT_EQ(ran, "");
  AnswerVideo(GetParam().success);
  EXPECT_EQ(ran, GetParam().ran);
  AnswerVideo(GetParam().success);
  EXPECT_EQ(ran, GetParam().ran) << "a second message for the same video runs nothing";
}

INSTANTIATE_TEST_SUITE_P(Answers, VideoAnswerTest,
                         ::testing::Values(VideoAnswerCase{true, "success"}, VideoAnswerCase{false, "failure"}));

TEST_F(SDKManagerTest, ASecondVideoBeforeTheAnswerReplacesBothActions) {
  ScriptAds();
  std::string ran;
  Sdk().Video([&] { ran += "first"; }, [&] { ran += "first failure"; });
  // The first pair is still waiting here. If its success action survived, the text would contain
  // "first" as well.
  Sdk().Video([&] { ran += "second"; }, nullptr);
  AnswerVideo(true);
  EXPECT_EQ(ran, "second");
}

TEST_F(SDKManagerTest, AVideoThatCannotBeShownToastsAndRunsNothing) {
  ScriptAds();
  ads.refuseVideos = true;
  bool ran = false;
  Sdk().Video([&] { ran = true; }, [&] { ran = true; });
  ASSERT_NE(engine::Toast::Current(), nullptr);
  EXPECT_EQ(engine::Toast::Current()->message(), "暂无视频广告");
  EXPECT_FALSE(ran);
  // No request may be left behind by the refusal, or this answer would run an action the player
  // never earned.
  AnswerVideo(true);
  EXPECT_FALSE(ran) << "a late answer finds nothing stored for a video never shown";
  EXPECT_FALSE(Ads()["videoPending"].get<bool>());
}

TEST_F(SDKManagerTest, NativeAdsCoolDownForSixtySeconds) {
  ScriptAds();
  Sdk().Native(1);
  Seconds(59);
  // This call falls inside the cool-down and must not start it anew: one second later, 60 s after
  // the first ad, ads are allowed again.
  Sdk().Native(1);
  EXPECT_EQ(ads.natives.size(), 1u) << "59 seconds after the first";
  EXPECT_FALSE(Ads()["canShowNativeAd"].get<bool>());
  Seconds(1);
  EXPECT_TRUE(Ads()["canShowNativeAd"].get<bool>());
  Sdk().Native(1);
  EXPECT_EQ(ads.natives, (std::vector<int>{1, 1}));
}

TEST_F(SDKManagerTest, AHouseNativeAdStaysItsTimeButLeavesWithItsScreen) {
  // Looks in the kept scene, where the house ad has its node, not in the scene of the screens.
  auto nativeShown = [] { return engine::Engine::Get().KeptScene().Find("native") != nullptr; };
  Sdk().Native(1);
  // Checks one second before the end, and then, two seconds later, one second after it.
  Seconds(HouseAdOverlay::kNativeSeconds - 1);
  EXPECT_TRUE(nativeShown()) << "on the screen that asked for it, the ad stays its time";
  Seconds(2);
  EXPECT_FALSE(nativeShown());

  Seconds(60);  // the cool-down between native ads
  Sdk().Native(1);
  Frames(1);
  ASSERT_TRUE(nativeShown());
  MainManager::Restart(RT_Levels);
  Frames(2);
  EXPECT_FALSE(nativeShown()) << "the next screen's buttons are not covered";
}

TEST_F(SDKManagerTest, TheHouseVideoPaysWhenWatchedToTheEnd) {
  int paid = 0;
  Sdk().Video([&] { ++paid; }, nullptr);
  EXPECT_TRUE(Ads()["overlayVisible"].get<bool>());
  // Half a second before the end nothing is paid; the next second passes the end and pays once.
  Seconds(HouseAdOverlay::kVideoSeconds - 0.5);
  EXPECT_EQ(paid, 0);
  EXPECT_TRUE(Ads()["overlayVisible"].get<bool>());
  Seconds(1);
  EXPECT_EQ(paid, 1);
  EXPECT_FALSE(Ads()["overlayVisible"].get<bool>());
}

TEST_F(SDKManagerTest, ClosingTheHouseVideoEarlyIsAFailure) {
  std::string ran;
  Sdk().Video([&] { ran = "success"; }, [&] { ran = "failure"; });
  Seconds(2);
  Press("HouseAds.CloseVideo");
  EXPECT_EQ(ran, "failure");
  EXPECT_FALSE(Ads()["overlayVisible"].get<bool>());
  // The full length of the video passes after it was closed, so a timer left running would show up
  // as a success.
  Seconds(HouseAdOverlay::kVideoSeconds);
  EXPECT_EQ(ran, "failure");
}

TEST_F(SDKManagerTest, AScriptPressesNothingUnderTheHouseVideoButItsCloseButton) {
  app::BuiltinScriptCommands::Register();
  auto run = [this](const std::string& text) {
    std::ostringstream out;
    // The runner advances the game through this callback, one fixture frame per call.
    app::ScriptRunner runner([this] { Frames(1); return true; }, out);
    return runner.Run(app::ScriptParser::Parse(text));
  };
  // Shows first that the button can be pressed without an ad, so the refusal below is due to the
  // overlay alone. The menu is closed again to return to the start screen.
  ASSERT_EQ(run("press StartScreen.OpenModes\nwait 0.6\npress Modes.CloseModes\nwait 0.6\n").exitCode, 0)
      << "the start screen's buttons take presses while no ad shows";
  std::string ran;
  Sdk().Video([&] { ran = "success"; }, [&] { ran = "failure"; });
  // Gives the overlay a frame to appear before the script tries to press beneath it.
  Frames(1);
  const app::ScriptRunner::Outcome under = run("press StartScreen.OpenModes\n");
  EXPECT_EQ(under.exitCode, 1);
  EXPECT_NE(under.message.find("cannot be tapped: it is covered"), std::string::npos) << under.message;
  EXPECT_TRUE(Ads()["overlayVisible"].get<bool>());
  EXPECT_EQ(run("press HouseAds.CloseVideo\n").exitCode, 0);
  EXPECT_EQ(ran, "failure");
}

TEST(SDKManagerStartTest, TheBridgeStartsOnceWhenTheGameLoads) {
  // Without the fixture, the test has to start from an empty engine and in-memory preferences, and
  // clean up both at its end.
  engine::Engine::Get().Reset();
  engine::Prefs::OpenInMemory();
  // Must exist before the scenes are registered, because the line it looks for is logged during
  // that step.
  engine::LogCapture log;
  MainSceneScreens::Install();
  ASSERT_TRUE(RegisterGameScenes());  // the levels of the data folder, as the game starts
  int started = 0;
  // Each comparison adds 0 or 1, so the sum is the number of matching lines, and a second start
  // would give 2.
  for (const auto& line : log.Lines()) started += line.text == "初始化SDK成功";
  EXPECT_EQ(started, 1);
  engine::Engine::Get().Reset();
  engine::Prefs::Close();
}

TEST_F(SDKManagerTest, TheHudReviveAsksTheBridgeForAVideo) {
  ScriptAds();
  Hud* hud = engine::Engine::Get().FindComponent<Hud>(true);
  ASSERT_NE(hud, nullptr);
  hud->Revive();
  EXPECT_EQ(ads.videos, 1);
  EXPECT_TRUE(Ads()["videoPending"].get<bool>());
  // A failed video must clear the pending state too, or the bridge would go on waiting.
  AnswerVideo(false);
  EXPECT_FALSE(Ads()["videoPending"].get<bool>());
}

}  // namespace
}  // namespace grainfall::test
