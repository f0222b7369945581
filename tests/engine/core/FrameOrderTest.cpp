// The order of one frame: physics hooks, Start/Update, routines, animation, LateUpdate, render,
// end-of-frame routines, destruction.
#include "CoreTestSupport.h"

#include <gmock/gmock.h>

namespace {

using coretest::Note;
using testing::ElementsAre;

// Notes each engine hook in the shared event list, so that system steps and component callbacks
// can be compared in one sequence.
class RecordingSystem : public engine::EngineSystem {
 public:
  void FixedStep(float) override { Note("FixedStep"); }
  void AfterFixedSteps() override { Note("AfterFixedSteps"); }
  void Animate(float) override { Note("Animate"); }
  void Render() override { Note("Render"); }
};

// Drives the scenario from inside the frame: it starts one routine for each kind of wait and
// destroys the victim during the second frame's Update.
class FrameDriver : public coretest::Recorder {
 public:
  FrameDriver() : Recorder("Driver") {}
  engine::Ref<engine::Node> victim;

 protected:
  // Both routines run at once to their first wait. The end-of-frame one therefore resumes in this
  // same frame, while the other has its first note in the frame after, which is why "routine" is
  // missing from the first expected list.
  void Start() override {
    Recorder::Start();
    StartRoutine(EveryFrame());
    StartRoutine(EveryEndOfFrame());
  }
  void Update() override {
    Recorder::Update();
    // Destroy only marks the node. The victim, whose turn comes after the driver's, still gets
    // Update and LateUpdate in this frame and is torn down after the end-of-frame routines.
    if (engine::Time::frameCount == 2) engine::Destroy(victim.Get());
  }

 private:
  engine::Routine EveryFrame() {
    for (;;) {
      co_await engine::NextFrame();
      Note("routine");
    }
  }
  engine::Routine EveryEndOfFrame() {
    for (;;) {
      co_await engine::EndOfFrame();
      Note("endOfFrame");
    }
  }
};

class FrameOrderTest : public coretest::CoreTest {};

TEST_F(FrameOrderTest, StepsRunInTheirOrder) {
  engine::Engine::Get().AddSystem(std::make_unique<RecordingSystem>());
  LoadScene("Order", [] {
    // The driver is made before the victim, and callbacks follow creation order, so its entries
    // come first in each step.
    auto* driver = engine::Node::Create("Driver")->AddComponent<FrameDriver>();
    engine::Node* victim = engine::Node::Create("Victim");
    victim->AddComponent<coretest::Recorder>("Victim");
    driver->victim = victim;
  });
  coretest::Events().clear();  // Awake/OnEnable of the build are checked elsewhere

  Frame();  // 1/60 s: no fixed physics step is due yet
  // AfterFixedSteps is noted even though 1/60 s, about 0.0167, is short of the 0.02 s step: the
  // hook runs once a frame, not once a step.
  EXPECT_THAT(coretest::Events(),
              ElementsAre("AfterFixedSteps", "Driver.Start", "Victim.Start", "Driver.Update", "Victim.Update",
                          "Animate", "Driver.LateUpdate", "Victim.LateUpdate", "Render", "endOfFrame"));
  coretest::Events().clear();

  Frame();  // 2/60 s: one 1/50 s step; the victim is destroyed at the very end
  EXPECT_THAT(coretest::Events(),
              ElementsAre("FixedStep", "AfterFixedSteps", "Driver.Update", "Victim.Update", "routine", "Animate",
                          "Driver.LateUpdate", "Victim.LateUpdate", "Render", "endOfFrame", "Victim.OnDisable",
                          "Victim.OnDestroy"));
  coretest::Events().clear();

  // The second frame left 0.0333 - 0.02 = 0.0133 s over; with this frame's 0.0167 that makes 0.03,
  // enough for one more step. The victim no longer appears.
  Frame();
  EXPECT_THAT(coretest::Events(), ElementsAre("FixedStep", "AfterFixedSteps", "Driver.Update", "routine", "Animate",
                                              "Driver.LateUpdate", "Render", "endOfFrame"));
}

TEST_F(FrameOrderTest, FixedStepsFollowScaledTime) {
  auto* system = new RecordingSystem();
  engine::Engine::Get().AddSystem(std::unique_ptr<engine::EngineSystem>(system));
  LoadScene("Empty", [] {});
  auto steps = [] { return std::count(coretest::Events().begin(), coretest::Events().end(), "FixedStep"); };
  Frame(60);  // one second: fifty steps of 1/50 s
  EXPECT_EQ(steps(), 50);
  coretest::Events().clear();
  // At half scale a frame adds 1/120 s of game time, so 60 frames give 0.5 s, and 0.5 / 0.02 = 25
  // steps.
  engine::Time::timeScale = 0.5f;
  Frame(60);  // half a second of game time
  EXPECT_EQ(steps(), 25);
}

/// Adds a Recorder to its node during its first Update.
class Spawner : public engine::Component {
 protected:
  // The flag limits this to one spawn; without it every frame would add another Recorder.
  void Update() override {
    if (spawned_) return;
    spawned_ = true;
    Note("Spawner.Update");
    GetNode().AddComponent<coretest::Recorder>("Late");
  }

 private:
  bool spawned_ = false;
};

TEST_F(FrameOrderTest, AComponentAddedDuringUpdateStartsBeforeItsFirstUpdateOnTheNextFrame) {
  LoadScene("Spawn", [] { engine::Node::Create("Spawner")->AddComponent<Spawner>(); });
  Frame();
  // Awake and OnEnable come from within AddComponent, but the new component gets neither Start nor
  // LateUpdate in the frame that made it.
  EXPECT_THAT(coretest::Events(), ElementsAre("Spawner.Update", "Late.Awake", "Late.OnEnable"));
  coretest::Events().clear();
  Frame();
  EXPECT_THAT(coretest::Events(), ElementsAre("Late.Start", "Late.Update", "Late.LateUpdate"));
}

}  // namespace
