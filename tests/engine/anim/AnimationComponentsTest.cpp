/*
 * Exercises the animation components through whole engine frames instead of calling their players
 * directly. Tests build nodes, attach a skeleton or animator component, run a number of frames and
 * read back track times, bones or node transforms. The engine is one shared instance, so the
 * fixture resets it before and after each test. Expected values follow from frame count times
 * frame length, scaled by the time scales in force.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "tests/engine/anim/TestRig.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60;

class AnimationComponentsTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Get().Reset(); }
  void TearDown() override { Engine::Get().Reset(); }
  void Frames(int count, double frameTime = kFrame) {
    for (int i = 0; i < count; ++i) Engine::Get().RunFrame(frameTime);
  }

  std::shared_ptr<const SkeletonData> rig = test::MakeTestRig();
};

TEST_F(AnimationComponentsTest, SkeletonsAdvanceEachFrameByTheirOwnTimeScaleAndFireEvents) {
  Node* bird = Node::Create("bird");
  auto* body = bird->AddComponent<SkeletonAnimation>(rig, "red");
  body->timeScale = 2;
  // The global scale and the skeleton's own multiply: 0.125 × 0.5 × 2 moves the track 0.125 s per
  // frame. These are exact binary fractions, which is why trackTime can be compared with
  // EXPECT_EQ.
  Time::timeScale = 0.5f;
  std::vector<std::string> events;
  body->GetAnimationState().onEvent = [&](TrackEntry&, const AnimationEvent& e) {
    events.push_back(e.name + "@" + std::to_string(Time::frameCount));
  };
  TrackEntry* talk = body->GetAnimationState().SetAnimation(0, "talk", false);

  Frames(4, 0.125);  // 0.5 s of real time: 0.25 s scaled, 0.5 s at the skeleton's double speed

  EXPECT_EQ(talk->trackTime, 0.5f);
  // The number after each name is the frame that delivered the event, so "step@4" lies in the
  // track's fourth slice, between 0.375 and 0.5 s.
  EXPECT_EQ(events, (std::vector<std::string>{"start@1", "couch@2", "step@4"}));
  EXPECT_NE(Engine::Get().GetSystem<AnimationSystem>(), nullptr);
}

TEST_F(AnimationComponentsTest, AHiddenSkeletonDoesNotAdvance) {
  Node* holder = Node::Create("holder");
  Node* bird = Node::Create("bird", holder);
  auto* body = bird->AddComponent<SkeletonGraphic>(rig);
  TrackEntry* run = body->GetAnimationState().SetAnimation(0, "run", true);
  Frames(6);
  // Only the parent is switched off, so the skeleton has to respect its ancestors' state as well.
  // The first six frames give 0.1 s; had the last six counted, the track would stand at 0.2.
  holder->SetActive(false);
  Frames(6);
  EXPECT_NEAR(run->trackTime, 0.1f, 1e-4f);
  EXPECT_EQ(body->GetForm(), SkeletonAnimation::Form::Ui);
}

TEST_F(AnimationComponentsTest, AdvancingByZeroShowsANewAnimationAtOnce) {
  auto* body = Node::Create("bird")->AddComponent<SkeletonAnimation>(rig);
  body->GetAnimationState().SetAnimation(0, "lean", true);
  // No frame runs here. Advancing by zero applies the pose without moving time, so a caller need
  // not show a stale pose until the next frame.
  body->Advance(0);
  EXPECT_NEAR(body->GetSkeleton().FindBone("body")->rotation, 80, 1e-4f);
}

TEST_F(AnimationComponentsTest, ReinitialiseReturnsToSetupPoseInitialSkinAndEmptyTracks) {
  auto* body = Node::Create("bird")->AddComponent<SkeletonAnimation>(rig, "red");
  // The pointer is taken before Reinitialise and compared afterwards: bones must be reset in
  // place, since callers may hold on to them.
  Bone* bodyBone = body->GetSkeleton().FindBone("body");
  body->GetAnimationState().SetAnimation(0, "lean", true);
  body->GetAnimationState().timeScale = 3;
  body->GetSkeleton().SetSkin("blue");
  body->GetSkeleton().color = Color::Black();
  Frames(3);

  body->Reinitialise();
  // These frames prove that the old looping "lean" does not come back and turn the body again
  // after the reset.
  Frames(3);

  EXPECT_EQ(body->GetAnimationState().GetCurrent(0), nullptr);
  EXPECT_EQ(body->GetAnimationState().timeScale, 1);
  EXPECT_EQ(bodyBone, body->GetSkeleton().FindBone("body"));
  EXPECT_EQ(bodyBone->rotation, 0);
  EXPECT_EQ(body->GetSkeleton().SkinName(), "red");
  EXPECT_EQ(body->GetSkeleton().color, Color::White());
}

TEST_F(AnimationComponentsTest, BoneWorldPositionsGoThroughTheNodeTransform) {
  Node* bird = Node::Create("bird");
  bird->SetLocalPosition({3, 0, 1});
  bird->SetLocalRotation(90);
  auto* body = bird->AddComponent<SkeletonAnimation>(rig);
  Bone* head = body->GetSkeleton().FindBone("head");

  // The turn takes (0, 2) to (-2, 0), and adding the node's (3, 0) gives (1, 0). The z value comes
  // from the node alone.
  Vec3 world = body->BoneWorldPosition(*head);  // (0, 2) in the skeleton, turned a quarter left
  EXPECT_NEAR(world.x, 1, 1e-4f);
  EXPECT_NEAR(world.y, 0, 1e-4f);
  EXPECT_EQ(world.z, 1);

  // The reverse path: (3, -1) less the node's (3, 0) is (0, -1), and turning that back by 90
  // degrees gives (-1, 0) in skeleton space.
  body->SetBoneWorldPosition(*head, {3, -1, 0});
  body->GetSkeleton().UpdateWorldTransform();
  EXPECT_NEAR(head->WorldPosition().x, -1, 1e-4f);
  EXPECT_NEAR(head->WorldPosition().y, 0, 1e-4f);
}

TEST_F(AnimationComponentsTest, TheSnapshotNamesWhatEachSkeletonPlays) {
  auto* body = Node::Create("bird")->AddComponent<SkeletonAnimation>(rig, "blue");
  // Track 1 is used with track 0 left empty, to show that the snapshot keys tracks by their index
  // as text and omits unused ones.
  body->GetAnimationState().SetAnimation(1, "run", true);
  Frames(1);
  nlohmann::json snapshot = Engine::Get().BuildSnapshot();
  const nlohmann::json& bird = snapshot["skeletons"]["bird"];
  EXPECT_EQ(bird["skin"], "blue");
  EXPECT_EQ(bird["tracks"]["1"]["animation"], "run");
  EXPECT_FALSE(bird["tracks"].contains("0"));
}

TEST_F(AnimationComponentsTest, AMissingRigOrControllerIsReportedAndShowsNothing) {
  LogCapture capture;
  Node* node = Node::Create("broken");
  auto* body = node->AddComponent<SkeletonAnimation>(nullptr, "red");
  node->AddComponent<Animator>(nullptr);
  // The animation state must stay usable without a rig, so game code can call it with no check of
  // its own.
  body->GetAnimationState().SetAnimation(0, "run", true);
  Frames(2);

  std::vector<SlotDrawable> drawables;
  body->CollectDrawables(drawables);
  EXPECT_TRUE(drawables.empty());
  // One error for the missing rig and one for the missing controller; the two frames that ran must
  // not repeat them.
  EXPECT_EQ(capture.Count(LogLevel::Error), 2);
  EXPECT_EQ(node->localPosition(), (Vec3{}));
}

// "Idle" loops with a constant x scale of 0.5, while "Completed" plays once, moving x at 10 units
// per second and fading alpha in over the same 0.5 s.
std::shared_ptr<const AnimatorController> MakeBannerController() {
  auto controller = std::make_shared<AnimatorController>("banner");
  controller->AddState("Base Layer.Idle", 1, true).Key(AnimatedProperty::ScaleX, {{0, 0.5f}});
  controller->AddState("Base Layer.Completed", 0.5f, false)
      .Key(AnimatedProperty::PositionX, {{0, 0}, {0.5f, 5}})
      .Key(AnimatedProperty::ColorA, {{0, 0}, {0.5f, 1}});
  controller->defaultState = "Base Layer.Idle";
  return controller;
}

TEST_F(AnimationComponentsTest, AnAnimatorWritesItsStateToTheNodeAndRestartsOnPlay) {
  Node* banner = Node::Create("banner");
  banner->SetLocalPosition({0, 7, 0});
  auto* animator = banner->AddComponent<Animator>(MakeBannerController());
  // Starts outside the alpha range, so a callback that never ran cannot pass for a real value.
  float alpha = -1;
  animator->onApply = [&alpha](const AnimatorPose& pose) { alpha = pose.ApplyToColor(Color::White()).a; };
  // Nothing has called Play yet, so this frame shows that the controller's default state starts by
  // itself.
  Frames(1);
  EXPECT_TRUE(animator->IsInState("Base Layer.Idle"));
  EXPECT_EQ(banner->localScale().x, 0.5f);

  animator->Play("Base Layer.Completed");
  // 15 frames are 0.25 s, half of the state, hence x = 2.5 and alpha = 0.5.
  Frames(15);
  EXPECT_NEAR(banner->localPosition().x, 2.5f, 1e-3f);
  EXPECT_EQ(banner->localPosition().y, 7);  // not keyed: left alone
  EXPECT_NEAR(alpha, 0.5f, 1e-3f);

  // Playing the current state again must rewind it: 6 frames from the start give x = 1, whereas
  // carrying on would give 3.5.
  animator->Play("Base Layer.Completed");
  Frames(6);
  EXPECT_NEAR(banner->localPosition().x, 1, 1e-3f);
  Frames(60);
  EXPECT_TRUE(animator->IsFinished());
  EXPECT_NEAR(banner->localPosition().x, 5, 1e-4f);
}

TEST_F(AnimationComponentsTest, ADisabledAnimatorLeavesTheNodeToCode) {
  Node* camera = Node::Create("camera");
  auto* animator = camera->AddComponent<Animator>(MakeBannerController());
  animator->Play("Base Layer.Completed");
  Frames(6);  // 0.1 s in: x = 1
  animator->SetEnabled(false);

  camera->SetLocalPosition({-4, 0, 0});
  // Half a second is enough for a running animator to overwrite the position many times, so -4
  // survives only if a disabled one writes nothing.
  Frames(30);
  EXPECT_EQ(camera->localPosition().x, -4);

  animator->SetEnabled(true);
  Frames(6);  // resumes where it was: 0.2 s in
  EXPECT_NEAR(camera->localPosition().x, 2, 1e-3f);
}

}  // namespace
}  // namespace engine
