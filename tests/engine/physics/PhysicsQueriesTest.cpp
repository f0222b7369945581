/*
 * Checks point and circle queries against a box and a circle whose world extents are worked out by
 * hand. The fixture builds both as colliders without rigid bodies, and the tests mostly query
 * without running a frame, so the answers have to reflect the nodes as they stand and not as of
 * the last step. Probes sit just inside and just outside an edge, so a wrong scale or offset
 * changes the result.
 */
#include <gmock/gmock.h>

#include "PhysicsTestScene.h"

namespace physics_test {
namespace {

// A box of size 1 offset by (0.5, 0) on a node at (3, 0) scaled 2: it covers x 3..5, y -1..1.
// A circle of radius 0.5 on a node at (-3, 0) scaled (1, 3): radius 1.5 (the larger scale).
class PhysicsQueryTest : public PhysicsTest {
 protected:
  void SetUp() override {
    // Has to come first: it resets the engine and installs the physics system that the scene
    // needs.
    PhysicsTest::SetUp();
    LoadScene([&] {
      Node* boxNode = Node::Create("Box");
      boxNode->SetPosition({3, 0, 0});
      boxNode->SetLocalScale(2);
      box = boxNode->AddComponent<BoxCollider2D>(Vec2{1, 1});
      box->SetOffset({0.5f, 0});
      Node* circleNode = Node::Create("Circle");
      circleNode->SetPosition({-3, 0, 0});
      circleNode->SetLocalScale({1, 3, 1});
      circle = circleNode->AddComponent<CircleCollider2D>(0.5f);
      // One trigger and one solid collider, so the queries are shown to find both kinds.
      circle->SetTrigger(true);
    });
  }
  BoxCollider2D* box = nullptr;
  CircleCollider2D* circle = nullptr;
};

TEST_F(PhysicsQueryTest, OverlapPointFindsTheShapesAsScaledAndOffset) {
  struct Case {
    Vec2 point;
    bool inBox, inCircle;
  };
  // (-1.6, 0) is 1.4 from the circle's centre and counts as inside, although the node's x scale is
  // 1: the larger scale, 3, sets the radius all round.
  const Case cases[] = {{{3.1f, 0}, true, false},   {{2.9f, 0}, false, false}, {{4.9f, 0.9f}, true, false},
                        {{4.9f, 1.1f}, false, false}, {{-3, 1.4f}, false, true}, {{-1.6f, 0}, false, true},
                        {{-3, 1.6f}, false, false}};
  for (Case c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
    std::vector<Collider2D*> expected;
    if (c.inBox) expected.push_back(box);
    if (c.inCircle) expected.push_back(circle);
    // The order of the results is left open; the colliders' own tests below must agree with the
    // world query.
    EXPECT_THAT(Physics().OverlapPoint(c.point), testing::UnorderedElementsAreArray(expected));
    EXPECT_EQ(box->OverlapPoint(c.point), c.inBox);
    EXPECT_EQ(circle->OverlapPoint(c.point), c.inCircle);
  }
}

TEST_F(PhysicsQueryTest, OverlapCircleFindsWhatItTouches) {
  struct Case {
    Vec2 center;
    float radius;
    bool box, circle;
  };
  // From the origin the circle's edge is 1.5 away and the box's is 3, so radius 1.4 finds nothing,
  // 1.6 the circle and 3.1 both.
  const Case cases[] = {{{0, 0}, 1.4f, false, false}, {{0, 0}, 1.6f, false, true}, {{0, 0}, 3.1f, true, true},
                        {{2.5f, 0}, 0.6f, true, false},  {{2.5f, 0}, 0.4f, false, false}, {{-3, 3}, 1.6f, false, true},
                        {{-3, 3}, 1.4f, false, false}};
  for (Case c : cases) {
    SCOPED_TRACE(testing::Message() << c.center.x << "," << c.center.y << " r " << c.radius);
    std::vector<Collider2D*> expected;
    if (c.box) expected.push_back(box);
    if (c.circle) expected.push_back(circle);
    EXPECT_THAT(Physics().OverlapCircle(c.center, c.radius), testing::UnorderedElementsAreArray(expected));
  }
}

TEST_F(PhysicsQueryTest, QueriesSeeNodesMovedTurnedOrResizedSinceTheLastStep) {
  box->GetNode().SetRotation(90);  // the offset now points up: x 2..4, y 0..2
  EXPECT_THAT(Physics().OverlapPoint({3, 1.9f}), testing::ElementsAre(box));
  // This point lay inside the box before the turn, so finding nothing shows that the old shape is
  // gone.
  EXPECT_THAT(Physics().OverlapPoint({4.5f, 0}), testing::IsEmpty());

  circle->GetNode().SetPosition({0, -5, 0});
  circle->SetRadius(0.1f);  // 0.3 on the stretched node
  // The circle's top is now at -5 + 0.3 = -4.7, between the two probes.
  EXPECT_THAT(Physics().OverlapPoint({0, -4.75f}), testing::ElementsAre(circle));
  EXPECT_THAT(Physics().OverlapPoint({0, -4.65f}), testing::IsEmpty());
}

TEST_F(PhysicsQueryTest, HiddenAndDestroyedCollidersAreNotFound) {
  circle->GetNode().SetActive(false);
  EXPECT_THAT(Physics().OverlapPoint({-3, 0}), testing::IsEmpty());
  circle->GetNode().SetActive(true);
  EXPECT_THAT(Physics().OverlapPoint({-3, 0}), testing::ElementsAre(circle));

  // The box pointer must not be used after the next frame, when the node is gone.
  Destroy(&box->GetNode());
  RunFrames(1);
  EXPECT_THAT(Physics().OverlapPoint({4, 0}), testing::IsEmpty());
  // The remaining circle has no Rigidbody2D, so the count includes colliders that stand without
  // one.
  EXPECT_EQ(Physics().BodyCount(), 1);
}

}  // namespace
}  // namespace physics_test
