/*
 * Poses a small hand-checkable rig and compares the resulting world transforms, attachments and
 * drawables with values worked out on paper. A test changes bones, slots or the skin, brings the
 * world transforms up to date, then reads the bones back or has the drawables collected into a
 * vector. The last two tests turn from Skeleton to SkeletonBuilder and check how it treats bad
 * references and unsorted keys.
 */
#include "engine/anim/Skeleton.h"

#include <gtest/gtest.h>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonBuilder.h"
#include "engine/core/Log.h"
#include "tests/engine/anim/TestRig.h"

namespace engine {
namespace {

// Compares within 1e-4 because a rotation by 90 degrees goes through float sines and cosines, so
// results are rarely exact.
void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// Returns the first drawable of the slot, or null when the slot shows nothing. The pointer leads
// into the vector, so refilling the vector invalidates it; the tests look the slot up again after
// each collection.
const SlotDrawable* DrawableOf(const std::vector<SlotDrawable>& drawables, int slot) {
  for (const SlotDrawable& d : drawables) {
    if (d.slotIndex == slot) return &d;
  }
  return nullptr;
}

TEST(SkeletonTest, BonesFoundByNameComposeThroughARotatedParent) {
  Skeleton skeleton(test::MakeTestRig());
  Bone* body = skeleton.FindBone("body");
  Bone* head = skeleton.FindBone("head");
  ASSERT_NE(body, nullptr);
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(skeleton.FindBone("tail"), nullptr);

  body->rotation = 90;  // the head, one unit up the body, now sits one unit to the left
  body->x = 2;
  skeleton.UpdateWorldTransform();

  ExpectNear(head->WorldPosition(), {1, 1});
  EXPECT_NEAR(head->WorldRotation(), 90, 1e-4f);
  ExpectNear(body->LocalToWorld({0, 1}), {1, 1});
  ExpectNear(body->WorldToLocal({1, 1}), {0, 1});
}

// With the body at (0, 1) turned by 90 degrees, the target (-3, 1) lies (-3, 0) from it. Undoing
// the turn gives the local position (0, 3). The local x and y are checked straight after the call,
// the world position only after another update.
TEST(SkeletonTest, SettingAWorldPositionMovesTheBoneThroughItsParentsSpace) {
  Skeleton skeleton(test::MakeTestRig());
  skeleton.FindBone("body")->rotation = 90;
  skeleton.UpdateWorldTransform();
  Bone* head = skeleton.FindBone("head");

  head->SetWorldPosition({-3, 1});

  ExpectNear({head->x, head->y}, {0, 3});  // three units along the turned body
  skeleton.UpdateWorldTransform();
  ExpectNear(head->WorldPosition(), {-3, 1});
}

TEST(SkeletonTest, SkinsSwapTheAttachmentsOfTheSameName) {
  Skeleton skeleton(test::MakeTestRig());
  int hat = skeleton.Data().FindSlot("hat");
  int body = skeleton.Data().FindSlot("body");
  std::vector<SlotDrawable> drawables;

  skeleton.CollectDrawables(drawables);
  EXPECT_EQ(DrawableOf(drawables, hat), nullptr);  // no skin yet: only the default skin shows
  ASSERT_NE(DrawableOf(drawables, body), nullptr);

  ASSERT_TRUE(skeleton.SetSkin("red"));
  skeleton.CollectDrawables(drawables);
  EXPECT_EQ(DrawableOf(drawables, hat)->look, "bird/hat_red");
  EXPECT_EQ(DrawableOf(drawables, body)->look, "bird/body");

  ASSERT_TRUE(skeleton.SetSkin("blue"));
  skeleton.CollectDrawables(drawables);
  // The same vector is passed to each collection and DrawableOf takes the first match, so a red
  // hat left over from the previous call would be found here and fail the check.
  EXPECT_EQ(DrawableOf(drawables, hat)->look, "bird/hat_blue");
  EXPECT_EQ(skeleton.SkinName(), "blue");
}

// The refused skin is requested twice to show that the repeat adds no second warning. "red" is set
// before the capture starts, so the count covers only the "golden" calls.
TEST(SkeletonTest, AnUnknownSkinWarnsOnceAndKeepsTheCurrentOne) {
  Skeleton skeleton(test::MakeTestRig());
  skeleton.SetSkin("red");
  LogCapture capture;

  EXPECT_FALSE(skeleton.SetSkin("golden"));
  EXPECT_FALSE(skeleton.SetSkin("golden"));

  EXPECT_EQ(skeleton.SkinName(), "red");
  EXPECT_EQ(skeleton.FindSlot("hat")->GetAttachment()->look, "bird/hat_red");
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "golden"));
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
}

// A slot remembers the name of its attachment, and the current skin decides what that name shows.
// The key at time 0 puts "crown" on the hat slot; red resolves it to an image, while blue gives
// null although the name stays.
TEST(SkeletonTest, AnAttachmentKeyShowsThatAttachmentOfTheCurrentSkin) {
  auto rig = test::MakeTestRig();
  Skeleton skeleton(rig);
  AnimationState state(rig);
  skeleton.SetSkin("red");
  state.SetAnimation(0, "crown", false);
  state.Update(0.1f);
  state.Apply(skeleton);
  EXPECT_EQ(skeleton.FindSlot("hat")->GetAttachment()->look, "bird/crown_red");

  skeleton.SetSkin("blue");  // blue has no crown: the slot shows nothing
  EXPECT_EQ(skeleton.FindSlot("hat")->GetAttachment(), nullptr);
  EXPECT_EQ(skeleton.FindSlot("hat")->AttachmentName(), "crown");
}

TEST(SkeletonTest, DrawablesGiveQuadCornersAndTintInSkeletonSpace) {
  Skeleton skeleton(test::MakeTestRig());
  skeleton.SetSkin("red");
  skeleton.FindBone("head")->rotation = 90;
  skeleton.color = Color{1, 1, 1, 0.5f};
  skeleton.FindSlot("hat")->color = Color{1, 0, 0, 1};
  skeleton.UpdateWorldTransform();
  std::vector<SlotDrawable> drawables;
  skeleton.CollectDrawables(drawables);

  const SlotDrawable* hat = DrawableOf(drawables, skeleton.Data().FindSlot("hat"));
  ASSERT_NE(hat, nullptr);
  // Head origin at (0, 2); the 1 × 0.5 hat is centred 0.5 up the head, which now points left.
  ExpectNear(hat->corners[0], {-0.25f, 1.5f});
  // In the head's own space the hat spans x from -0.5 to 0.5 and y from 0.25 to 0.75. Corner 1 is
  // (0.5, 0.25) there; the quarter turn makes it (-0.25, 0.5), and the head's origin lifts it to
  // (-0.25, 2.5).
  ExpectNear(hat->corners[1], {-0.25f, 2.5f});
  ExpectNear(hat->corners[2], {-0.75f, 2.5f});
  ExpectNear(hat->corners[3], {-0.75f, 1.5f});
  // Skeleton and slot colours multiply channel by channel: (1, 1, 1, 0.5) times (1, 0, 0, 1) gives
  // a red at half alpha.
  EXPECT_EQ(hat->color, (Color{1, 0, 0, 0.5f}));
  EXPECT_LT(DrawableOf(drawables, 0)->drawOrder, hat->drawOrder);
}

// The pole stands at (1, 0), turned by 90 degrees, so point (1, 0) becomes (0, 1) and then (1, 1),
// while (0, 1) becomes (-1, 0) and then (0, 0). Neither a skin nor an update is asked for: a new
// skeleton can be collected as it is.
TEST(SkeletonTest, PolygonPointsFollowTheirBone) {
  auto rig = SkeletonBuilder("flag")
                 .Bone("root", "", 0, 0)
                 .Bone("pole", "root", 1, 0, 90)
                 .Slot("cloth", "pole", "cloth")
                 .Polygon("cloth", "cloth", {{0, 0}, {1, 0}, {0, 1}}, Color::Hex(0x3366ff))
                 .Build();
  Skeleton skeleton(rig);
  std::vector<SlotDrawable> drawables;
  skeleton.CollectDrawables(drawables);

  ASSERT_EQ(drawables.size(), 1u);
  EXPECT_EQ(drawables[0].type, Attachment::Type::Polygon);
  ASSERT_EQ(drawables[0].points.size(), 3u);
  ExpectNear(drawables[0].points[1], {1, 1});
  ExpectNear(drawables[0].points[2], {0, 0});
  EXPECT_EQ(drawables[0].color, Color::Hex(0x3366ff));
}

TEST(SkeletonTest, SetupPoseRestoresBonesSlotsAndAttachments) {
  Skeleton skeleton(test::MakeTestRig());
  skeleton.SetSkin("red");
  Bone* body = skeleton.FindBone("body");
  body->x = 5;
  body->rotation = 33;
  body->scaleY = 2;
  skeleton.FindSlot("hat")->color = Color::Black();
  skeleton.SetAttachment(skeleton.Data().FindSlot("hat"), "crown");

  skeleton.SetToSetupPose();

  EXPECT_EQ(body->x, 0);
  EXPECT_EQ(body->y, 1);
  EXPECT_EQ(body->rotation, 0);
  EXPECT_EQ(body->scaleY, 1);
  EXPECT_EQ(skeleton.FindSlot("hat")->color, Color::White());
  // The skin survives the reset: the slot goes back from "crown" to its setup name "hat", which is
  // still looked up in "red".
  EXPECT_EQ(skeleton.FindSlot("hat")->GetAttachment()->look, "bird/hat_red");
}

// One wrong parent name causes three errors. "shoulder" is unknown, so the wing is dropped, and
// the slot and the rotate track that name the wing are then refused as well. The animation itself
// is kept, only without tracks.
TEST(SkeletonBuilderTest, MistakesAreLoggedAndSkipped) {
  LogCapture capture;
  auto rig = SkeletonBuilder("broken")
                 .Bone("root", "", 0, 0)
                 .Bone("wing", "shoulder", 0, 0)
                 .Slot("feather", "wing")
                 .Animation("flap", 1)
                 .Rotate("wing", {{0, 0}, {1, 30}})
                 .Build();

  EXPECT_EQ(rig->bones.size(), 1u);
  EXPECT_TRUE(rig->slots.empty());
  EXPECT_TRUE(rig->FindAnimation("flap")->rotates.empty());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "shoulder"));
  EXPECT_EQ(capture.Count(LogLevel::Error), 3);
}

// Both keys and events are given latest first. Sampling halfway between 0 degrees at time 0 and 10
// degrees at time 1 must give 5, which also shows that the sorted keys are blended linearly.
TEST(SkeletonBuilderTest, KeysAndEventsAreSortedByTime) {
  auto rig = SkeletonBuilder("order")
                 .Bone("root", "", 0, 0)
                 .Animation("a", 1)
                 .Rotate("root", {{1, 10}, {0, 0}})
                 .Event(0.8f, "late")
                 .Event(0.2f, "early")
                 .Build();
  const Animation* a = rig->FindAnimation("a");
  EXPECT_EQ(a->rotates[0].keys[0].time, 0);
  EXPECT_EQ(a->events[0].name, "early");
  EXPECT_NEAR(a->rotates[0].Sample(0.5f), 5, 1e-5f);
}

}  // namespace
}  // namespace engine
