// Awake, OnEnable, Start and OnDisable around copies, activation and construction.
#include <gmock/gmock.h>

#include "CoreTestSupport.h"

namespace {

using coretest::Note;
using coretest::Recorder;
using testing::ElementsAre;
using testing::IsEmpty;

class LifecycleTest : public coretest::CoreTest {};

/// Notes in Awake whether its sibling, added after it in the same copy, already exists.
class LooksForSibling : public engine::Component {
 protected:
  // The answer depends on when Awake runs: the Recorder is added after this component, so it can
  // be found only if Awake is held back until the whole copy is built.
  void Awake() override { Note(GetNode().GetComponent<Recorder>() ? "sibling there" : "sibling missing"); }
};

TEST_F(LifecycleTest, InstantiateAwakensTheWholeCopyBeforeItReturnsAndStartWaitsForTheFrame) {
  LoadScene("Empty", [] {});
  // The template pairs a name with a function that builds the nodes under the given parent and
  // returns the root of the copy.
  engine::Template seed{"Seed", [](engine::Node* parent) {
                          engine::Node* root = engine::Node::Create("Seed", parent);
                          root->AddComponent<LooksForSibling>();
                          root->AddComponent<Recorder>("Seed");
                          engine::Node::Create("Shell", root)->AddComponent<Recorder>("Shell");
                          return root;
                        }};
  engine::Node* copy = engine::Instantiate(seed, nullptr, {1, 2, 0}, 90);
  ASSERT_NE(copy, nullptr);
  // Awake and OnEnable run as a pair for one component before the next one has its turn, the
  // root's components ahead of the child's. No Start appears, since no frame has run yet.
  EXPECT_THAT(coretest::Events(),
              ElementsAre("sibling there", "Seed.Awake", "Seed.OnEnable", "Shell.Awake", "Shell.OnEnable"));
  EXPECT_FLOAT_EQ(copy->GetPosition().x, 1);
  EXPECT_FLOAT_EQ(copy->GetRotation(), 90);
  coretest::Events().clear();
  Frame();
  EXPECT_THAT(coretest::Events(), ElementsAre("Seed.Start", "Shell.Start", "Seed.Update", "Shell.Update",
                                              "Seed.LateUpdate", "Shell.LateUpdate"));
}

// Here no scene or template builder is running, so there is nothing to wait for and AddComponent
// itself runs Awake and OnEnable.
TEST_F(LifecycleTest, OutsideConstructionAddComponentAwakensAtOnce) {
  LoadScene("Empty", [] {});
  engine::Node* node = engine::Node::Create("Loose");
  node->AddComponent<Recorder>("Loose");
  EXPECT_THAT(coretest::Events(), ElementsAre("Loose.Awake", "Loose.OnEnable"));
}

TEST_F(LifecycleTest, HidingAndShowingAParentDisablesAndEnablesItsChildren) {
  engine::Node* parent = nullptr;
  LoadScene("Tree", [&] {
    parent = engine::Node::Create("Parent");
    engine::Node::Create("Child", parent)->AddComponent<Recorder>("Child");
  });
  Frame();
  coretest::Events().clear();

  // Only the parent's own flag changes; the child is disabled because being active depends on its
  // ancestors too.
  parent->SetActive(false);
  EXPECT_THAT(coretest::Events(), ElementsAre("Child.OnDisable"));
  Frame();  // no Update while hidden
  // The list was not cleared, so the same single entry shows that the frame added nothing.
  EXPECT_THAT(coretest::Events(), ElementsAre("Child.OnDisable"));
  parent->SetActive(false);  // already hidden: nothing more
  parent->SetActive(true);
  // Showing the node again brings OnEnable alone; Awake is not repeated.
  EXPECT_THAT(coretest::Events(), ElementsAre("Child.OnDisable", "Child.OnEnable"));
}

// Parent and child are both hidden by their own flags, and the component may wake only once both
// are on. The test turns them on one at a time to show that the first is not enough.
TEST_F(LifecycleTest, AwakeWaitsUntilTheNodeIsFirstActive) {
  engine::Node* parent = nullptr;
  engine::Node* child = nullptr;
  LoadScene("Hidden", [&] {
    parent = engine::Node::Create("Parent");
    parent->SetActive(false);
    child = engine::Node::Create("Child", parent);
    child->SetActive(false);
    child->AddComponent<Recorder>("Child");
  });
  // Several frames pass to show that a component on a hidden node is not awakened, started or
  // updated by the frame either.
  Frame(3);
  EXPECT_THAT(coretest::Events(), IsEmpty());

  parent->SetActive(true);  // the child itself is still hidden
  EXPECT_THAT(coretest::Events(), IsEmpty());
  child->SetActive(true);
  EXPECT_THAT(coretest::Events(), ElementsAre("Child.Awake", "Child.OnEnable"));
  // Start was still owed after the late Awake; the next frame pays it before the first Update.
  Frame();
  EXPECT_THAT(coretest::Events(), ElementsAre("Child.Awake", "Child.OnEnable", "Child.Start", "Child.Update",
                                              "Child.LateUpdate"));
}

TEST_F(LifecycleTest, DisablingAComponentStopsItsUpdatesButNotItsSiblings) {
  // Kept so that one of two components on the same node can be disabled; the node itself stays
  // active, which leaves B running.
  Recorder* a = nullptr;
  LoadScene("Pair", [&] {
    engine::Node* node = engine::Node::Create("Pair");
    a = node->AddComponent<Recorder>("A");
    node->AddComponent<Recorder>("B");
  });
  Frame();
  coretest::Events().clear();
  a->SetEnabled(false);
  Frame();
  EXPECT_THAT(coretest::Events(), ElementsAre("A.OnDisable", "B.Update", "B.LateUpdate"));
}

}  // namespace
