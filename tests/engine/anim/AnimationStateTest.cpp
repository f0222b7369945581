/*
 * Tests the track-based animation state on a bare skeleton, without engine or nodes. Each test
 * sets or queues entries on numbered tracks, moves time with Step, then checks bone values, track
 * times and the order in which callbacks arrive. Two parameterised suites cover the hand-over to a
 * queued loop and the scrubbing of a frozen track. The expected numbers lean on the shared rig:
 * "jump" turns the body from 0 to 90 over 1 s, "run" loops every 0.5 s, and "lean" holds the body
 * at 80.
 */
#include "engine/anim/AnimationState.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/core/Log.h"
#include "tests/engine/anim/TestRig.h"

namespace engine {
namespace {

class AnimationStateTest : public ::testing::Test {
 protected:
  // Must stay declared before the skeleton and the state: members are initialised in declaration
  // order and both are built from it.
  std::shared_ptr<const SkeletonData> rig = test::MakeTestRig();
  Skeleton skeleton{rig};
  AnimationState state{rig};

  // The order matters: Update moves the tracks' time, Apply writes the resulting pose into the
  // bones, and only then can world transforms be derived from it.
  void Step(float dt) {
    state.Update(dt);
    state.Apply(skeleton);
    skeleton.UpdateWorldTransform();
  }
  float Rotation(const char* bone) { return skeleton.FindBone(bone)->rotation; }

  // Records event names and "complete:<animation>" in the order they are delivered.
  void Listen(std::vector<std::string>& log) {
    state.onEvent = [&log](TrackEntry&, const AnimationEvent& e) { log.push_back(e.name); };
    state.onComplete = [&log](TrackEntry& entry) { log.push_back("complete:" + entry.AnimationName()); };
  }
};

struct QueueCase {
  float onceTimeScale;
  float firstStep, secondStep;
  float expectedRunTime;  // trackTime of the queued loop after both steps
};

// GoogleTest finds this overload by argument type and uses it to describe the parameter in its
// output.
void PrintTo(const QueueCase& c, std::ostream* os) {
  *os << "speed " << c.onceTimeScale << ", steps " << c.firstStep << " + " << c.secondStep;
}

class QueuedLoopTest : public AnimationStateTest, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(QueuedLoopTest, QueuedLoopStartsWhenTheOnceEndsCarryingTheOvershoot) {
  const QueueCase& c = GetParam();
  TrackEntry* jump = state.SetAnimation(0, "jump", false);
  jump->timeScale = c.onceTimeScale;
  // A delay of 0 means "when the entry before it ends", not "at once".
  state.AddAnimation(0, "run", true, 0);
  std::vector<std::string> log;
  Listen(log);

  Step(c.firstStep);
  ASSERT_EQ(state.GetCurrent(0)->AnimationName(), "jump");
  Step(c.secondStep);

  TrackEntry* current = state.GetCurrent(0);
  ASSERT_EQ(current->AnimationName(), "run");
  EXPECT_NEAR(current->trackTime, c.expectedRunTime, 1e-5f);
  // The run moves the root 2 units per second; the jump's body turn went back to the setup pose.
  EXPECT_NEAR(skeleton.FindBone("root")->x, c.expectedRunTime * 2, 1e-4f);
  EXPECT_NEAR(Rotation("body"), 0, 1e-4f);
  // The run stays below its 0.5 s loop length in each case, so only the jump reports completion.
  EXPECT_EQ(log, (std::vector<std::string>{"complete:jump"}));
}

// The overshoot is carried in the run's own time. At speed 2 the 1 s jump ends after 0.5 s, so
// steps of 0.25 + 0.375 leave 0.125 s, not the 0.25 s by which the jump's own clock overran. At
// speed 0.5 it ends after 2 s, and 1.5 + 0.75 leaves 0.25 s.
INSTANTIATE_TEST_SUITE_P(Timing, QueuedLoopTest,
                         ::testing::Values(QueueCase{1, 0.75f, 0.5f, 0.25f},    // 0.25 s past the end
                                           QueueCase{1, 0.5f, 0.5f, 0.0f},      // lands exactly on the end
                                           QueueCase{2, 0.25f, 0.375f, 0.125f}, // the once runs twice as fast
                                           QueueCase{0.5f, 1.5f, 0.75f, 0.25f}));

TEST_F(AnimationStateTest, ABigStepRunsThroughSeveralQueuedEntries) {
  state.SetAnimation(0, "jump", false);
  state.AddAnimation(0, "talk", false, 0);
  state.AddAnimation(0, "run", true, 0);
  std::vector<std::string> log;
  Listen(log);

  // The jump and the talk use 1 s each, leaving 0.1 s for the run. An entry that starts and ends
  // within one step must still deliver its events, and before its completion.
  Step(2.1f);

  EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "run");
  EXPECT_NEAR(state.GetCurrent(0)->trackTime, 0.1f, 1e-5f);
  EXPECT_EQ(log, (std::vector<std::string>{"complete:jump", "start", "couch", "step", "fail", "end",
                                           "complete:talk"}));
}

TEST_F(AnimationStateTest, APositiveDelayStartsTheQueuedEntryAtThatTrackTime) {
  state.SetAnimation(0, "run", true);
  // The delay counts track time, which does not wrap with the loop: 0.7 falls in the run's second
  // pass. After 0.8 s in total the jump is 0.1 s in.
  state.AddAnimation(0, "jump", false, 0.7f);
  Step(0.6f);
  EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "run");
  Step(0.2f);
  EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "jump");
  EXPECT_NEAR(state.GetCurrent(0)->trackTime, 0.1f, 1e-5f);
}

TEST_F(AnimationStateTest, AddingToAnEmptyTrackWaitsForTheDelay) {
  state.AddAnimation(0, "jump", false, 0.5f);
  Step(0.4f);
  // The waiting entry is already the current one, but its time stands still and it leaves the pose
  // alone until the delay has passed.
  EXPECT_EQ(state.GetCurrent(0)->trackTime, 0);
  EXPECT_EQ(Rotation("body"), 0);
  // 0.4 + 0.6 - 0.5 leaves 0.5 s of jump, which is 45 degrees.
  Step(0.6f);
  EXPECT_NEAR(state.GetCurrent(0)->trackTime, 0.5f, 1e-5f);
  EXPECT_NEAR(Rotation("body"), 45, 1e-3f);
}

struct ScrubCase {
  float trackTime;
  float expectedHeadRotation;
};

void PrintTo(const ScrubCase& c, std::ostream* os) { *os << "trackTime " << c.trackTime; }

class ScrubTest : public AnimationStateTest, public ::testing::WithParamInterface<ScrubCase> {};

TEST_P(ScrubTest, AFrozenTrackShowsThePoseAtTheTrackTimeSet) {
  TrackEntry* counter = state.SetAnimation(0, "counter", true);
  // With a time scale of 0, Update adds nothing to trackTime, so the value assigned below survives
  // the ten steps exactly.
  counter->timeScale = 0;
  Step(0.3f);
  counter->trackTime = GetParam().trackTime;
  for (int frame = 0; frame < 10; ++frame) Step(1.0f / 60);

  EXPECT_EQ(counter->trackTime, GetParam().trackTime);
  EXPECT_NEAR(Rotation("head"), GetParam().expectedHeadRotation, 1e-3f);
}

// The case at 1.5 expects 50, not 150: a looping track time past the last key must map back into
// the animation.
INSTANTIATE_TEST_SUITE_P(Times, ScrubTest,
                         ::testing::Values(ScrubCase{0, 0}, ScrubCase{0.25f, 25}, ScrubCase{0.75f, 75},
                                           ScrubCase{1, 100}, ScrubCase{1.5f, 50}));

TEST_F(AnimationStateTest, TrackAndStateTimeScalesMultiply) {
  TrackEntry* run = state.SetAnimation(0, "run", true);
  run->timeScale = 3;
  state.timeScale = 0.5f;
  Step(0.2f);
  // 0.2 × 3 × 0.5 = 0.3.
  EXPECT_NEAR(run->trackTime, 0.3f, 1e-6f);
}

TEST_F(AnimationStateTest, ATimeScaleStretchesAnAnimationOverTheWantedSpan) {
  // A regrowth that must last 5.4 s plays its 5.83333 s animation faster.
  TrackEntry* respawn = state.SetAnimation(0, "respawn", false);
  // The factor is about 1.08. After 5.3 s the track is near 5.73, short of the end; after 5.45 s
  // it is near 5.89, past it.
  respawn->timeScale = 5.83333f / 5.4f;
  for (int frame = 0; frame < 318; ++frame) Step(1.0f / 60);  // 5.3 s
  EXPECT_FALSE(respawn->IsComplete());
  for (int frame = 0; frame < 9; ++frame) Step(1.0f / 60);  // 5.45 s
  EXPECT_TRUE(respawn->IsComplete());
  EXPECT_NEAR(skeleton.FindBone("head")->scaleX, 1, 1e-5f);
}

TEST_F(AnimationStateTest, ASettableAnimationEndShortensThePlay) {
  TrackEntry* jump = state.SetAnimation(0, "jump", false);
  // The play now ends halfway: the step to 0.75 is capped at 0.5, so the body stays at 45 degrees.
  jump->animationEnd = 0.5f;
  Step(0.75f);
  EXPECT_TRUE(jump->IsComplete());
  EXPECT_NEAR(jump->AnimationTime(), 0.5f, 1e-6f);
  EXPECT_NEAR(Rotation("body"), 45, 1e-3f);
}

TEST_F(AnimationStateTest, CompletionFiresOnceForASinglePlayAndOncePerLoop) {
  std::vector<std::string> log;
  Listen(log);
  state.SetAnimation(0, "jump", false);
  state.SetAnimation(1, "run", true);
  for (int frame = 0; frame < 9; ++frame) Step(0.25f);  // 2.25 s

  int jumps = static_cast<int>(std::count(log.begin(), log.end(), "complete:jump"));
  int runs = static_cast<int>(std::count(log.begin(), log.end(), "complete:run"));
  EXPECT_EQ(jumps, 1);
  // The loop ends at 0.5, 1, 1.5 and 2 s; the pass under way at 2.25 s does not count.
  EXPECT_EQ(runs, 4);
  EXPECT_TRUE(state.GetCurrent(0)->IsComplete());
  EXPECT_NEAR(Rotation("body"), 90, 1e-3f);  // a finished single play holds its last pose
}

TEST_F(AnimationStateTest, ABigStepOverSeveralLoopsCompletesEachOne) {
  std::vector<std::string> log;
  Listen(log);
  state.SetAnimation(0, "run", true);
  Step(1.6f);
  EXPECT_EQ(log, (std::vector<std::string>(3, "complete:run")));
}

TEST_F(AnimationStateTest, EventsArriveInOrderWithTheirValues) {
  // Pointers are kept instead of copies, so the events must live on after the callback returns.
  std::vector<const AnimationEvent*> events;
  state.onEvent = [&events](TrackEntry&, const AnimationEvent& e) { events.push_back(&e); };
  state.SetAnimation(0, "talk", false);

  Step(0.9f);

  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0]->name, "start");
  EXPECT_EQ(events[1]->name, "couch");
  EXPECT_EQ(events[1]->intValue, 7);
  EXPECT_EQ(events[2]->name, "step");
  EXPECT_FLOAT_EQ(events[2]->floatValue, 2.5f);
  EXPECT_EQ(events[3]->name, "fail");
  EXPECT_EQ(events[3]->stringValue, "loud");
  Step(0.2f);
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[4]->name, "end");
  // Once a single play is over, more time must not fire its events again.
  Step(1);
  EXPECT_EQ(events.size(), 5u);
}

TEST_F(AnimationStateTest, ALoopFiresItsEventsAgainAcrossTheWrap) {
  std::vector<std::string> log;
  Listen(log);
  state.SetAnimation(0, "talk", true);
  Step(0.6f);
  // The track goes from 0.6 to 1.2: the rest of the first pass comes first, then its completion,
  // then the second pass's "start".
  Step(0.6f);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "couch", "step", "fail", "end", "complete:talk", "start"}));
}

TEST_F(AnimationStateTest, ScrubbingByTrackTimeFiresNoEvents) {
  std::vector<std::string> log;
  Listen(log);
  TrackEntry* talk = state.SetAnimation(0, "talk", false);
  talk->timeScale = 0;
  // Posing at time 0 fires "start". The jump to 0.9 is an assignment, not time that was played, so
  // the events in between stay silent.
  Step(0);
  talk->trackTime = 0.9f;
  Step(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
}

TEST_F(AnimationStateTest, AnUnknownAnimationWarnsOnceAndKeepsThePose) {
  state.SetAnimation(0, "jump", false);
  Step(0.5f);
  // Created after the jump has been posed, so it counts only what the unknown name causes.
  LogCapture capture;

  TrackEntry* missing = state.SetAnimation(0, "flyaway", true);
  Step(0.25f);
  state.SetAnimation(0, "flyaway", false);
  Step(0.25f);

  // Callers get a real entry even for an unknown name, so they can set its fields without a null
  // check. It counts as complete and leaves the body at the jump's 45 degrees.
  ASSERT_NE(missing, nullptr);
  EXPECT_NEAR(Rotation("body"), 45, 1e-3f);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "flyaway"));
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(state.GetCurrent(0)->IsComplete());
}

TEST_F(AnimationStateTest, AHigherTrackWinsOnTheBonesBothKey) {
  state.SetAnimation(0, "jump", false);
  state.SetAnimation(1, "lean", true);
  state.SetAnimation(2, "wave", true);
  // Tracks apply from low to high, so "lean" replaces the jump's 45 degrees with 80. "wave" keys
  // the arm but not the body, and so leaves that result alone.
  Step(0.5f);
  EXPECT_NEAR(Rotation("body"), 80, 1e-3f);
  EXPECT_NEAR(Rotation("arm"), 40, 1e-3f);
}

TEST_F(AnimationStateTest, ACrossfadeBlendsFromTheOldPoseToTheNew) {
  state.SetAnimation(0, "lean", true);
  state.SetAnimation(1, "wave", true);
  Step(0.1f);
  // Set only now, so the first two animations start without a fade and the replacements below get
  // one of 0.4 s.
  state.defaultMix = 0.4f;
  state.SetAnimation(0, "jump", false);  // body 0 → 90 over 1 s, fading in from 80
  state.SetAnimation(1, "run", true);    // keys no arm: the arm fades back to its setup 0
  Step(0.2f);
  // Halfway through the fade: body between lean's 80 and jump's 18, arm halfway from 40 to 0.
  EXPECT_NEAR(Rotation("body"), (80 + 18) / 2.0f, 1e-2f);
  EXPECT_NEAR(Rotation("arm"), 20, 1e-2f);
  // At 0.5 s the fade is over and the jump alone decides: half of 90 is 45.
  Step(0.3f);
  EXPECT_NEAR(Rotation("body"), 45, 1e-2f);
  EXPECT_NEAR(Rotation("arm"), 0, 1e-4f);
}

TEST_F(AnimationStateTest, ClearingATrackKeepsThePoseAndAnEmptyAnimationReturnsToSetup) {
  state.SetAnimation(0, "lean", true);
  Step(0.1f);
  state.ClearTrack(0);
  Step(0.1f);
  EXPECT_EQ(state.GetCurrent(0), nullptr);
  EXPECT_NEAR(Rotation("body"), 80, 1e-3f);

  state.SetAnimation(0, "lean", true);
  Step(0.1f);
  // Unlike ClearTrack, this fades the track out to the setup pose: over 0.5 s the body goes from
  // 80 through 40 to 0.
  state.SetEmptyAnimation(0, 0.5f);
  Step(0.25f);
  EXPECT_NEAR(Rotation("body"), 40, 1e-2f);
  Step(0.25f);
  EXPECT_NEAR(Rotation("body"), 0, 1e-4f);
}

TEST_F(AnimationStateTest, AHeldEntryRefEmptiesOnceTheEntryIsReplaced) {
  // The ref does not keep the entry alive; it turns empty when the entry goes, so a holder can
  // test it before use.
  TrackEntryRef held = state.SetAnimation(0, "counter", true);
  ASSERT_TRUE(held);
  held->trackTime = 0.5f;
  state.SetAnimation(0, "jump", false);
  Step(0.1f);  // the replaced entry is let go once the switch has been posed
  EXPECT_FALSE(held);
  EXPECT_EQ(held.Get(), nullptr);
}

TEST_F(AnimationStateTest, CallbacksMaySetAnimationsWhileTheyAreDelivered) {
  state.onComplete = [this](TrackEntry& entry) {
    // Replaces the current entry from inside its own completion, so the state must cope with its
    // tracks changing during delivery.
    if (entry.AnimationName() == "jump") state.SetAnimation(0, "talk", false);
  };
  std::vector<std::string> events;
  state.onEvent = [&events](TrackEntry&, const AnimationEvent& e) { events.push_back(e.name); };
  state.SetAnimation(0, "jump", false);
  Step(1.2f);
  EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "talk");
  // The jump overshot by 0.2 s, but an animation set from a callback does not inherit that. It
  // begins at 0 with the next step, which then fires "start" and "couch".
  EXPECT_TRUE(events.empty());
  Step(0.3f);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "couch"}));
}

}  // namespace
}  // namespace engine
