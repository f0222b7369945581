// The frame visits only enabled components on active nodes; what one component does to others
// during its Update or LateUpdate takes effect in the same pass exactly as a walk over every
// component in creation order would have it.
#include <gmock/gmock.h>

#include <functional>

#include "CoreTestSupport.h"

namespace {

using coretest::Note;
using coretest::Recorder;
using testing::ElementsAre;

/// A recorder that also runs an action in its Update (or LateUpdate) of one frame.
class Meddler : public Recorder {
 public:
  explicit Meddler(std::string name) : Recorder(std::move(name)) {}
  int64_t onFrame = 0;
  std::function<void()> inUpdate;
  std::function<void()> inLateUpdate;

 protected:
  void Update() override {
    Recorder::Update();
    if (engine::Time::frameCount == onFrame && inUpdate) inUpdate();
  }
  void LateUpdate() override {
    Recorder::LateUpdate();
    if (engine::Time::frameCount == onFrame && inLateUpdate) inLateUpdate();
  }
};

/// Has neither Update nor LateUpdate: the frame learns so and passes it by from then on.
class Quiet : public engine::Component {
 protected:
  void Start() override { Note("Quiet.Start"); }
};

struct Cast {
  Recorder* early = nullptr;
  Meddler* meddler = nullptr;
  Recorder* late = nullptr;
};

class FrameRegistryTest : public coretest::CoreTest {
 protected:
  /// Three components made in the order early, meddler, late, on nodes of their own, started.
  Cast BuildAndStart() {
    Cast cast;
    LoadScene("Registry", [&cast] {
      cast.early = engine::Node::Create("Early")->AddComponent<Recorder>("Early");
      engine::Node::Create("Quiet")->AddComponent<Quiet>();
      cast.meddler = engine::Node::Create("Meddler")->AddComponent<Meddler>("Meddler");
      cast.late = engine::Node::Create("Late")->AddComponent<Recorder>("Late");
    });
    Frame();
    cast.meddler->onFrame = engine::Time::frameCount + 1;
    coretest::Events().clear();
    return cast;
  }
};

TEST_F(FrameRegistryTest, ComponentsEnabledMidPassRunWhenTheyComeLaterInCreationOrder) {
  Cast cast = BuildAndStart();
  cast.early->SetEnabled(false);
  cast.late->SetEnabled(false);
  coretest::Events().clear();
  cast.meddler->inUpdate = [&cast] {
    cast.early->SetEnabled(true);
    cast.late->SetEnabled(true);
  };
  Frame();
  EXPECT_THAT(coretest::Events(),
              ElementsAre("Meddler.Update", "Early.OnEnable", "Late.OnEnable", "Late.Update", "Early.LateUpdate",
                          "Meddler.LateUpdate", "Late.LateUpdate"));
  coretest::Events().clear();
  Frame();
  EXPECT_THAT(coretest::Events(), ElementsAre("Early.Update", "Meddler.Update", "Late.Update", "Early.LateUpdate",
                                              "Meddler.LateUpdate", "Late.LateUpdate"));
}

TEST_F(FrameRegistryTest, HidingDisablingAndDestroyingMidPass) {
  Cast cast = BuildAndStart();
  cast.meddler->inUpdate = [&cast] {
    cast.late->GetNode().SetActive(false);  // hidden: no Update, no LateUpdate
    engine::Destroy(&cast.early->GetNode());  // destroyed at the end of the frame: still runs
  };
  cast.meddler->inLateUpdate = [&cast] { cast.meddler->SetEnabled(false); };
  Frame();
  EXPECT_THAT(coretest::Events(),
              ElementsAre("Early.Update", "Meddler.Update", "Late.OnDisable", "Early.LateUpdate", "Meddler.LateUpdate",
                          "Meddler.OnDisable", "Early.OnDisable", "Early.OnDestroy"));
  coretest::Events().clear();
  cast.late->GetNode().SetActive(true);
  Frame();
  EXPECT_THAT(coretest::Events(), ElementsAre("Late.OnEnable", "Late.Update", "Late.LateUpdate"));
}

TEST_F(FrameRegistryTest, ComponentsAddedMidPassStartNextFrameBeforeTheUpdates) {
  Cast cast = BuildAndStart();
  engine::Node* hidden = engine::Node::Create("Hidden");
  hidden->SetActive(false);
  hidden->AddComponent<Recorder>("Hidden");
  coretest::Events().clear();
  cast.meddler->inUpdate = [&cast, hidden] {
    cast.meddler->GetNode().AddComponent<Recorder>("Added");
    hidden->SetActive(true);  // made before this frame, awakened now: it starts next frame
  };
  Frame();
  EXPECT_THAT(coretest::Events(),
              ElementsAre("Early.Update", "Meddler.Update", "Added.Awake", "Added.OnEnable", "Hidden.Awake",
                          "Hidden.OnEnable", "Late.Update", "Early.LateUpdate", "Meddler.LateUpdate", "Late.LateUpdate"));
  coretest::Events().clear();
  Frame();
  EXPECT_THAT(coretest::Events(),
              ElementsAre("Hidden.Start", "Added.Start", "Early.Update", "Meddler.Update", "Late.Update",
                          "Hidden.Update", "Added.Update", "Early.LateUpdate", "Meddler.LateUpdate", "Late.LateUpdate",
                          "Hidden.LateUpdate", "Added.LateUpdate"));
}

TEST_F(FrameRegistryTest, AComponentShownDuringTheStartPassStartsInItWhenItComesLater) {
  engine::Node* later = nullptr;
  LoadScene("Registry", [&later] {
    engine::Node::Create("Shower")->AddComponent<Meddler>("Shower");
    later = engine::Node::Create("Later");
    later->AddComponent<Recorder>("Later");
    later->SetActive(false);
  });
  Frame();
  coretest::Events().clear();
  // Disabled and enabled again before it started: it starts in the pass that shows it.
  later->SetActive(true);
  coretest::Events().clear();
  Frame();
  EXPECT_THAT(coretest::Events(), ElementsAre("Later.Start", "Shower.Update", "Later.Update", "Shower.LateUpdate",
                                              "Later.LateUpdate"));
}

}  // namespace
