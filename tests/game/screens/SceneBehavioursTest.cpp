/*
 * Tests small behaviours attached to scene nodes: buttons that shrink, backgrounds that stretch,
 * nodes that remove themselves, footprints, level mist and the reaction to lost focus. Most are
 * tried first on a few hand-made nodes, where the expected number can be worked out, and some
 * again in the real scene or a running level. Simulated frames drive everything, so the timing is
 * exact. Screen size and focus are global state, which the shared fixture puts back after each
 * test.
 */
#include <algorithm>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonBuilder.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "screens/DisappearInSomeTime.h"
#include "screens/FillScaler.h"
#include "screens/Footprints.h"
#include "play/ui/ScalingButton.h"
#include "screens/StepSpawner.h"
#include "tests/game/GameFixture.h"

namespace grainfall::test {
namespace {

using engine::Node;
using engine::Vec2;
using engine::Vec3;

class SceneBehavioursTest : public GameFixture {
 public:
  void TearDown() override {
    // These values are static and outlive a test, so a changed size or a lost focus would
    // otherwise leak into the next one.
    engine::Screen::width = 1080;
    engine::Screen::height = 1920;
    engine::Screen::focused = true;
    GameFixture::TearDown();
  }
  /// A 200 × 200 button in the middle of a bare canvas.
  static Node* MakeButton() {
    Node* canvas = Node::Create("Canvas", nullptr);
    canvas->AddComponent<engine::Canvas>();
    Node* node = Node::Create("button", canvas);
    engine::RectTransform::Of(*node).SetSizeDelta({200, 200});
    node->AddComponent<engine::UiImage>();
    // The button's action is empty, because these tests look only at its scale.
    node->AddComponent<engine::Button>()->Bind("Test.Button", [] {});
    node->AddComponent<ScalingButton>();
    return node;
  }
  // Half of 1080 × 1920, where the button is centred. The button reaches 100 units each way, so
  // the point {100, 100} used elsewhere lies outside it.
  static constexpr Vec2 kCentre{540, 960};
};

struct HoldCase {
  int frames;  ///< of 0.02 s each
  // The scale expected at the end of the hold, before the pointer is released.
  float scale;
};

class ScalingButtonTest : public SceneBehavioursTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(ScalingButtonTest, AHeldButtonShrinksTowardNinetyPercentAndSpringsBack) {
  Node* button = MakeButton();
  // The new button gets one frame to start before the pointer arrives.
  Frames(1);
  engine::Input::QueuePointerDown(kCentre);
  Frames(GetParam().frames, 0.02);
  EXPECT_NEAR(button->localScale().x, GetParam().scale, 1e-4);
  EXPECT_NEAR(button->localScale().y, GetParam().scale, 1e-4);
  engine::Input::QueuePointerUp(kCentre);
  // Growing back takes as long as shrinking did; the two extra frames allow for the release being
  // noticed.
  Frames(GetParam().frames + 2, 0.02);
  EXPECT_NEAR(button->localScale().x, 1.0f, 1e-4);
}

// The scale falls by 0.02 in each 0.02 s frame: one frame gives 0.98, three give 0.94. Eight would
// give 0.84, but it stops at 0.9, and holding for 20 frames changes nothing more.
INSTANTIATE_TEST_SUITE_P(Holds, ScalingButtonTest,
                         ::testing::Values(HoldCase{1, 0.98f}, HoldCase{3, 0.94f}, HoldCase{8, 0.9f}, HoldCase{20, 0.9f}));

TEST_F(SceneBehavioursTest, SlidingOffTheButtonLetsItSpringBack) {
  Node* button = MakeButton();
  Frames(1);
  engine::Input::QueuePointerDown(kCentre);
  Frames(3, 0.02);
  // The pointer is still down but no longer over the button. Three frames brought the scale to
  // 0.94, so five are enough to bring it back to 1.
  engine::Input::QueuePointerMove({100, 100});
  Frames(5, 0.02);
  EXPECT_NEAR(button->localScale().x, 1.0f, 1e-4);
  engine::Input::QueuePointerUp({100, 100});
}

TEST_F(SceneBehavioursTest, APressBesideTheButtonLeavesItAlone) {
  Node* button = MakeButton();
  engine::Input::QueuePointerDown({100, 100});
  Frames(5, 0.02);
  // Compared exactly, without a tolerance, because the scale must not have been touched at all.
  EXPECT_EQ(button->localScale(), Vec3(1, 1, 1));
}

struct ScreenCase {
  int width, height;
  Vec3 scale;
};

class FillScalerTest : public SceneBehavioursTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(FillScalerTest, StretchesTheBackgroundToScreensOtherThanNineBySixteen) {
  engine::Screen::width = GetParam().width;
  engine::Screen::height = GetParam().height;
  Node* back = Node::Create("back", nullptr);
  // Starts at 2 instead of 1, to show that the stretch multiplies the scale a node already has and
  // does not replace it.
  back->SetLocalScale(Vec3{2, 2, 1});
  back->AddComponent<FillScaler>();
  // Two frames also show that the stretch is applied once: applied on both, 2 × 1.125 would grow
  // from 2.25 to about 2.53.
  Frames(2);
  EXPECT_NEAR(back->localScale().x, GetParam().scale.x, 1e-4);
  EXPECT_NEAR(back->localScale().y, GetParam().scale.y, 1e-4);
}

// The reference ratio is 9 / 16 = 0.5625. A 1080 × 2160 screen has 0.5, so the height grows by
// 0.5625 / 0.5 = 1.125. A 1200 × 1600 screen has 0.75, so the width grows by 0.75 / 0.5625, about
// 1.333. At 1440 × 2560 the ratio matches and nothing changes.
INSTANTIATE_TEST_SUITE_P(Screens, FillScalerTest,
                         ::testing::Values(ScreenCase{1080, 2160, {2, 2 * 1.125f, 1}},
                                           ScreenCase{1440, 2560, {2, 2, 1}},
                                           ScreenCase{1200, 1600, {2 * (0.75f / 0.5625f), 2, 1}}));

TEST_F(SceneBehavioursTest, EveryButtonOfTheMainSceneShrinksWhenPressed) {
  LoadMainScene(CornLevels(OneSeed()));
  Frames(2);
  int buttons = 0;
  // Names are collected instead of failing on the spot, so one message gives both the number of
  // buttons at fault and an example.
  std::vector<std::string> without;
  auto visit = [&](const engine::Scene& scene) {
    scene.ForEachNode([&](Node& n) {
      if (n.GetComponent<engine::Button>() == nullptr) return true;
      ++buttons;
      if (n.GetComponent<ScalingButton>() == nullptr) without.push_back(n.GetName());
      return true;
    });
  };
  visit(engine::Engine::Get().GetScene());
  // Buttons that outlast a change of screen live in the kept scene, which the first walk does not
  // reach.
  visit(engine::Engine::Get().KeptScene());
  // Without a lower bound the test would also pass if the walk found no buttons at all.
  EXPECT_GT(buttons, 30) << "the menus, the HUD and the ads";
  EXPECT_TRUE(without.empty()) << without.size() << " without, first: " << (without.empty() ? "" : without.front());
}

TEST_F(SceneBehavioursTest, TheWorldBackgroundsStretchToTheScreen) {
  // Set before the level is loaded, so the backgrounds are created for the tall screen.
  engine::Screen::width = 1080;
  engine::Screen::height = 2160;
  PlayLevel(CornLevels(OneSeed()), 0);  // the corn background shows
  Node* corn = engine::Engine::Get().GetScene().FindIncludingInactive("Backgrounds")->FindChild("corn");
  ASSERT_NE(corn, nullptr);
  ASSERT_TRUE(corn->IsActiveInHierarchy());
  EXPECT_FLOAT_EQ(corn->localScale().y, 1.125f) << "1 / (0.5 / 0.5625)";
  EXPECT_FLOAT_EQ(corn->localScale().x, 1.0f);
}

TEST_F(SceneBehavioursTest, DisappearingWithNoDelayGoesOnTheNextFrame) {
  Node* spark = Node::Create("spark", nullptr);
  spark->AddComponent<DisappearInSomeTime>(0.0f);
  // The reference turns false once the node is destroyed, whereas the raw pointer would dangle.
  engine::Ref<Node> ref(spark);
  Frames(2);
  EXPECT_FALSE(ref);
}

TEST_F(SceneBehavioursTest, DisappearingWaitsItsTime) {
  Node* spark = Node::Create("spark", nullptr);
  spark->AddComponent<DisappearInSomeTime>(0.5f);
  engine::Ref<Node> ref(spark);
  // At 0.45 s the node must still be there; at 0.55 s its half second is over.
  Seconds(0.45);
  EXPECT_TRUE(ref);
  Seconds(0.1);
  EXPECT_FALSE(ref);
}

// --------------------------------------------------------------- footprints

class StepSpawnerTest : public SceneBehavioursTest {
 public:
  /// A walking bird whose walk sets a foot down twice a second and blinks once.
  static std::shared_ptr<const engine::SkeletonData> WalkRig() {
    // The clip lasts one second, with steps at 0.25 s and 0.75 s. The blink between them is there
    // to show that events are told apart by name.
    return engine::SkeletonBuilder("walker")
        .Bone("root", "", 0, 0)
        .Animation("walk", 1)
        .Event(0.25f, "step")
        .Event(0.5f, "blink")
        .Event(0.75f, "step")
        .Build();
  }
  StepSpawner* MakeWalker() {
    Node* hen = Node::Create("walker", nullptr);
    auto* skeleton = hen->AddComponent<engine::SkeletonAnimation>(WalkRig());
    // The walk loops, so steps keep coming after the first second.
    skeleton->GetAnimationState().SetAnimation(0, "walk", true);
    Node* foot = Node::Create("foot", hen);
    // The foot gets a position and rotation of its own, so a print placed at the walker's origin
    // instead would be noticed.
    foot->SetPosition({1, 2, 0});
    foot->SetRotation(30);
    // The print is a bare node that the tests find by its name; no picture is needed.
    engine::Template footprint{"footprint", [](Node* parent) { return Node::Create("footprint", parent); }};
    return foot->AddComponent<StepSpawner>(skeleton, footprint, nullptr, "step");
  }
  static std::vector<Node*> Footprints() {
    std::vector<Node*> found;
    engine::Engine::Get().GetScene().ForEachNode([&](Node& n) {
      if (n.GetName() == "footprint") found.push_back(&n);
      return true;
    });
    return found;
  }
};

TEST_F(StepSpawnerTest, EachStepEventLeavesAFootprintWhereTheFootIs) {
  StepSpawner* spawner = MakeWalker();
  // Runs just past the end of the clip. The next step would come at 1.25 s, so exactly two have
  // happened.
  Seconds(1.05);
  EXPECT_EQ(spawner->StepsSpawned(), 2) << "the blink event leaves nothing";
  const std::vector<Node*> prints = Footprints();
  ASSERT_EQ(prints.size(), 2u);
  for (Node* print : prints) {
    EXPECT_NEAR(print->GetPosition().x, 1, 1e-4);
    EXPECT_NEAR(print->GetPosition().y, 2, 1e-4);
    // The foot is turned by 30 degrees and a print may differ from it by up to 10 either way,
    // hence 20 to 40.
    EXPECT_GE(print->GetRotation(), 20 - 1e-3);
    EXPECT_LE(print->GetRotation(), 40 + 1e-3);
  }
}

TEST_F(StepSpawnerTest, FootprintsDrawNothingFromTheGeneratorTheLayoutsUse) {
  // The first value after seeding with 7 is noted, then the same seed is set again. If the
  // footprints drew even one number from this generator, the last line would get a later value of
  // the sequence.
  engine::Random::InitState(7);
  const float untouched = engine::Random::Value();
  engine::Random::InitState(7);
  StepSpawner* spawner = MakeWalker();
  Seconds(1.05);
  // Steps must really have been made, or an untouched generator would prove nothing.
  ASSERT_EQ(spawner->StepsSpawned(), 2);
  EXPECT_EQ(engine::Random::Value(), untouched);
}

TEST_F(StepSpawnerTest, NoFootprintsWhileTheLevelIsPaused) {
  LoadMainScene(CornLevels(Ring(12, 2)));
  Frames(1);
  // Loading the main scene without starting a level leaves the controller paused. The walker made
  // below is not part of that level, yet its steps must stop as well.
  ASSERT_TRUE(Controller()["isPaused"].get<bool>());
  StepSpawner* spawner = MakeWalker();
  Seconds(1.05);
  EXPECT_EQ(spawner->StepsSpawned(), 0);
  EXPECT_TRUE(Footprints().empty());
}

/// Footprints the bird of a level leaves as it runs round the fruit.
class LevelFootprintsTest : public SceneBehavioursTest {
 public:
  /// Print nodes in the scene, and those of them the player can see (not yet faded).
  struct PrintCount {
    // Held as references, not raw pointers, so a node destroyed between two counts can still be
    // compared.
    std::vector<engine::Ref<Node>> nodes;
    int visible = 0;
  };
  static PrintCount PrintsInTheScene() {
    PrintCount count;
    engine::Engine::Get().GetScene().ForEachNode([&](Node& n) {
      // A node waiting to be destroyed is left out, but a faded one that still exists is counted,
      // which is what the reuse test relies on.
      if (n.GetName() != Footprints::kPrintName || n.IsDestroyPending()) return true;
      count.nodes.emplace_back(&n);
      const auto* sprite = n.GetComponent<engine::SpriteRenderer>();
      if (n.IsActiveInHierarchy() && sprite != nullptr && sprite->IsActiveAndEnabled() && sprite->color.a > 0)
        ++count.visible;
      return true;
    });
    return count;
  }
  static void PressButton(const std::string& name) {
    std::string error;
    engine::Button* button = engine::Button::FindActive(name, &error);
    // A failed ASSERT leaves only this helper, and the calling test goes on; it also requires the
    // helper to return void.
    ASSERT_NE(button, nullptr) << error;
    button->Press();
  }
};

TEST_F(LevelFootprintsTest, TheRunningBirdLeavesFadingPrintsOnTheFruitAndNoneWhilePaused) {
  PlayLevel(CornLevels(Ring(12, 2)), 0);
  Seconds(1);
  const int running = PrintsInTheScene().visible;
  // The run sets a foot down five times a second and each print lasts 0.8 s.
  EXPECT_GE(running, 3);
  // Five steps a second, each lasting 0.8 s, make about four visible prints at a time. One more or
  // less depends on where in the stride the count falls.
  EXPECT_LE(running, 5);
  engine::Node* print = engine::Engine::Get().GetScene().Find(Footprints::kPrintName);
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(print->GetParent()->GetName(), "seedHolder") << "a print goes round with the fruit";

  PressButton("Hud.Pause");
  // Longer than the 0.8 s a print lasts, so any print still visible now would have been made
  // during the pause.
  Seconds(1);
  ASSERT_TRUE(Controller()["isPaused"].get<bool>());
  EXPECT_EQ(PrintsInTheScene().visible, 0) << "the old prints faded, and a paused bird leaves none";
}

TEST_F(LevelFootprintsTest, FadedPrintsArePressedAgainInsteadOfNewOnes) {
  PlayLevel(CornLevels(Ring(12, 2)), 0);
  // The first prints fade after 0.8 s, so by now reuse has begun and no further nodes should be
  // needed.
  Seconds(1.5);
  const PrintCount warm = PrintsInTheScene();
  ASSERT_GE(warm.nodes.size(), 3u);
  // Three more seconds of running: fifteen more steps, on the prints already made.
  Seconds(3);
  const PrintCount later = PrintsInTheScene();
  // An equal number alone could hide old nodes being destroyed and replaced, so the loop below
  // also checks that each one is an old acquaintance.
  EXPECT_EQ(later.nodes.size(), warm.nodes.size());
  for (const engine::Ref<Node>& print : later.nodes)
    EXPECT_TRUE(std::any_of(warm.nodes.begin(), warm.nodes.end(),
                            [&print](const engine::Ref<Node>& old) { return old.Get() == print.Get(); }))
        << "a print made after the first second and a half";
  EXPECT_GE(later.visible, 3) << "the prints pressed again show as new ones";
  EXPECT_LE(later.visible, 5);
}

// --------------------------------------------------------------- upright

TEST_F(SceneBehavioursTest, TheMistOverTheBirdStaysLevelWhileTheBirdTurnsRoundTheFruit) {
  // Fog is switched on in an otherwise ordinary ring level, so that the bird gets its mist.
  LevelSettings foggy = Ring(12, 2);
  foggy.hasFog = true;
  PlayLevel(CornLevels(foggy), 0);
  Node* hen = engine::Engine::Get().GetScene().Find("Hen");
  ASSERT_NE(hen, nullptr);
  Node* fog = hen->FindChild("fog");
  ASSERT_NE(fog, nullptr);
  for (int checks = 0; checks < 3; ++checks) {
    Seconds(0.5);
    ASSERT_TRUE(fog->IsActiveInHierarchy());
    // Folds the angle into -180 to 180, so that a bird at 350 degrees counts as 10 away from
    // upright and one after a full turn as 0.
    const float birdTurn = std::remainder(hen->GetRotation(), 360.0f);
    EXPECT_GT(std::fabs(birdTurn), 5) << "the bird runs round the fruit, turning as it goes";
    // The mist is a child of the bird and would turn with it, so its own rotation has to cancel
    // the bird's at each check.
    EXPECT_NEAR(std::remainder(fog->GetRotation(), 360.0f), 0, 1e-3);
  }
}

// --------------------------------------------------------------- focus

TEST_F(SceneBehavioursTest, LosingTheFocusDuringALevelOpensThePauseMenuWhichStaysOpen) {
  PlayLevel(CornLevels(Ring(12, 2)), 0);
  engine::Screen::focused = false;
  // The menu needs a moment to open, so it is checked after 0.6 s and not on the next frame.
  Seconds(0.6);
  EXPECT_TRUE(Section("hud")["pauseMenuVisible"].get<bool>());
  EXPECT_TRUE(Controller()["isPaused"].get<bool>());
  engine::Screen::focused = true;
  // Getting the focus back must not resume the level; a full second is allowed for that to show.
  Seconds(1);
  EXPECT_TRUE(Section("hud")["pauseMenuVisible"].get<bool>());
  EXPECT_TRUE(Controller()["isPaused"].get<bool>());
}

TEST_F(SceneBehavioursTest, LosingTheFocusOnTheFinalScreenChangesNothing) {
  PlayLevel(CornLevels(OneSeed()), 0);
  // The level has a single seed, so one strike finishes it, and the final screen follows within
  // the 1.6 s below.
  Strike();
  Seconds(1.6);
  ASSERT_TRUE(Section("screens")["finalScreen"].get<bool>());
  engine::Screen::focused = false;
  // The same wait after which the pause menu was open in the test above, so its absence here is
  // not just a matter of time.
  Seconds(0.6);
  EXPECT_FALSE(Section("hud")["pauseMenuVisible"].get<bool>());
  EXPECT_TRUE(Section("screens")["finalScreen"].get<bool>());
}

}  // namespace
}  // namespace grainfall::test
