/*
 * Checks the player that runs one controller state at a time, with no node or engine behind it. A
 * test calls Play to choose a state, Update to move its time, and Sample to get a pose holding
 * only the properties that state keys. The small controller built here covers a single play, a
 * loop, a stepped key and a state that leads into another.
 */
#include "engine/anim/AnimatorPlayer.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/Log.h"

namespace engine {
namespace {

// No default state is set, so a player made from this has nothing to sample until Play is called.
// "Appear" names "Pulse" as its successor, and the two key different properties, so a sample
// reveals which one is running.
std::shared_ptr<const AnimatorController> MakeCameraController() {
  auto controller = std::make_shared<AnimatorController>("camera");
  controller->AddState("Base Layer.CameraShake", 0.4f, false)
      .Key(AnimatedProperty::PositionX, {{0, 0}, {0.1f, 0.2f}, {0.3f, -0.2f}, {0.4f, 0}})
      .Key(AnimatedProperty::Rotation, {{0, 0}, {0.2f, 10, Curve::Stepped()}, {0.4f, 0}});
  controller->AddState("Base Layer.Up", 0.5f, false).Key(AnimatedProperty::PositionY, {{0, 0}, {0.5f, 2}});
  controller->AddState("Base Layer.Pulse", 1, true).Key(AnimatedProperty::ColorA, {{0, 1}, {0.5f, 0}, {1, 1}});
  controller->AddState("Base Layer.Appear", 0.5f, false)
      .Key(AnimatedProperty::ScaleX, {{0, 0}, {0.5f, 1}})
      .Then("Base Layer.Pulse");
  return controller;
}

struct KeyedCase {
  const char* state;
  float time;
  AnimatedProperty property;
  float expected;
};

void PrintTo(const KeyedCase& c, std::ostream* os) { *os << c.state << " at " << c.time; }

class AnimatorKeyedValueTest : public ::testing::TestWithParam<KeyedCase> {};

TEST_P(AnimatorKeyedValueTest, StatesKeyTheirPropertiesOverTime) {
  const KeyedCase& c = GetParam();
  AnimatorPlayer player(MakeCameraController());
  // Play reports whether the state exists; a misspelt name in the table fails here and not as a
  // wrong value later.
  ASSERT_TRUE(player.Play(c.state));
  player.Update(c.time);
  AnimatorPose pose = player.Sample();
  ASSERT_TRUE(pose.Has(c.property));
  EXPECT_NEAR(pose.Get(c.property), c.expected, 1e-4f);
}

// At 0.05 the shake is halfway to its 0.2 key, giving 0.1. The rotation at 0.3 is still 10 because
// its key is stepped; a linear one would read 5. "Appear" at 0.75 has used up its 0.5 s, so
// "Pulse" is at 0.25 with alpha 0.5.
INSTANTIATE_TEST_SUITE_P(
    Times, AnimatorKeyedValueTest,
    ::testing::Values(KeyedCase{"Base Layer.CameraShake", 0.05f, AnimatedProperty::PositionX, 0.1f},
                      KeyedCase{"Base Layer.CameraShake", 0.2f, AnimatedProperty::PositionX, 0},
                      KeyedCase{"Base Layer.CameraShake", 0.3f, AnimatedProperty::Rotation, 10},
                      KeyedCase{"Base Layer.CameraShake", 2, AnimatedProperty::PositionX, 0},  // held end
                      KeyedCase{"Base Layer.Up", 0.25f, AnimatedProperty::PositionY, 1},
                      KeyedCase{"Base Layer.Up", 3, AnimatedProperty::PositionY, 2},
                      KeyedCase{"Base Layer.Pulse", 1.25f, AnimatedProperty::ColorA, 0.5f},     // looped
                      KeyedCase{"Base Layer.Appear", 0.75f, AnimatedProperty::ColorA, 0.5f}));  // moved on

TEST(AnimatorPlayerTest, OnlyKeyedPropertiesArePresent) {
  AnimatorPlayer player(MakeCameraController());
  EXPECT_TRUE(player.Sample().Empty());
  player.Play("Base Layer.Up");
  AnimatorPose pose = player.Sample();
  EXPECT_TRUE(pose.Has(AnimatedProperty::PositionY));
  EXPECT_FALSE(pose.Has(AnimatedProperty::PositionX));
  // Only y is keyed, so x and z of the given position must pass through unchanged.
  EXPECT_EQ(pose.ApplyToPosition({7, 0, 3}), (Vec3{7, 0, 3}));
}

TEST(AnimatorPlayerTest, PlayRestartsFromTheStartEvenTheSameState) {
  AnimatorPlayer player(MakeCameraController());
  player.Play("Base Layer.CameraShake");
  // Longer than the 0.4 s shake, so the state is finished before it is played again.
  player.Update(0.5f);
  EXPECT_TRUE(player.IsFinished());

  player.Play("Base Layer.CameraShake");

  EXPECT_FALSE(player.IsFinished());
  EXPECT_EQ(player.StateTime(), 0);
  player.Update(0.1f);
  EXPECT_NEAR(player.Sample().Get(AnimatedProperty::PositionX), 0.2f, 1e-5f);
  // The share of the state's length: 0.1 of 0.4 s is 0.25.
  EXPECT_NEAR(player.NormalizedTime(), 0.25f, 1e-5f);
}

TEST(AnimatorPlayerTest, ALoopingStateNeverFinishesAndItsNormalizedTimeGrows) {
  AnimatorPlayer player(MakeCameraController());
  player.Play("Base Layer.Pulse");
  player.speed = 2;
  player.Update(1.25f);
  EXPECT_FALSE(player.IsFinished());
  // 1.25 s at speed 2 is 2.5 passes of the 1 s state; the count is not wrapped back to 0.5.
  EXPECT_NEAR(player.NormalizedTime(), 2.5f, 1e-5f);
}

TEST(AnimatorPlayerTest, AStateWithANextMovesOnCarryingTheOvershoot) {
  AnimatorPlayer player(MakeCameraController());
  player.Play("Base Layer.Appear");
  player.Update(0.6f);
  EXPECT_TRUE(player.IsInState("Base Layer.Pulse"));
  // 0.6 s less the 0.5 s of "Appear" leaves 0.1 s for "Pulse".
  EXPECT_NEAR(player.StateTime(), 0.1f, 1e-5f);
}

TEST(AnimatorPlayerTest, AnUnknownStateWarnsOnceAndKeepsPlaying) {
  AnimatorPlayer player(MakeCameraController());
  player.Play("Base Layer.Up");
  player.Update(0.25f);
  LogCapture capture;

  // A failed Play must leave the running state and its time alone, and asking for the same unknown
  // name twice must log one warning.
  EXPECT_FALSE(player.Play("Base Layer.Sideways"));
  EXPECT_FALSE(player.Play("Base Layer.Sideways"));

  EXPECT_TRUE(player.IsInState("Base Layer.Up"));
  EXPECT_NEAR(player.StateTime(), 0.25f, 1e-6f);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Base Layer.Sideways"));
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace engine
