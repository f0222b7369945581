/*
 * Checks which contact events reach the listeners on both sides, in what order and how often,
 * while colliders touch, part, change shape or leave the world. Most tests put a ball and a
 * trigger gate together, give each a ContactLog writing to its own shared list, run frames and
 * compare the lists with expected records. Because the lists are shared, they can be read after
 * the nodes are hidden, destroyed or unloaded. Exact list comparison makes a repeated or extra
 * event fail just as a missing one does.
 */
#include <gmock/gmock.h>

#include "PhysicsTestScene.h"
#include "engine/core/Time.h"

namespace physics_test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Records name the other side, so the ball constants are expected in the gate's log and the gate
// constants in the ball's. The position stays empty because ContactRecord's equality ignores it.
const ContactRecord kEnterBall{"trigger enter", "Ball", "Ball", {}};
const ContactRecord kExitBall{"trigger exit", "Ball", "Ball", {}};
const ContactRecord kEnterGate{"trigger enter", "Gate", "Gate", {}};
const ContactRecord kExitGate{"trigger exit", "Gate", "Gate", {}};

TEST_F(PhysicsTest, FallingBallEntersThenLeavesAStaticTriggerAndBothSidesHearIt) {
  auto gateLog = NewLog(), ballLog = NewLog();
  Ref<Node> gate, ball;
  Ref<Collider2D> madeInHandler;
  bool joinedAtOnce = false;
  std::vector<Collider2D*> foundAtOnce;
  const Vec2 gateSize{4, 0.5f};
  LoadScene([&] {
    gate = MakeGate("Gate", {0, 0}, gateSize, gateLog);
    ball = MakeBall("Ball", {0, 2}, ballLog);
  });
  // A handler may add bodies: it runs after the step, outside the physics world's callbacks.
  gate->GetComponent<ContactLog>()->onTriggerEnter = [&](Collider2D&) {
    Node* marker = Node::Create("Marker");
    marker->SetPosition({5, 5, 0});
    madeInHandler = marker->AddComponent<BoxCollider2D>();
    // Both results are taken inside the handler, since looking after the run could not tell
    // joining at once from joining at a later step.
    joinedAtOnce = madeInHandler->IsInWorld();
    foundAtOnce = Physics().OverlapPoint({5, 5});
  };

  RunSeconds(1.5);

  // These are assertions that stop the test because entries 0 and 1 of the ball's log are indexed
  // below.
  ASSERT_THAT(*gateLog, ElementsAre(kEnterBall, kExitBall));
  ASSERT_THAT(*ballLog, ElementsAre(kEnterGate, kExitGate));
  // The ball's node had already been moved by the step when the events came.
  const float reach = gateSize.y / 2 + 0.2f;
  // At the enter the ball must already overlap the gate: half the gate's height, 0.25, plus the
  // ball's radius, 0.2, makes 0.45.
  EXPECT_LE(std::fabs((*ballLog)[0].selfPosition.y), reach);
  // The exit must come below the gate's lower edge at -0.25, which shows that the ball passed
  // through instead of leaving at the top.
  EXPECT_LT((*ballLog)[1].selfPosition.y, -gateSize.y / 2);
  ASSERT_TRUE(madeInHandler);
  EXPECT_TRUE(joinedAtOnce);
  EXPECT_THAT(foundAtOnce, ElementsAre(madeInHandler.Get()));
  EXPECT_TRUE(HasTag(ball->GetComponent<Collider2D>()->GetNode(), "Ball"));
}

TEST_F(PhysicsTest, KinematicBodyTriggersStaticAndKinematicTriggers) {
  struct Case {
    const char* name;
    bool gateHasKinematicBody;
  };
  for (Case c : {Case{"static trigger", false}, Case{"kinematic trigger", true}}) {
    SCOPED_TRACE(c.name);
    auto gateLog = NewLog(), ballLog = NewLog();
    Ref<Node> ball;
    LoadScene(c.name, [&] {
      Node* gate = MakeGate("Gate", {0, 0}, {0.5f, 2}, gateLog);
      // Neither side is dynamic in this test, yet the events are expected with and without a body
      // on the gate.
      if (c.gateHasKinematicBody) gate->AddComponent<Rigidbody2D>(BodyType2D::Kinematic);
      ball = MakeBall("Ball", {-2, 0}, ballLog, BodyType2D::Kinematic);
      ball->GetComponent<Collider2D>()->SetTrigger(false);  // a solid shot, the gate is the trigger
    });
    ball->GetComponent<Rigidbody2D>()->SetVelocity({2, 0});

    // The ball travels from x = -2 to x = 3, touching the gate between -0.45 and 0.45, so both the
    // enter and the exit fall within the run.
    RunSeconds(2.5);

    EXPECT_THAT(*gateLog, ElementsAre(kEnterBall, kExitBall));
    EXPECT_THAT(*ballLog, ElementsAre(kEnterGate, kExitGate));
  }
}

TEST_F(PhysicsTest, HandlersMayDestroyOrHideEitherNodeMidContact) {
  enum class Act { DestroyOther, DestroySelf, HideOther, HideSelf };
  struct Case {
    const char* name;
    Act act;
    ContactRecords gateHears;  ///< the gate's handler acts; what it hears, in order
    // For the hidden ball this leaves out the enter, which depends on who is told first; the check
    // below allows for it.
    ContactRecords ballHears;
    bool ballSurvives;
  };
  // A destroyed collider leaves silently at the end of the frame; a hidden one gives its exit
  // within the same dispatch. A node hidden before its turn to hear the enter never hears it.
  const Case cases[] = {
      {"destroy the ball", Act::DestroyOther, {kEnterBall}, {kEnterGate}, false},
      {"destroy the gate", Act::DestroySelf, {kEnterBall}, {kEnterGate}, true},
      {"hide the ball", Act::HideOther, {kEnterBall, kExitBall}, {}, true},
      {"hide the gate", Act::HideSelf, {kEnterBall}, {kEnterGate, kExitGate}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto gateLog = NewLog(), ballLog = NewLog();
    Ref<Node> gate, ball;
    LoadScene(c.name, [&] {
      gate = MakeGate("Gate", {0, 0}, {4, 0.5f}, gateLog);
      ball = MakeBall("Ball", {0, 1}, ballLog);
    });
    // The gate's handler receives the ball's collider, so "other" is the ball and "self" the gate.
    // The action is copied into the handler, while the nodes are captured by reference and outlive
    // the run.
    gate->GetComponent<ContactLog>()->onTriggerEnter = [&, act = c.act](Collider2D& other) {
      Node& self = *gate;
      switch (act) {
        case Act::DestroyOther: Destroy(&other.GetNode()); break;
        case Act::DestroySelf: Destroy(&self); break;
        case Act::HideOther: other.GetNode().SetActive(false); break;
        case Act::HideSelf: self.SetActive(false); break;
      }
    };

    // The run goes on well past the first contact, so a late exit from a destroyed or hidden node
    // would still show up in the lists.
    RunSeconds(1.5);

    EXPECT_THAT(*gateLog, testing::ElementsAreArray(c.gateHears));
    ContactRecords ballHeard = *ballLog;
    // Either side may be told of the enter first. If the ball was, its list starts with that
    // enter, which is dropped so that both orders compare equal to the empty expectation.
    if (c.act == Act::HideOther && !ballHeard.empty() && ballHeard.front() == kEnterGate)
      ballHeard.erase(ballHeard.begin());  // heard its enter before the gate's handler hid it
    EXPECT_THAT(ballHeard, testing::ElementsAreArray(c.ballHears));
    // A Ref turns false once its node is destroyed, even though the test still holds it.
    EXPECT_EQ(static_cast<bool>(ball), c.ballSurvives);
  }
}

TEST_F(PhysicsTest, LeavingTheWorldInsideATriggerGivesOneExitAndThenSilence) {
  enum class Leave { HideBall, HideGate, DisableBallCollider };
  struct Case {
    const char* name;
    Leave leave;
    bool gateHearsExit, ballHearsExit;
  };
  // Only listeners on hidden nodes stay deaf: a node whose collider was disabled still hears.
  const Case cases[] = {
      {"ball hidden", Leave::HideBall, true, false},
      {"gate hidden", Leave::HideGate, false, true},
      {"ball's collider disabled", Leave::DisableBallCollider, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto gateLog = NewLog(), ballLog = NewLog();
    Ref<Node> gate, ball;
    LoadScene(c.name, [&] {
      gate = MakeGate("Gate", {0, 0}, {2, 2}, gateLog);
      ball = MakeBall("Ball", {0, 0}, ballLog);
      // Without gravity the ball rests at the gate's centre, so the exit can come from nothing but
      // the change made below.
      ball->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    });
    RunFrames(3);
    ASSERT_THAT(*gateLog, ElementsAre(kEnterBall));
    ASSERT_THAT(*ballLog, ElementsAre(kEnterGate));

    switch (c.leave) {
      case Leave::HideBall: ball->SetActive(false); break;
      case Leave::HideGate: gate->SetActive(false); break;
      case Leave::DisableBallCollider: ball->GetComponent<Collider2D>()->SetEnabled(false); break;
    }
    // A full second of frames follows, so an exit repeated on later steps would be caught.
    RunSeconds(1);

    // Both lists begin with the enter already checked; the exit is added for the sides that can
    // still hear it.
    ContactRecords gateHears{kEnterBall}, ballHears{kEnterGate};
    if (c.gateHearsExit) gateHears.push_back(kExitBall);
    if (c.ballHearsExit) ballHears.push_back(kExitGate);
    EXPECT_THAT(*gateLog, testing::ElementsAreArray(gateHears));
    EXPECT_THAT(*ballLog, testing::ElementsAreArray(ballHears));
  }
}

TEST_F(PhysicsTest, ComingBackInsideATriggerEntersAgain) {
  auto gateLog = NewLog(), ballLog = NewLog();
  Ref<Node> ball;
  LoadScene([&] {
    MakeGate("Gate", {0, 0}, {2, 2}, gateLog);
    // A kinematic ball is not moved by gravity, so it stays inside the gate while hidden and shown
    // again.
    ball = MakeBall("Ball", {0, 0}, ballLog, BodyType2D::Kinematic);
  });
  RunFrames(3);
  ball->SetActive(false);
  // These frames let the exit be delivered before the ball returns; the second enter has to follow
  // it.
  RunFrames(3);
  ball->SetActive(true);
  RunFrames(3);

  EXPECT_THAT(*gateLog, ElementsAre(kEnterBall, kExitBall, kEnterBall));
}

TEST_F(PhysicsTest, NodesMovedByCodeTakeTheirShapesAlong) {
  struct Case {
    const char* name;
    bool moveTheGate;  ///< otherwise the ball (a resting dynamic body) is moved
  };
  for (Case c : {Case{"ball teleported", false}, Case{"gate teleported", true}}) {
    SCOPED_TRACE(c.name);
    auto gateLog = NewLog(), ballLog = NewLog();
    Ref<Node> gate, ball;
    LoadScene(c.name, [&] {
      gate = MakeGate("Gate", {0, 0}, {1, 1}, gateLog);
      ball = MakeBall("Ball", {5, 0}, ballLog);
      // With gravity the ball would drop away from y = 0 and the teleported gate could miss it.
      ball->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    });
    RunFrames(3);
    // Nothing may have touched yet, so the enter below is known to come from the move.
    ASSERT_THAT(*gateLog, IsEmpty());

    Node& moved = c.moveTheGate ? *gate : *ball;
    const Vec3 away = moved.GetPosition();
    // Whichever node moves lands on the other one: the gate goes to the ball at x = 5, or the ball
    // goes to the gate at the origin.
    moved.SetPosition(c.moveTheGate ? Vec3{5, 0, 0} : Vec3{0, 0, 0});
    RunFrames(3);
    EXPECT_THAT(*gateLog, ElementsAre(kEnterBall));
    // The ball returns to where it started, but the gate goes to x = -5, ten units from the ball.
    moved.SetPosition(c.moveTheGate ? Vec3{-5, 0, 0} : away);
    RunFrames(3);
    EXPECT_THAT(*gateLog, ElementsAre(kEnterBall, kExitBall));
  }
}

TEST_F(PhysicsTest, ReshapingWhatTouchesKeepsTheContactUnbroken) {
  enum class Change { ResizeGate, ScaleGate, FreezeBall, MakeBallKinematic, TurnGateSolidAndBack };
  struct Case {
    const char* name;
    Change change;
  };
  const Case cases[] = {{"gate resized", Change::ResizeGate},
                        {"gate scaled", Change::ScaleGate},
                        {"ball frozen", Change::FreezeBall},
                        {"ball made kinematic", Change::MakeBallKinematic},
                        {"gate turned solid and back", Change::TurnGateSolidAndBack}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto gateLog = NewLog(), ballLog = NewLog();
    Ref<Node> gate, ball;
    LoadScene(c.name, [&] {
      gate = MakeGate("Gate", {0, 0}, {1, 1}, gateLog);
      ball = MakeBall("Ball", {0, 0}, ballLog);
      ball->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    });
    RunFrames(3);
    auto* box = gate->GetComponent<BoxCollider2D>();
    auto* body = ball->GetComponent<Rigidbody2D>();
    switch (c.change) {
      case Change::ResizeGate: box->SetSize({3, 3}); break;
      case Change::ScaleGate: gate->SetLocalScale(2); break;
      case Change::FreezeBall: body->SetConstraints(RigidbodyConstraints2D::FreezeAll()); break;
      case Change::MakeBallKinematic: body->SetBodyType(BodyType2D::Kinematic); break;
      case Change::TurnGateSolidAndBack:
        // Without the query in between, the two calls could cancel out before the world ever held
        // a solid gate.
        box->SetTrigger(false);
        Physics().OverlapPoint({0, 0});  // a query applies the change at once
        box->SetTrigger(true);
        break;
    }
    // Applies whichever change was made before the paused frame, so that frame dispatches contacts
    // with the new shape or body already in place.
    Physics().OverlapPoint({0, 0});
    Time::timeScale = 0;  // a paused frame: contacts are dispatched with no step to renew them
    RunFrames(1);
    // The time scale is global; left at 0, the frames below would hold no physics step.
    Time::timeScale = 1;
    RunFrames(3);
    EXPECT_THAT(*gateLog, ElementsAre(kEnterBall));
    EXPECT_THAT(*ballLog, ElementsAre(kEnterGate));

    // Acts as a counter-check: the contact has to be live still, so moving the box away gives
    // exactly one exit. The widest plain box, 3 units, then starts at x = 3.5, far beyond the
    // ball's radius of 0.2.
    box->SetOffset({5, 0});  // now far from the ball
    RunFrames(3);
    EXPECT_THAT(*gateLog, ElementsAre(kEnterBall, kExitBall));
  }
}

TEST_F(PhysicsTest, SolidBodiesReportCollisionsNotTriggers) {
  auto floorLog = NewLog(), ballLog = NewLog();
  Ref<Node> ball;
  const float floorTop = -1.0f, radius = 0.25f;
  LoadScene([&] {
    Node* floor = Node::Create("Floor");
    // The box is 1 high, so placing its centre half a unit lower puts its upper face at floorTop.
    floor->SetPosition({0, floorTop - 0.5f, 0});
    SetTag(*floor, "Floor");
    floor->AddComponent<BoxCollider2D>(Vec2{10, 1});
    floor->AddComponent<ContactLog>(floorLog);
    ball = MakeBall("Ball", {0, 1}, ballLog, BodyType2D::Dynamic, radius);
  });

  RunSeconds(2);

  // The ball rests on the floor for part of the run, and a lasting contact must not be reported
  // again.
  EXPECT_THAT(*floorLog, ElementsAre(ContactRecord{"collision enter", "Ball", "Ball", {}}));
  EXPECT_THAT(*ballLog, ElementsAre(ContactRecord{"collision enter", "Floor", "Floor", {}}));
  // The resting centre lies one radius above the floor, at -1 + 0.25 = -0.75; the tolerance leaves
  // room for slight overlap or separation.
  EXPECT_NEAR(ball->GetPosition().y, floorTop + radius, 0.02);
  EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->GetVelocity().y, 0, 0.05);
}

TEST_F(PhysicsTest, ListenersOnTheBodysNodeHearItsChildColliders) {
  auto rootLog = NewLog(), gateLog = NewLog();
  LoadScene([&] {
    MakeGate("Gate", {0, 0}, {2, 2}, gateLog);
    Node* shot = Node::Create("Shot");
    shot->SetPosition({0, 0, 0});
    // The body and the listener sit on the root, which has no collider of its own; the only shape
    // is on the child.
    shot->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    shot->AddComponent<ContactLog>(rootLog);
    Node* look = Node::Create("Ball", shot);
    SetTag(*look, "Ball");
    look->AddComponent<CircleCollider2D>(0.2f);
  });
  RunFrames(3);
  EXPECT_THAT(*rootLog, ElementsAre(kEnterGate));
  // The gate is told the name and tag of the collider's own node, "Ball", not those of the node
  // with the body, "Shot".
  EXPECT_THAT(*gateLog, ElementsAre(kEnterBall));
}

TEST_F(PhysicsTest, SceneUnloadClearsTheWorldAndKeepsBodiesOfKeptNodes) {
  auto oldGateLog = NewLog(), oldBallLog = NewLog();
  Ref<Node> kept;
  LoadScene("First", [&] {
    MakeGate("Gate", {0, 0}, {2, 2}, oldGateLog);
    Node* ball = MakeBall("Ball", {0, 0}, oldBallLog);
    ball->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    // Gravity stays on for this ball, as its fall is what later shows that it is simulated. Its
    // log is not read.
    kept = MakeBall("Kept", {10, 0}, NewLog());
  });
  kept->KeepAcrossSceneLoads();
  RunFrames(3);
  ASSERT_THAT(*oldGateLog, ElementsAre(kEnterBall));
  const int keptBodies = 1;

  auto newGateLog = NewLog(), newBallLog = NewLog();
  // The empty scene adds nothing, so whatever the world still holds was carried over.
  LoadScene("Second", [&] {});
  EXPECT_EQ(Physics().BodyCount(), keptBodies);
  EXPECT_THAT(Physics().OverlapPoint({0, 0}), IsEmpty());
  // Read after the load, so that the fall measured belongs to the new scene alone.
  const float keptY = kept->GetPosition().y;
  RunSeconds(0.5);
  EXPECT_LT(kept->GetPosition().y, keptY);  // still falls, in the new world
  // Unloading ends the old contact without an exit on either side.
  EXPECT_THAT(*oldGateLog, ElementsAre(kEnterBall));
  EXPECT_THAT(*oldBallLog, ElementsAre(kEnterGate));

  LoadScene("Third", [&] {
    MakeGate("Gate", {0, 0}, {2, 2}, newGateLog);
    MakeBall("Ball", {0, 0}, newBallLog, BodyType2D::Kinematic);
  });
  // A fresh gate and ball at the same place must report an enter, so no trace of the first pair
  // may suppress it.
  RunFrames(3);
  EXPECT_THAT(*newGateLog, ElementsAre(kEnterBall));
}

}  // namespace
}  // namespace physics_test
