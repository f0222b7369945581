// Timed routines: where they run, how they wait, and when they stop.
#include <gmock/gmock.h>

#include "CoreTestSupport.h"
#include "engine/core/Log.h"

namespace {

using coretest::Note;
using coretest::RoutineHost;
using engine::RoutineHandle;
using testing::ElementsAre;

// Gives each test one active node with a RoutineHost on it, already loaded in a scene, so routines
// can be started before any frame has run.
class RoutineTest : public coretest::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    LoadScene("Routines", [this] {
      node_ = engine::Node::Create("Host");
      host_ = node_->AddComponent<RoutineHost>();
    });
  }
  bool Running(RoutineHandle h) const { return host_->IsRoutineRunning(h); }

  engine::Node* node_ = nullptr;
  RoutineHost* host_ = nullptr;
};

engine::Routine TwoSteps() {
  Note("first");
  co_await engine::NextFrame();
  Note("second");
}

// The name is taken by value so that the coroutine owns a copy; a reference to the caller's
// temporary would dangle after the first suspension.
engine::Routine Forever(std::string name) {
  for (;;) {
    co_await engine::NextFrame();
    Note(name);
  }
}

TEST_F(RoutineTest, StartRunsTheBodyToItsFirstSuspension) {
  // The body runs inside StartRoutine, so "first" is there before any frame; the handle stays
  // running because the body is waiting at its co_await.
  RoutineHandle h = host_->StartRoutine(TwoSteps());
  EXPECT_THAT(coretest::Events(), ElementsAre("first"));
  EXPECT_TRUE(Running(h));
  Frame();
  EXPECT_THAT(coretest::Events(), ElementsAre("first", "second"));
  EXPECT_FALSE(Running(h));
}

engine::Routine WaitScaled(double seconds) {
  co_await engine::Seconds(seconds);
  Note("scaled");
}
engine::Routine WaitReal(double seconds) {
  co_await engine::RealSeconds(seconds);
  Note("real");
}

TEST_F(RoutineTest, ScaledSecondsStretchWithTheTimeScaleAndRealSecondsDoNot) {
  struct Case {
    float timeScale;
    int scaledFrames;  // frames of 1/60 s until Seconds(1) resumes
  };
  // At scale 1, one second is 60 frames. At 0.5 a frame adds only 1/120 s of scaled time, so
  // Seconds(1) takes 120 frames while RealSeconds(1) still takes 60.
  for (Case c : {Case{1.0f, 60}, Case{0.5f, 120}}) {
    engine::Time::timeScale = c.timeScale;
    RoutineHandle scaled = host_->StartRoutine(WaitScaled(1));
    RoutineHandle real = host_->StartRoutine(WaitReal(1));
    int realDone = 0, scaledDone = 0;
    // Zero means not finished yet, so only the first frame in which a routine has ended is
    // recorded. The limit of 200 keeps a routine that never ends from hanging the test.
    for (int frame = 1; frame <= 200 && (realDone == 0 || scaledDone == 0); ++frame) {
      Frame();
      if (realDone == 0 && !Running(real)) realDone = frame;
      if (scaledDone == 0 && !Running(scaled)) scaledDone = frame;
    }
    EXPECT_EQ(realDone, 60) << c.timeScale;
    EXPECT_EQ(scaledDone, c.scaledFrames) << c.timeScale;
  }
}

TEST_F(RoutineTest, HidingTheNodeStopsItsRoutinesForGood) {
  RoutineHandle h = host_->StartRoutine(Forever("tick"));
  Frame();
  node_->SetActive(false);
  EXPECT_FALSE(Running(h));
  // Showing the node again does not revive the routine: three more frames add no second "tick".
  node_->SetActive(true);
  Frame(3);
  EXPECT_FALSE(Running(h));
  EXPECT_THAT(coretest::Events(), ElementsAre("tick"));
}

TEST_F(RoutineTest, AnInactiveNodeCannotStartARoutine) {
  node_->SetActive(false);
  engine::LogCapture log;
  // The refused start answers an empty handle, and the body does not run even to its first
  // suspension, so "first" is not noted. The warning carries the node's name.
  EXPECT_FALSE(host_->StartRoutine(TwoSteps()));
  EXPECT_THAT(coretest::Events(), testing::IsEmpty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Host"));
}

TEST_F(RoutineTest, DestroyingTheNodeStopsItsRoutinesAtTheEndOfTheFrame) {
  RoutineHandle h = host_->StartRoutine(Forever("tick"));
  engine::Destroy(node_);
  EXPECT_TRUE(Running(h));  // the node answers until the end of the frame
  Frame();
  EXPECT_THAT(coretest::Events(), ElementsAre("tick"));
  // The host went with its node, so the question goes to the engine's own routine list; Running
  // would reach through the dangling host_ pointer.
  EXPECT_FALSE(engine::Engine::Get().Routines().IsRunning(h));
  Frame(2);
  EXPECT_THAT(coretest::Events(), ElementsAre("tick"));
}

engine::Routine Slow(double seconds) {
  co_await engine::Seconds(seconds);
  Note("slow done at " + std::to_string(engine::Time::frameCount));
}
engine::Routine WaitsFor(RoutineHandle other) {
  co_await engine::WaitFor(other);
  Note("waiter on at " + std::to_string(engine::Time::frameCount));
}

TEST_F(RoutineTest, WaitingOnAnotherRoutineResumesInTheFrameItEnds) {
  // 0.1 s is six frames of 1/60 s. The waiter resumes in that same sixth frame, not one later.
  RoutineHandle slow = host_->StartRoutine(Slow(0.1));
  RoutineHandle waiter = host_->StartRoutine(WaitsFor(slow));
  FramesUntil([&] { return !Running(waiter); });
  EXPECT_THAT(coretest::Events(), ElementsAre("slow done at 6", "waiter on at 6"));
}

TEST_F(RoutineTest, WaitingOnAStoppedRoutineGoesOnAtTheNextFrame) {
  RoutineHandle slow = host_->StartRoutine(Slow(10));
  RoutineHandle waiter = host_->StartRoutine(WaitsFor(slow));
  // The waiter must not be stranded or sit out the ten seconds: the wait counts as over once the
  // other routine is stopped, and "slow done" is never noted.
  host_->StopRoutine(slow);
  Frame();
  EXPECT_FALSE(Running(waiter));
  EXPECT_THAT(coretest::Events(), ElementsAre("waiter on at 1"));
}

engine::Routine Child() {
  Note("child starts");
  co_await engine::Seconds(0.05);
  Note("child ends");
}
// The child is awaited directly, without a handle of its own. It begins within the parent's
// StartRoutine call, and the parent goes on only after the child's last step.
engine::Routine Parent() {
  Note("parent starts");
  co_await Child();
  Note("parent goes on");
}

TEST_F(RoutineTest, AwaitingAChildRoutineWaitsUntilItFinishes) {
  RoutineHandle h = host_->StartRoutine(Parent());
  EXPECT_THAT(coretest::Events(), ElementsAre("parent starts", "child starts"));
  FramesUntil([&] { return !Running(h); });
  EXPECT_THAT(coretest::Events(), ElementsAre("parent starts", "child starts", "child ends", "parent goes on"));
}

TEST_F(RoutineTest, StoppingAStoppedOrFinishedHandleIsHarmless) {
  RoutineHandle h = host_->StartRoutine(Forever("tick"));
  // StopRoutine clears the handle it is given, so a copy is needed to show that a stale handle to
  // a stopped routine is accepted too.
  RoutineHandle copy = h;
  host_->StopRoutine(h);
  EXPECT_FALSE(h);  // the handle is cleared
  host_->StopRoutine(h);
  host_->StopRoutine(copy);
  EXPECT_FALSE(Running(copy));

  RoutineHandle finished = host_->StartRoutine(TwoSteps());
  Frame();
  // This handle still refers to a routine that ran to its end in the frame before; the one below
  // it never referred to any.
  host_->StopRoutine(finished);
  RoutineHandle empty;
  host_->StopRoutine(empty);
  Frame();
  EXPECT_THAT(coretest::Events(), ElementsAre("first", "second"));
}

/// A routine that stops itself partway: it still runs to its next suspension, never beyond.
class SelfStopper : public engine::Component {
 public:
  RoutineHandle handle;
  void Begin() { handle = StartRoutine(Body()); }

 private:
  engine::Routine Body() {
    // This wait comes first for a reason: it lets StartRoutine return and Begin store the handle
    // before the body uses it. Without it the stop below would get an empty handle.
    co_await engine::NextFrame();
    Note("before stop");
    // A coroutine cannot be destroyed while it is executing, so the stop takes effect at the next
    // co_await and the note after this line is still made.
    StopRoutine(handle);
    Note("rest of this step");
    co_await engine::NextFrame();
    Note("never");
  }
};

TEST_F(RoutineTest, ARoutineCanStopItself) {
  auto* stopper = node_->AddComponent<SelfStopper>();
  stopper->Begin();
  // Copied before the frames run, because stopping clears the member and would leave nothing to
  // ask about.
  RoutineHandle h = stopper->handle;
  Frame(3);
  EXPECT_THAT(coretest::Events(), ElementsAre("before stop", "rest of this step"));
  EXPECT_FALSE(Running(h));
  EXPECT_EQ(engine::Engine::Get().Routines().RunningCount(), 0u);
}

// The flag is read through the pointer in later frames, so the variable must outlive the wait.
engine::Routine UntilFlag(const bool* flag) {
  co_await engine::Until([flag] { return *flag; });
  Note("flag seen at " + std::to_string(engine::Time::frameCount));
}

TEST_F(RoutineTest, UntilResumesOnTheFirstFrameTheConditionHolds) {
  bool flag = false;
  host_->StartRoutine(UntilFlag(&flag));
  // The condition fails in frames 1 to 3 and is set before frame 4, which is where the routine
  // resumes. The fifth frame shows that it does so only once.
  Frame(3);
  flag = true;
  Frame(2);
  EXPECT_THAT(coretest::Events(), ElementsAre("flag seen at 4"));
}

}  // namespace
