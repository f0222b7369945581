// Refs across destruction, and what a scene load keeps.
#include "CoreTestSupport.h"

#include "engine/core/Log.h"

namespace {

using coretest::Recorder;

class SceneAndRefTest : public coretest::CoreTest {};

TEST_F(SceneAndRefTest, ARefAnswersUntilTheEndOfTheFrameItsObjectWasDestroyedIn) {
  engine::Node* node = nullptr;
  Recorder* component = nullptr;
  engine::Node* other = nullptr;
  LoadScene("Refs", [&] {
    node = engine::Node::Create("Doomed");
    component = node->AddComponent<Recorder>("Doomed");
    other = engine::Node::Create("Other");
    other->AddComponent<Recorder>("Other");
  });
  engine::Ref<engine::Node> nodeRef = node;
  engine::Ref<Recorder> componentRef = component;
  // This component sits on a node that survives, so the test covers destroying a component alone
  // as well as one that goes with its node.
  engine::Ref<Recorder> looseComponent = other->GetComponent<Recorder>();

  engine::Destroy(node);
  engine::Destroy(looseComponent.Get());
  // Destruction is only pending here, so the refs still answer the same objects and the raw
  // pointers may be compared.
  EXPECT_EQ(nodeRef.Get(), node);
  EXPECT_TRUE(nodeRef->IsDestroyPending());
  EXPECT_EQ(componentRef.Get(), component);
  EXPECT_TRUE(looseComponent);
  EXPECT_EQ(other->GetComponent<Recorder>(), nullptr);  // lookups skip what is about to go

  // The objects are freed in this frame. From here on only the refs may be asked, since node and
  // component now dangle.
  Frame();
  EXPECT_FALSE(nodeRef);
  EXPECT_TRUE(nodeRef == nullptr);
  EXPECT_FALSE(componentRef);
  EXPECT_FALSE(looseComponent);
  EXPECT_EQ(engine::Engine::Get().Find("Doomed"), nullptr);
  EXPECT_NE(engine::Engine::Get().Find("Other"), nullptr);  // only its component went

  // A new object reusing the slot is not mistaken for the old one.
  engine::Ref<engine::Node> fresh = engine::Node::Create("Fresh");
  EXPECT_TRUE(fresh);
  EXPECT_FALSE(nodeRef);
}

TEST_F(SceneAndRefTest, ASceneLoadKeepsMarkedNodesAndDestroysTheRest) {
  // Scenes are loaded by name, so the target has to be registered before it is asked for.
  engine::Engine::Get().Scenes().Register("Next", [](engine::Scene&) { engine::Node::Create("NextRoot"); });
  engine::Ref<engine::Node> kept, kidOfKept, dropped;
  LoadScene("First", [&] {
    engine::Node* keep = engine::Node::Create("Music");
    keep->AddComponent<Recorder>("Music");
    kidOfKept = engine::Node::Create("Track", keep);
    // Only the parent is marked. Its child, made before the mark, is kept along with it.
    keep->KeepAcrossSceneLoads();
    kept = keep;
    engine::Node* drop = engine::Node::Create("Level");
    drop->AddComponent<Recorder>("Level");
    dropped = drop;
  });
  Frame();
  coretest::Events().clear();

  engine::SceneManager::LoadScene("Next");
  EXPECT_EQ(engine::Engine::Get().GetScene().GetName(), "First");  // the load waits for the frame's end
  Frame();
  // The switch happens within this one frame: the new scene is built and the unmarked node is
  // already gone when Frame returns.
  EXPECT_EQ(engine::Engine::Get().GetScene().GetName(), "Next");
  EXPECT_TRUE(kept);
  EXPECT_TRUE(kidOfKept);
  EXPECT_FALSE(dropped);
  EXPECT_EQ(engine::Engine::Get().Find("Music"), kept.Get());
  EXPECT_NE(engine::Engine::Get().Find("NextRoot"), nullptr);
  auto& events = coretest::Events();
  EXPECT_NE(std::find(events.begin(), events.end(), "Level.OnDestroy"), events.end());
  EXPECT_EQ(std::find(events.begin(), events.end(), "Music.OnDestroy"), events.end());
  coretest::Events().clear();
  Frame();
  // The kept component simply goes on: there is no second Awake, OnEnable or Start after the load.
  EXPECT_EQ(coretest::Events(), (std::vector<std::string>{"Music.Update", "Music.LateUpdate"}));
}

TEST_F(SceneAndRefTest, TheChildOfAKeptNodeBelongsToTheKeptSetAfterASceneLoad) {
  engine::Engine::Get().Scenes().Register("Next", [](engine::Scene&) {});
  engine::Node* keep = nullptr;
  engine::Node* child = nullptr;
  LoadScene("First", [&] {
    keep = engine::Node::Create("Music");
    child = engine::Node::Create("Track", keep);
    keep->KeepAcrossSceneLoads();
  });
  // Marking moves the node and the child it already has into the kept scene at once, before any
  // load takes place.
  EXPECT_EQ(child->GetScene(), &engine::Engine::Get().KeptScene());
  engine::SceneManager::LoadScene("Next");
  Frame();
  EXPECT_EQ(child->GetScene(), &engine::Engine::Get().KeptScene());
  // Detaching must not put the child into the current scene, where the next load would destroy it;
  // it becomes a root of the kept scene and can still be found by name.
  child->SetParent(nullptr);  // a root of its own now, in the scene it belongs to
  EXPECT_EQ(child->GetParent(), nullptr);
  EXPECT_EQ(child->GetScene(), &engine::Engine::Get().KeptScene());
  EXPECT_EQ(engine::Engine::Get().Find("Track"), child);
}

TEST_F(SceneAndRefTest, LoadingAnUnknownSceneLogsAndStays) {
  LoadScene("Here", [] { engine::Node::Create("Stay"); });
  engine::LogCapture log;
  engine::SceneManager::LoadScene("Nowhere");
  // The request is carried out at the end of the frame, so the error for the unknown name can be
  // expected only after one has run.
  Frame();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Nowhere"));
  EXPECT_EQ(engine::Engine::Get().GetScene().GetName(), "Here");
  EXPECT_NE(engine::Engine::Get().Find("Stay"), nullptr);
  // The immediate load reports the unknown name through its result and, like the deferred one,
  // leaves the current scene in place.
  EXPECT_FALSE(engine::Engine::Get().LoadSceneNow("Nowhere"));
  EXPECT_EQ(engine::Engine::Get().GetScene().GetName(), "Here");
}

}  // namespace
