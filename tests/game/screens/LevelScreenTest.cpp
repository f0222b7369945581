/*
 * Drives the scrolling level map with queued pointer, wheel and key input, and checks its icons,
 * block headers, scrolling, taps and the video that opens the next level. Every test starts from
 * the same progress: levels 0 to 19 are open, 20 is offered for a video and the rest are locked.
 * Queued input takes effect only when frames run, so actions are followed by Frames or Seconds
 * before the state is read. Scripted ads count the videos and wait for AnswerVideo, except in the
 * tests that bring in the house ads.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/ui/RectTransform.h"
#include "services/ads/HouseAdOverlay.h"
#include "tests/game/screens/ScreensFixture.h"

namespace grainfall::test {
namespace {

using engine::Prefs;

class LevelScreenTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    // Progress is saved before the map opens, so the map is first shown with it.
    Prefs::SetInt("lastLevelUnlocked", 19);
    Prefs::SetInt("currentLevelNumber", 19);
    Prefs::SetString("stars", "30");  // level 1: three stars, level 2: none
    Prefs::SetInt("update04Shown", 1);
    Open(RT_Levels);
    ScriptAds();
  }
  nlohmann::json Map() const { return Section("levelScreen"); }
  nlohmann::json Header(int k) const { return Map()["headers"][k]; }
  /// The middle of icon n's place on the screen, in pixels.
  static engine::Vec2 IconCentre(int n) {
    // Icon nodes are named from 0, so "level20" is the icon of the level shown as 21.
    engine::Node* holder = engine::Engine::Get().GetScene().FindIncludingInactive("level" + std::to_string(n));
    // The position follows the scroll, so it has to be read after scrolling the icon into view and
    // just before the tap.
    return holder->GetPosition().xy();
  }
  /// Scrolls the first row of levels 21 to 40 into the map's window.
  void ShowSecondBlock() { ScrollBy(600); }
};

TEST_F(LevelScreenTest, IconsShowTheCurrentTheVideoTheLockedAndThePassedLooks) {
  ASSERT_TRUE(Section("screens")["levelScreen"].get<bool>());
  const nlohmann::json icons = Map()["icons"];
  ASSERT_EQ(icons.size(), 260u);
  EXPECT_EQ(icons[19]["look"], "active");
  EXPECT_EQ(icons[20]["look"], "video");
  for (int n : {21, 22, 100, 259}) EXPECT_EQ(icons[n]["look"], "locked") << n;
  EXPECT_EQ(icons[0]["look"], "passed");
  EXPECT_EQ(icons[0]["stars"], 3);
  EXPECT_EQ(icons[1]["look"], "passed");
  EXPECT_EQ(icons[1]["stars"], 0);
  // A header covers 20 levels, which makes 13 headers for 260 levels. Header 0 stands over the
  // open levels 0 to 19. Header 1 stays tinted although its first level, 20, is on offer, because
  // none of its levels is open yet.
  EXPECT_FALSE(Header(0)["lockedTint"].get<bool>());
  EXPECT_TRUE(Header(1)["lockedTint"].get<bool>());
  EXPECT_TRUE(Header(12)["lockedTint"].get<bool>());
}

struct HeaderCase {
  float scroll;
  bool stuck;
  float height;
  float aboveTop;  ///< header 1's distance above the stuck place (negative: below it)
};

class HeaderPositionTest : public LevelScreenTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderPositionTest, BlockHeadersStickGrowAndLetGo) {
  const HeaderCase c = GetParam();
  // ScrollBy moves by a distance, so the target is turned into a difference from where the map is
  // now.
  ScrollBy(c.scroll - Map()["scroll"].get<float>());
  // Makes sure the map really stopped at the wanted place, since each expected value below holds
  // for that scroll only.
  ASSERT_NEAR(Map()["scroll"].get<float>(), c.scroll, 0.01f);
  const nlohmann::json header = Header(1);
  EXPECT_EQ(header["stuck"].get<bool>(), c.stuck);
  EXPECT_NEAR(header["height"].get<float>(), c.height, 0.5f);
  // A stuck header's place is not compared. A free one is allowed 25 units either way.
  if (!c.stuck) {
    EXPECT_NEAR(header["y"].get<float>() - Map()["topY"].get<float>(), c.aboveTop, 25.0f);
  }
}

// Blocks are 1400 apart and scrolling starts at -960, so header 1 reaches the top at -960 + 1400 =
// 440. On the way there its height goes from 200, still unchanged 40 below the top, through 320 at
// 10 below, to the full 400 once stuck.
INSTANTIATE_TEST_SUITE_P(Scrolls, HeaderPositionTest,
                         ::testing::Values(HeaderCase{1400, true, 400, 0},
                                           // Let go at about 1650: it has scrolled away above the top.
                                           HeaderCase{1660, false, 400, 10},
                                           // Below 440 it is back in its own place, 40 below the top.
                                           HeaderCase{400, false, 200, -40},
                                           // 10 below the top it has grown on its way up.
                                           HeaderCase{430, false, 320, -10}));

TEST_F(LevelScreenTest, IconsPassingUnderTheStuckHeaderAreHiddenAndTakeNoTap) {
  auto canvasRect = [](const std::string& name) {
    return engine::RectTransform::Of(*engine::Engine::Get().GetScene().FindIncludingInactive(name)).GetCanvasRect();
  };
  // The first header stays at the top while the rows of its own block scroll up under it: an icon
  // that shows nothing below the header could only peep through its rounded rim.
  int under = -1;
  // All four scrolls lie between -960 and 440, the stretch in which header 0 is the one at the
  // top.
  for (float scroll : {-700.0f, -500.0f, -300.0f, -100.0f}) {
    ScrollBy(scroll - Map()["scroll"].get<float>());
    ASSERT_TRUE(Header(0)["stuck"].get<bool>());
    const float headerBottom = canvasRect("top0").min.y;
    for (int n = 0; n < 20; ++n) {
      // Canvas y grows upward, so min.y is a bottom edge. An icon reaching more than half a unit
      // below the header's bottom edge still shows and is passed over; the others are wholly
      // covered and must be inactive.
      if (canvasRect("level" + std::to_string(n)).min.y < headerBottom - 0.5f) continue;
      under = n;
      EXPECT_FALSE(engine::Engine::Get().GetScene().FindIncludingInactive("level" + std::to_string(n))->IsActiveInHierarchy())
          << "level " << n + 1 << " shows behind the header at scroll " << scroll;
    }
  }
  // Without a single covered icon the loop would have checked nothing, and there would be no place
  // to tap.
  ASSERT_GE(under, 0) << "no row went under the header";
  Tap(IconCentre(under));
  // Time enough for a level to start, had the tap reached the hidden icon.
  Seconds(1);
  EXPECT_TRUE(Section("screens")["levelScreen"].get<bool>()) << "a tap on the header started level " << under + 1;
}

TEST_F(LevelScreenTest, AFlickAtThreeThousandComesToRestAfterThreeSeconds) {
  engine::Input::QueuePointerDown({540, 300});
  Frames(1);
  for (int i = 1; i <= 10; ++i) {
    // 50 units in each frame of 1/60 s make a speed of 3000 units a second. The speed read below
    // is one frame's slowing less, at 1000 units per second squared.
    engine::Input::QueuePointerMove({540, 300 + 50.0f * i});
    Frames(1);
  }
  EXPECT_NEAR(Map()["speed"].get<float>(), 3000 - 1000 * kFrame, 1);
  // Lifted exactly where the last move ended, so the release adds no movement of its own.
  engine::Input::QueuePointerUp({540, 800});
  const float released = Map()["scroll"].get<float>();
  // From 3000, losing 1000 each second, the map rests after 3 s. At 2.9 s it must still move, and
  // at 3.05 s it must have stopped.
  Seconds(2.9);
  EXPECT_GT(Map()["speed"].get<float>(), 0);
  Seconds(0.15);
  EXPECT_EQ(Map()["speed"].get<float>(), 0);
  // v²/2a: 3000² / 2000 = 4500 units travelled while slowing down.
  EXPECT_NEAR(Map()["scroll"].get<float>() - released, 4500, 60);
}

TEST_F(LevelScreenTest, ScrollingStopsDeadAtTheLimits) {
  Drag({540, 1000}, -600);
  // The drag asks for more than is left, so the scroll has to end exactly on the lower limit.
  EXPECT_EQ(Map()["scroll"], -960);
  ScrollBy(20000, 200);
  const float end = Map()["maxScroll"].get<float>();
  // The last of the 13 headers has index 12 and sits 12 × 1400 units below the first, so it needs
  // a scroll of at least 16800 - 960 = 15840.
  EXPECT_GE(end, 12 * 1400 - 960) << "the last block's header reaches the top";
  EXPECT_EQ(Map()["scroll"], end);
  EXPECT_EQ(Map()["speed"], 0);
  engine::Input::QueueWheel(2);
  Frames(1);
  EXPECT_LT(Map()["scroll"].get<float>(), end) << "the wheel scrolls back up";
}

TEST_F(LevelScreenTest, ATapEndingAnUpwardDragIsIgnored) {
  const engine::Vec2 icon = IconCentre(10);
  // The finger comes down on an icon and moves up by 60. That counts as scrolling, so the level
  // under it must not start.
  Drag(icon, 60, 10);
  Seconds(1);
  EXPECT_TRUE(Section("screens")["levelScreen"].get<bool>());
  EXPECT_EQ(Controller()["currentLevelNumber"], 19);
}

TEST_F(LevelScreenTest, ATapAfterADownwardDragStartsTheLevel) {
  const engine::Vec2 icon = IconCentre(10);
  // The same movement as in the test before but downward, which does not cancel the tap: level 10
  // starts.
  Drag(icon, -60, 10);
  Seconds(1);
  EXPECT_EQ(Controller()["currentLevelNumber"], 10);
  EXPECT_TRUE(Section("screens")["hud"].get<bool>());
  EXPECT_FALSE(Section("screens")["levelScreen"].get<bool>());
}

TEST_F(LevelScreenTest, TheFirstLockedLevelOpensWithAVideoAndLevelsBeyondDoNothing) {
  ShowSecondBlock();
  // Level 21 is tried first, while no video has been asked for, so the count of 0 shows that only
  // the first locked level makes the offer.
  Tap(IconCentre(21));
  Frames(1);
  EXPECT_EQ(ads.videos, 0);
  Tap(IconCentre(20));
  Frames(1);
  ASSERT_EQ(ads.videos, 1);
  // A watched video does two things: it raises the last unlocked level from 19 to 20 and starts
  // level 20 at once.
  AnswerVideo(true);
  Seconds(1);
  EXPECT_EQ(Controller()["lastLevelUnlocked"], 20);
  EXPECT_EQ(Controller()["currentLevelNumber"], 20);
  EXPECT_TRUE(Section("screens")["hud"].get<bool>());
}

TEST_F(LevelScreenTest, ATapOnALevelBeyondTheOfferShakesItsPadlockAndClunks) {
  auto* audio = dynamic_cast<engine::NullAudioBackend*>(&engine::AudioMixer::Get().Backend());
  ASSERT_NE(audio, nullptr);
  // Drops the sounds made while the map opened, so only those caused by the taps are counted.
  audio->ClearEvents();
  auto clunks = [audio] {
    int n = 0;
    // The comparison adds 1 for each start of the "locked" clip and 0 for other events.
    for (const auto& e : audio->Events()) n += e.kind == engine::NullAudioBackend::EventKind::Start && e.clip == "locked";
    return n;
  };
  EXPECT_FALSE(Map()["icons"][21]["shaking"].get<bool>());
  ShowSecondBlock();
  Tap(IconCentre(21));
  Frames(1);
  EXPECT_TRUE(Map()["icons"][21]["shaking"].get<bool>());
  EXPECT_FALSE(Map()["icons"][22]["shaking"].get<bool>());
  EXPECT_EQ(clunks(), 1);
  EXPECT_EQ(ads.videos, 0);
  // The shake must end by itself within half a second.
  Seconds(0.5);
  EXPECT_FALSE(Map()["icons"][21]["shaking"].get<bool>());
  // The open levels and the offer answer as before: no clunk.
  Tap(IconCentre(20));
  Frames(1);
  EXPECT_EQ(ads.videos, 1);
  EXPECT_EQ(clunks(), 1);
}

TEST_F(LevelScreenTest, ARefusedUnlockVideoLeavesTheOffer) {
  ShowSecondBlock();
  Tap(IconCentre(20));
  Frames(1);
  ASSERT_EQ(ads.videos, 1);
  Frames(1);
  AnswerVideo(false);
  Seconds(1);
  EXPECT_EQ(Controller()["lastLevelUnlocked"], 19);
  // The offer has to survive a refusal, or the player could not try the video again.
  EXPECT_EQ(Map()["icons"][20]["look"], "video");
}

/// The locked level's video shown by the desktop's own house ads, closed before its end.
struct EarlyCloseCase {
  const char* name;
  bool byBackKey;
};

class HouseVideoClosedEarlyTest : public LevelScreenTest, public ::testing::WithParamInterface<EarlyCloseCase> {};

TEST_P(HouseVideoClosedEarlyTest, NeverUnlocksNorStartsTheLevelAndLeavesTheScreenBelowAlone) {
  SDKManager::Instance()->SetService(nullptr);  // the house ads
  ShowSecondBlock();
  Tap(IconCentre(20));
  Frames(1);
  ASSERT_TRUE(Section("ads")["overlayVisible"].get<bool>());
  // Far enough in for the video to be running, but before its end, so closing it now is an early
  // close.
  Seconds(2);
  if (GetParam().byBackKey) {
    engine::Input::QueueKeyDown(engine::Key::Escape);
    engine::Input::QueueKeyUp(engine::Key::Escape);
  } else {
    // The overlay belongs to the kept scene and not to the current one, so its close button has to
    // be looked up there.
    engine::Node* close = engine::Engine::Get().KeptScene().FindIncludingInactive("close");
    ASSERT_NE(close, nullptr);
    Tap(engine::RectTransform::Of(*close).GetScreenRect().Center());
  }
  Frames(1);
  EXPECT_FALSE(Section("ads")["overlayVisible"].get<bool>());
  // Waits past the moment the video would have ended, so a reward still timed to that end would
  // show up in the checks below.
  Seconds(HouseAdOverlay::kVideoSeconds + 1);
  EXPECT_EQ(Controller()["lastLevelUnlocked"], 19);
  EXPECT_EQ(Controller()["currentLevelNumber"], 19);
  EXPECT_FALSE(Section("screens")["hud"].get<bool>());
  EXPECT_TRUE(Section("screens")["levelScreen"].get<bool>()) << "the back key closed the ad, not the screen";
}

INSTANTIATE_TEST_SUITE_P(Ways, HouseVideoClosedEarlyTest,
                         ::testing::Values(EarlyCloseCase{"closeButton", false}, EarlyCloseCase{"backKey", true}),
                         [](const auto& info) { return std::string(info.param.name); });

engine::Vec2 HouseVideoCloseButtonCentre() {
  engine::Node* close = engine::Engine::Get().KeptScene().FindIncludingInactive("close");
  // Without a close button this gives a zero position instead of following a null pointer.
  return close != nullptr ? engine::RectTransform::Of(*close).GetScreenRect().Center() : engine::Vec2{};
}

/// The finger goes down on the close button before the end and comes up after it.
struct HeldCloseCase {
  const char* name;
  bool slideOffFirst;  ///< the finger leaves the button before it is lifted: no close after all
  int lastUnlocked;
};

class HouseVideoCloseHeldTest : public LevelScreenTest, public ::testing::WithParamInterface<HeldCloseCase> {};

TEST_P(HouseVideoCloseHeldTest, TheEndArrivingUnderTheFingerDoesNotPayAClose) {
  SDKManager::Instance()->SetService(nullptr);
  ShowSecondBlock();
  Tap(IconCentre(20));
  Frames(1);
  // The finger goes down one second before the end and stays for two, so the end passes about a
  // second before it is lifted.
  Seconds(HouseAdOverlay::kVideoSeconds - 1);
  const engine::Vec2 close = HouseVideoCloseButtonCentre();
  engine::Input::QueuePointerDown(close);
  Seconds(2);
  ASSERT_TRUE(Section("ads")["overlayVisible"].get<bool>()) << "the video waits for the finger";
  engine::Vec2 lift = close;
  if (GetParam().slideOffFirst) {
    // 500 pixels away on both axes is well clear of the button, so lifting there is no click on
    // it.
    lift = {close.x - 500, close.y - 500};
    engine::Input::QueuePointerMove(lift);
    // The move needs frames of its own before the lift, so that the finger is seen to leave the
    // button.
    Frames(2);
  }
  engine::Input::QueuePointerUp(lift);
  Seconds(1);
  EXPECT_FALSE(Section("ads")["overlayVisible"].get<bool>());
  // Lifting on the button counts as a close, so level 20 stays locked. After sliding off, the
  // video counts as watched to its end and unlocks it.
  EXPECT_EQ(Controller()["lastLevelUnlocked"], GetParam().lastUnlocked);
}

INSTANTIATE_TEST_SUITE_P(Ways, HouseVideoCloseHeldTest,
                         ::testing::Values(HeldCloseCase{"releasedOnTheButton", false, 19},
                                           HeldCloseCase{"slidOffTheButton", true, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelScreenTest, AnUnlockVideoAnsweredAfterTheMapClosedOpensNothing) {
  ShowSecondBlock();
  Tap(IconCentre(20));
  Frames(1);
  ASSERT_EQ(ads.videos, 1);
  engine::Input::QueueKeyDown(engine::Key::Escape);  // the scripted ads cover nothing: the map closes
  engine::Input::QueueKeyUp(engine::Key::Escape);
  Seconds(1);
  ASSERT_FALSE(Section("screens")["levelScreen"].get<bool>());
  // The answer arrives when the map is gone. Even a watched video must then neither unlock level
  // 20 nor pull the player into it from another screen.
  AnswerVideo(true);
  Seconds(1);
  EXPECT_EQ(Controller()["lastLevelUnlocked"], 19);
  EXPECT_FALSE(Section("screens")["hud"].get<bool>());
}

}  // namespace
}  // namespace grainfall::test
