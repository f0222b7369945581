// What the game sees, frame by frame, when a script drives the pointer, the keys and the clock.
#include <gtest/gtest.h>

#include <sstream>

#include "app/BuiltinScriptCommands.h"
#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace {

using engine::Input;
using engine::Key;

// One frame of input as a component sees it: the pointer's state and position, then the same three
// states for the Space key. The order of the fields matters, because the recorder fills them by
// position.
struct Seen {
  bool down, held, up;
  float x, y;
  bool keyDown, key, keyUp;
};

class InputRecorder : public engine::Component {
 public:
  // Belongs to the fixture and must be set before the first frame, since Update uses it without a
  // check.
  std::vector<Seen>* seen = nullptr;

 protected:
  void Update() override {
    engine::Vec2 p = Input::PointerPosition();
    seen->push_back({Input::GetPointerDown(), Input::GetPointer(), Input::GetPointerUp(), p.x, p.y,
                     Input::GetKeyDown(Key::Space), Input::GetKey(Key::Space), Input::GetKeyUp(Key::Space)});
  }
};

class ScriptInputTest : public testing::Test {
 protected:
  void SetUp() override {
    app::BuiltinScriptCommands::Register();
    engine::Screen::width = 600;
    engine::Screen::height = 1000;
    // Input::BeginFrame is the whole sampler, with no real device read, so what the recorder sees
    // comes from the script.
    engine::Engine::Get().SetInputSampler([] { Input::BeginFrame(); });
    // The lambda keeps `this` and the recorder keeps a pointer to seen_. Both stay valid because
    // TearDown resets the engine before the fixture is destroyed.
    engine::Engine::Get().Scenes().Register("Test", [this](engine::Scene&) {
      engine::Node::Create("Recorder")->AddComponent<InputRecorder>()->seen = &seen_;
    });
    engine::Engine::Get().LoadSceneNow("Test");
  }
  void TearDown() override {
    engine::Engine::Get().Reset();
    Input::Reset();
  }
  app::ScriptRunner::Outcome RunScript(const std::string& text) {
    std::ostringstream out;
    // Each call runs exactly one engine frame of 1/60 s, which is what turns the seconds in the
    // scripts below into frame counts.
    app::ScriptRunner runner([] { engine::Engine::Get().RunFrame(1.0 / 60); return true; }, out);
    return runner.Run(app::ScriptParser::Parse(text));
  }
  int Run(const std::string& text) { return RunScript(text).exitCode; }
  std::vector<Seen> seen_;
};

TEST_F(ScriptInputTest, TapWithoutCoordinatesPressesTheScreenCentreForOneFrame) {
  ASSERT_EQ(Run("tap\n"), 0);
  // One tap takes two frames: the press in the first and the release in the second. The ASSERT
  // guards the indexing below.
  ASSERT_EQ(seen_.size(), 2u);
  EXPECT_TRUE(seen_[0].down && seen_[0].held && !seen_[0].up);
  EXPECT_FLOAT_EQ(seen_[0].x, 300);
  EXPECT_FLOAT_EQ(seen_[0].y, 500);
  EXPECT_TRUE(!seen_[1].down && !seen_[1].held && seen_[1].up);
}

TEST_F(ScriptInputTest, DownMoveUpFollowTheGivenPixels) {
  ASSERT_EQ(Run("down 10 20\nmove 30 400\nup\n"), 0);
  ASSERT_EQ(seen_.size(), 3u);
  EXPECT_TRUE(seen_[0].down);
  EXPECT_FLOAT_EQ(seen_[0].y, 20);
  EXPECT_TRUE(seen_[1].held && !seen_[1].down);
  EXPECT_FLOAT_EQ(seen_[1].x, 30);
  EXPECT_FLOAT_EQ(seen_[1].y, 400);
  EXPECT_TRUE(seen_[2].up && !seen_[2].held);
  EXPECT_FLOAT_EQ(seen_[2].x, 30);  // up where the pointer was
}

TEST_F(ScriptInputTest, KeyGoesDownThenUpOnTheNextFrame) {
  ASSERT_EQ(Run("key Space\n"), 0);
  ASSERT_EQ(seen_.size(), 2u);
  EXPECT_TRUE(seen_[0].keyDown && seen_[0].key);
  EXPECT_TRUE(seen_[1].keyUp && !seen_[1].key);
}

TEST_F(ScriptInputTest, HoldKeepsTheKeyDownForItsSecondsOfUnscaledTime) {
  engine::Time::timeScale = 0.5f;  // holding is measured in real seconds, whatever the game's pace
  ASSERT_EQ(Run("hold Space 0.5\n"), 0);
  // 0.5 s at 60 frames a second is 30 frames with the key held, and one more reports the release.
  // Counted in game time at half pace, the hold would take 60.
  ASSERT_EQ(seen_.size(), 31u);
  for (size_t i = 0; i < 30; ++i) EXPECT_TRUE(seen_[i].key) << i;
  EXPECT_TRUE(seen_[0].keyDown);
  EXPECT_TRUE(seen_[30].keyUp && !seen_[30].key);
}

TEST_F(ScriptInputTest, WaitCountsWholeFramesOfUnscaledTime) {
  engine::Time::timeScale = 0.25f;
  // 0.25 s is 15 frames. 0.01 s is 0.6 of a frame and rounds up to a whole one, which gives 16,
  // and a wait of 0 runs none.
  ASSERT_EQ(Run("wait 0.25\nexpect frame == 15\nwait 0.01\nexpect frame == 16\nwait 0\nexpect frame == 16\n"), 0);
}

/// A node under `parent` stretched over `min`..`max` of it (fractions), drawn as a plain rectangle
/// that takes taps.
engine::Node* PressTarget(const char* name, engine::Node* parent, engine::Vec2 min = {0, 0}, engine::Vec2 max = {1, 1}) {
  // The image is what makes the node something a tap can hit, so a target without a button still
  // covers whatever lies under it.
  engine::Node* node = engine::Node::Create(name, parent);
  engine::RectTransform::Of(*node).SetAnchors(min, max);
  node->AddComponent<engine::UiImage>();
  return node;
}

TEST_F(ScriptInputTest, PressClicksTheShownButtonBoundToTheHandler) {
  engine::Node* canvas = engine::Node::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::Node* screen = PressTarget("StartScreen", canvas);
  int plays = 0;
  screen->AddComponent<engine::Button>()->Bind("StartScreen.Play", [&plays] { ++plays; });
  // Both presses are in one script, so a count of 2 also shows that the first press was let go
  // before the second began.
  ASSERT_EQ(Run("press StartScreen.Play\npress StartScreen.Play\n"), 0);
  EXPECT_EQ(plays, 2);

  screen->SetActive(false);
  app::ScriptRunner::Outcome hidden = RunScript("frames 1\npress StartScreen.Play\n");
  EXPECT_EQ(hidden.exitCode, 1);
  EXPECT_EQ(hidden.message, "line 2: press: no button \"StartScreen.Play\" is shown");
  EXPECT_EQ(plays, 2);
}

TEST_F(ScriptInputTest, PressReachesOnlyWhatATapCould) {
  engine::Node* game = engine::Node::Create("Game");
  game->AddComponent<engine::Canvas>();
  int plays = 0, closes = 0;
  PressTarget("Play", game)->AddComponent<engine::Button>()->Bind("Game.Play", [&plays] { ++plays; });
  // Below the screen's bottom edge: a finger cannot reach it.
  PressTarget("Far", game, {0, -0.5f}, {1, -0.1f})->AddComponent<engine::Button>()->Bind("Game.Far", [&plays] { ++plays; });
  // An ad over everything, its close button in the top right corner.
  engine::Node* ad = engine::Node::Create("Ad");
  // The high sorting order puts the ad's canvas above the game's. Its full-size Shade has no
  // button, yet it must still block the button below.
  ad->AddComponent<engine::Canvas>()->SetSortingOrder(100);
  PressTarget("Shade", ad);
  PressTarget("Close", ad, {0.8f, 0.9f}, {1, 1})->AddComponent<engine::Button>()->Bind("Ad.Close", [&closes] { ++closes; });

  app::ScriptRunner::Outcome covered = RunScript("press Game.Play\n");
  EXPECT_EQ(covered.exitCode, 1);
  // The press aims at the button's centre, which for a full-screen button is half of 600 by 1000.
  EXPECT_EQ(covered.message, "line 1: press: button \"Game.Play\" cannot be tapped: it is covered at (300, 500) by \"Shade\"");
  app::ScriptRunner::Outcome far = RunScript("press Game.Far\n");
  EXPECT_EQ(far.exitCode, 1);
  // The anchors run from -0.5 to -0.1 of the height, so the centre is at -0.3 of 1000, which is
  // -300.
  EXPECT_EQ(far.message, "line 1: press: button \"Game.Far\" cannot be tapped: it lies off the screen at (300, -300)");
  EXPECT_EQ(plays, 0);
  ASSERT_EQ(Run("press Ad.Close\n"), 0);
  EXPECT_EQ(closes, 1);

  // Once the ad has gone the game's button takes the press again.
  ad->SetActive(false);
  // Play was refused before and its node has not been touched since, so the ad alone was in the
  // way.
  ASSERT_EQ(Run("press Game.Play\n"), 0);
  EXPECT_EQ(plays, 1);
}

}  // namespace
