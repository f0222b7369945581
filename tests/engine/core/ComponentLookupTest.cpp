// Lookups by component type: base classes, mix-ins beside Component and unrelated classes, asked
// in any order, give what a dynamic_cast gives, from the first question on.
#include "CoreTestSupport.h"

namespace {

class LookupBase : public engine::Component {};
class LookupMiddle : public LookupBase {};
class LookupLeaf : public LookupMiddle {};
class LookupOther : public engine::Component {};

/// A mix-in that is not a Component, put second so that it sits at an offset in the object.
class LookupMixin {
 public:
  virtual ~LookupMixin() = default;
  int mixinValue = 7;
};
class LookupWithMixin : public LookupBase, public LookupMixin {};

class ComponentLookupTest : public coretest::CoreTest {};

TEST_F(ComponentLookupTest, EachClassAnswersForItsBasesAndMixinsOnly) {
  LoadScene("Lookup", [] {});
  engine::Node* leafNode = engine::Node::Create("Leaf");
  LookupLeaf* leaf = leafNode->AddComponent<LookupLeaf>();
  engine::Node* mixNode = engine::Node::Create("Mix");
  LookupWithMixin* mixed = mixNode->AddComponent<LookupWithMixin>();

  // Asked twice: once answered by the cast, then from the table.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(leafNode->GetComponent<LookupLeaf>(), leaf);
    EXPECT_EQ(leafNode->GetComponent<LookupMiddle>(), leaf);
    EXPECT_EQ(leafNode->GetComponent<LookupBase>(), leaf);
    EXPECT_EQ(leafNode->GetComponent<engine::Component>(), leaf);
    EXPECT_EQ(leafNode->GetComponent<LookupOther>(), nullptr);
    EXPECT_EQ(leafNode->GetComponent<LookupWithMixin>(), nullptr);

    EXPECT_EQ(mixNode->GetComponent<LookupBase>(), mixed);
    EXPECT_EQ(mixNode->GetComponent<LookupMiddle>(), nullptr);
    LookupMixin* mixin = engine::ComponentType::Cast<LookupMixin>(mixNode->GetComponent<LookupBase>());
    ASSERT_EQ(mixin, static_cast<LookupMixin*>(mixed));
    EXPECT_EQ(mixin->mixinValue, 7);
    EXPECT_EQ(engine::ComponentType::Cast<LookupMixin>(leaf), nullptr);
  }
}

TEST_F(ComponentLookupTest, LookupsSkipComponentsOnTheirWayOut) {
  LoadScene("Lookup", [] {});
  engine::Node* root = engine::Node::Create("Root");
  auto* first = root->AddComponent<LookupMiddle>();
  auto* second = root->AddComponent<LookupLeaf>();
  engine::Node* child = engine::Node::Create("Child", root);
  auto* inChild = child->AddComponent<LookupLeaf>();

  std::vector<LookupBase*> all;
  root->GetComponentsInChildren(all);
  EXPECT_EQ(all, (std::vector<LookupBase*>{first, second, inChild}));

  engine::Destroy(first);
  EXPECT_EQ(root->GetComponent<LookupBase>(), second);
  EXPECT_EQ(engine::Engine::Get().FindComponent<LookupLeaf>(), second);
  child->SetActive(false);
  std::vector<LookupLeaf*> active;
  root->GetComponentsInChildren(active);
  EXPECT_EQ(active, (std::vector<LookupLeaf*>{second}));
  EXPECT_EQ(root->GetComponentInChildren<LookupLeaf>(true), second);
}

TEST_F(ComponentLookupTest, ActiveListsFollowTheSceneAsItChangesShape) {
  LoadScene("Lookup", [] {});
  engine::Node* a = engine::Node::Create("A");
  engine::Node* b = engine::Node::Create("B");
  auto* onA = a->AddComponent<LookupLeaf>();
  auto* onB = b->AddComponent<LookupMiddle>();
  engine::Node* child = engine::Node::Create("Child", a);
  auto* onChild = child->AddComponent<LookupLeaf>();
  engine::Engine& engine = engine::Engine::Get();
  using List = std::vector<LookupBase*>;
  EXPECT_EQ(engine.ActiveComponents<LookupBase>(), (List{onA, onChild, onB}));

  child->SetParent(b);
  EXPECT_EQ(engine.ActiveComponents<LookupBase>(), (List{onA, onB, onChild}));
  b->SetSiblingIndex(0);  // a root: roots keep their order
  child->SetActive(false);
  EXPECT_EQ(engine.ActiveComponents<LookupBase>(), (List{onA, onB}));
  child->SetActive(true);
  auto* second = a->AddComponent<LookupMiddle>();
  EXPECT_EQ(engine.ActiveComponents<LookupBase>(), (List{onA, second, onB, onChild}));
  EXPECT_EQ(engine.ActiveComponents<LookupLeaf>(), (std::vector<LookupLeaf*>{onA, onChild}));

  engine::Destroy(a);
  EXPECT_EQ(engine.ActiveComponents<LookupBase>().size(), 4u);  // still there until the frame ends
  Frame();
  EXPECT_EQ(engine.ActiveComponents<LookupBase>(), (List{onB, onChild}));
  child->KeepAcrossSceneLoads();
  LoadScene("Next", [] {});
  EXPECT_EQ(engine.ActiveComponents<LookupBase>(), (List{onChild}));
}

TEST_F(ComponentLookupTest, ActiveListsFollowChangesDeepInSubtreesAndAfterLongUnaskedStretches) {
  LoadScene("Lookup", [] {});
  engine::Engine& engine = engine::Engine::Get();
  engine::Node* a = engine::Node::Create("A");
  engine::Node* b = engine::Node::Create("B");
  auto* onA = a->AddComponent<LookupLeaf>();
  using Leaves = std::vector<LookupLeaf*>;
  using Others = std::vector<LookupOther*>;
  EXPECT_EQ(engine.ActiveComponents<LookupLeaf>(), (Leaves{onA}));
  EXPECT_EQ(engine.ActiveComponents<LookupOther>(), (Others{}));

  // A hidden branch that holds a leaf two levels down, under a node with none of its own.
  engine::Node* branch = engine::Node::Create("Branch", b);
  branch->SetActive(false);
  engine::Node* twig = engine::Node::Create("Twig", branch);
  auto* other = twig->AddComponent<LookupOther>();
  auto* deep = engine::Node::Create("Leaf", twig)->AddComponent<LookupLeaf>();
  EXPECT_EQ(engine.ActiveComponents<LookupLeaf>(), (Leaves{onA}));
  branch->SetActive(true);
  EXPECT_EQ(engine.ActiveComponents<LookupLeaf>(), (Leaves{onA, deep}));
  EXPECT_EQ(engine.ActiveComponents<LookupOther>(), (Others{other}));

  // A sibling made after the branch comes after it, until the branch is moved behind it;
  // nodes without either class change nothing.
  auto* sibling = engine::Node::Create("Sibling", b)->AddComponent<LookupLeaf>();
  engine::Node::Create("Plain", a);
  EXPECT_EQ(engine.ActiveComponents<LookupLeaf>(), (Leaves{onA, deep, sibling}));
  branch->SetSiblingIndex(1);
  EXPECT_EQ(engine.ActiveComponents<LookupLeaf>(), (Leaves{onA, sibling, deep}));
  branch->SetParent(a);
  EXPECT_EQ(engine.ActiveComponents<LookupLeaf>(), (Leaves{onA, deep, sibling}));
  EXPECT_EQ(engine.ActiveComponents<LookupOther>(), (Others{other}));

  // Many changes while nobody asks, the last of them touching both classes.
  for (int i = 0; i < 200; ++i) engine::Node::Create("Plain" + std::to_string(i), b);
  auto* late = b->AddComponent<LookupLeaf>();
  engine::Destroy(twig);
  Frame();
  EXPECT_EQ(engine.ActiveComponents<LookupLeaf>(), (Leaves{onA, late, sibling}));
  EXPECT_EQ(engine.ActiveComponents<LookupOther>(), (Others{}));

  // A branch larger than the whole scene was when last asked, its leaf at the far end.
  engine::Node* big = engine::Node::Create("Big");
  big->SetActive(false);
  for (int i = 0; i < 50; ++i) engine::Node::Create("Part" + std::to_string(i), big)->AddComponent<LookupOther>();
  auto* far = engine::Node::Create("Far", big)->AddComponent<LookupLeaf>();
  EXPECT_EQ(engine.ActiveComponents<LookupLeaf>(), (Leaves{onA, late, sibling}));
  big->SetActive(true);
  EXPECT_EQ(engine.ActiveComponents<LookupLeaf>(), (Leaves{onA, late, sibling, far}));
  EXPECT_EQ(engine.ActiveComponents<LookupOther>().size(), 50u);
}

}  // namespace
