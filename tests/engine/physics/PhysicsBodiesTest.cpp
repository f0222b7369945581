/*
 * Moves rigid bodies through the engine's frame loop and compares the result with a value worked
 * out by hand. A scene is built inside the callback given to LoadScene, which hands the body out
 * through a captured pointer; the test then changes the body, runs frames and reads the node back.
 * Frames last 1/60 s while physics advances in steps of kStep, so frame counts and step counts
 * differ. Table-driven tests load a new scene for each case and must fetch the body again there.
 */
#include <gmock/gmock.h>

#include "PhysicsTestScene.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace physics_test {
namespace {

constexpr float kStep = Time::kFixedDeltaTime;

int StepsIn(double seconds) { return static_cast<int>(std::lround(seconds / kStep)); }

// The returned pointer does not own the body, which belongs to its node; do not keep it past the
// scene that built it.
Rigidbody2D* MakeBody(const std::string& name, Vec2 at, BodyType2D type, float radius = 0.2f) {
  Node* n = Node::Create(name);
  n->SetPosition({at, 0});
  n->AddComponent<CircleCollider2D>(radius);
  return n->AddComponent<Rigidbody2D>(type);
}

TEST_F(PhysicsTest, KinematicVelocityMovesTheNodeByVelocityTimesTime) {
  struct Case {
    Vec2 velocity;
    double seconds;
  };
  // The last case goes from (-1, 1) at (1.25, 0.5) for 2 s and must end at (1.5, 2).
  for (Case c : {Case{{2, 0}, 1.0}, Case{{0, -1.5f}, 0.5}, Case{{1.25f, 0.5f}, 2.0}}) {
    SCOPED_TRACE(testing::Message() << c.velocity.x << "," << c.velocity.y << " for " << c.seconds << " s");
    Rigidbody2D* body = nullptr;
    const Vec2 start{-1, 1};
    LoadScene([&] { body = MakeBody("Mover", start, BodyType2D::Kinematic); });
    body->SetVelocity(c.velocity);

    RunSeconds(c.seconds);

    Vec2 expected = start + c.velocity * static_cast<float>(c.seconds);
    Vec3 at = body->GetNode().GetPosition();
    EXPECT_NEAR(at.x, expected.x, 1e-3);
    EXPECT_NEAR(at.y, expected.y, 1e-3);
    EXPECT_FLOAT_EQ(body->GetVelocity().x, c.velocity.x);  // gravity leaves kinematic bodies alone
    EXPECT_FLOAT_EQ(body->GetVelocity().y, c.velocity.y);
  }
}

TEST_F(PhysicsTest, DynamicBodiesFallByGravityTimesTheirGravityScale) {
  struct Case {
    Vec2 gravity;
    float scale;
  };
  const Case cases[] = {{PhysicsSystem::kDefaultGravity, 0}, {PhysicsSystem::kDefaultGravity, 1},
                        {PhysicsSystem::kDefaultGravity, 2}, {{0, 0}, 1}, {{3, 0}, 0.5f}};
  for (Case c : cases) {
    SCOPED_TRACE(testing::Message() << "g " << c.gravity.x << "," << c.gravity.y << " scale " << c.scale);
    Rigidbody2D* body = nullptr;
    LoadScene([&] { body = MakeBody("Faller", {0, 0}, BodyType2D::Dynamic); });
    // Gravity is set on the physics system, not on the body or scene, so each case sets its own
    // before any frame runs.
    Physics().SetGravity(c.gravity);
    body->SetGravityScale(c.scale);
    const double seconds = 0.5;

    RunSeconds(seconds);

    // The world integrates velocity then position each step: after n steps the body has moved
    // g·s·h²·n(n+1)/2.
    const int n = StepsIn(seconds);
    // For 0.5 s, n is 25 and the sum is 0.0004 * 25 * 26 / 2 = 0.13 per unit of gravity at scale
    // 1. The textbook t²/2 would give 0.125, an error larger than the tolerance under normal
    // gravity.
    const float fall = kStep * kStep * n * (n + 1) / 2.0f * c.scale;
    Vec3 at = body->GetNode().GetPosition();
    EXPECT_NEAR(at.x, c.gravity.x * fall, 1e-3);
    EXPECT_NEAR(at.y, c.gravity.y * fall, 1e-3);
    if (c.scale == 0) {
      // Comparing the whole vector also covers z, which the two checks above leave out.
      EXPECT_EQ(at, Vec3(0, 0, 0));
    }
  }
  Physics().SetGravity(PhysicsSystem::kDefaultGravity);
}

TEST_F(PhysicsTest, FrozenRotationHoldsTheNodesAngleAgainstSpinAndSlopes) {
  struct Case {
    const char* name;
    bool freeze;
    bool onSlope;  ///< lands off-centre on a tilted plank; otherwise spun in empty space
  };
  const Case cases[] = {{"spun, frozen", true, false},
                        {"spun, free", false, false},
                        {"landed on a slope, frozen", true, true},
                        {"landed on a slope, free", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rigidbody2D* body = nullptr;
    // Starting away from zero tells holding the angle apart from resetting it.
    const float startAngle = 30, spin = 90;
    LoadScene(c.name, [&] {
      if (c.onSlope) {
        Node* plank = Node::Create("Plank");
        plank->SetPosition({0, -1, 0});
        // The plank and the box tilt in opposite directions, so the box lands on a corner and
        // contact tends to turn it.
        plank->SetRotation(-30);
        plank->AddComponent<BoxCollider2D>(Vec2{6, 0.3f});
      }
      Node* box = Node::Create("Box");
      box->SetPosition({0.5f, 0.5f, 0});
      box->SetRotation(startAngle);
      box->AddComponent<BoxCollider2D>(Vec2{0.6f, 0.6f});
      body = box->AddComponent<Rigidbody2D>();
    });
    body->SetFreezeRotation(c.freeze);
    // With drag the free spin would fall short of its 90 degrees in one second.
    body->SetAngularDrag(0);
    if (!c.onSlope) {
      body->SetGravityScale(0);
      // The spin is given after the freeze, so a frozen body has to end with an angular velocity
      // of 0 in spite of it.
      body->SetAngularVelocity(spin);
    }
    const double seconds = 1.0;

    RunSeconds(seconds);

    const float turned = body->GetNode().GetRotation() - startAngle;
    if (c.freeze) {
      EXPECT_NEAR(turned, 0, 1e-4);
      EXPECT_EQ(body->GetAngularVelocity(), 0);
    } else if (c.onSlope) {
      // The landing has no simple closed form, so it is enough that the box clearly turned.
      EXPECT_GT(std::fabs(turned), 5);
    } else {
      EXPECT_NEAR(turned, spin * seconds, 0.01);
    }
  }
}

TEST_F(PhysicsTest, MassIsWhatItIsSetToWhateverTheShapesSize) {
  struct Case {
    float mass;
    float radius;
  };
  // Equal masses with different radii show that size has no say; the impulse (2, -1) on mass 4
  // gives (0.5, -0.25) at any radius.
  for (Case c : {Case{1, 0.2f}, Case{1, 2}, Case{0.5f, 0.2f}, Case{4, 1}}) {
    SCOPED_TRACE(testing::Message() << "mass " << c.mass << " radius " << c.radius);
    Rigidbody2D* body = nullptr;
    LoadScene([&] { body = MakeBody("Puck", {0, 0}, BodyType2D::Dynamic, c.radius); });
    body->SetGravityScale(0);
    body->SetMass(c.mass);
    const Vec2 impulse{2, -1};

    body->AddImpulse(impulse);

    // No frame has run yet: an impulse changes the velocity at once, whereas the force below needs
    // a step to act.
    EXPECT_FLOAT_EQ(body->GetVelocity().x, impulse.x / c.mass);
    EXPECT_FLOAT_EQ(body->GetVelocity().y, impulse.y / c.mass);
    const float force = 3;
    body->SetVelocity({0, 0});
    body->AddForce({force, 0});  // for one step
    RunFrames(2);                // at 60 Hz, two frames hold one 50 Hz step
    EXPECT_NEAR(body->GetVelocity().x, force / c.mass * kStep, 1e-5);
  }
}

TEST_F(PhysicsTest, AFrozenShotTurnsWithItsParentThenFliesWhenReleased) {
  Ref<Node> cannon;
  Rigidbody2D* shot = nullptr;
  const float barrel = 1.5f;
  LoadScene([&] {
    cannon = Node::Create("Cannon");
    Node* n = Node::Create("Shot", cannon.Get());
    n->SetLocalPosition({barrel, 0, 0});
    n->AddComponent<CircleCollider2D>(0.2f)->SetTrigger(true);
    shot = n->AddComponent<Rigidbody2D>();
    shot->SetConstraints(RigidbodyConstraints2D::FreezeAll());
  });
  RunSeconds(0.5);
  EXPECT_NEAR(shot->GetNode().GetPosition().y, 0, 1e-6);  // held against gravity

  for (int i = 0; i < 30; ++i) {  // the cannon turns a quarter over half a second
    cannon->Rotate(3);
    RunFrames(1);
  }
  Vec3 at = shot->GetNode().GetPosition();
  EXPECT_NEAR(at.x, 0, 1e-4);
  EXPECT_NEAR(at.y, barrel, 1e-4);
  // The query shows that the collision shape followed the parent's turn, not just the node.
  EXPECT_THAT(Physics().OverlapPoint({0, barrel}), testing::ElementsAre(shot->GetNode().GetComponent<Collider2D>()));

  // The shot has to keep its world position when detached, since the flight below is measured from
  // (0, barrel).
  shot->GetNode().SetParent(nullptr, true);
  shot->SetConstraints(RigidbodyConstraints2D::None());
  // Without gravity the flight is plain speed times time: 1.5 + 4 * 0.5 = 3.5.
  shot->SetGravityScale(0);
  const Vec2 speed{0, 4};
  shot->SetVelocity(speed);
  const double seconds = 0.5;
  RunSeconds(seconds);
  EXPECT_NEAR(shot->GetNode().GetPosition().y, barrel + speed.y * seconds, 1e-3);
}

TEST_F(PhysicsTest, MovePositionReachesItsTargetInOneStepAndStops) {
  Rigidbody2D* body = nullptr;
  LoadScene([&] { body = MakeBody("Paddle", {0, 0}, BodyType2D::Kinematic); });
  const Vec2 target{1.5f, -0.5f};

  body->MovePosition(target);
  RunFrames(2);  // one step
  Vec3 at = body->GetNode().GetPosition();
  EXPECT_NEAR(at.x, target.x, 1e-5);
  EXPECT_NEAR(at.y, target.y, 1e-5);
  // Several more steps pass here; any speed left over from the move would carry the body off its
  // target.
  RunFrames(6);
  EXPECT_NEAR(body->GetNode().GetPosition().x, target.x, 1e-5);
  EXPECT_EQ(body->GetVelocity(), Vec2{});
}

TEST_F(PhysicsTest, WithoutAPhysicsSystemBodiesSayWhyTheyStandStill) {
  Engine::Get().RemoveSystems();
  // Capturing starts before the scene is built, so messages logged during loading count as well.
  LogCapture logged;
  Rigidbody2D* first = nullptr;
  LoadScene([&] {
    first = MakeBody("First", {0, 0}, BodyType2D::Dynamic);
    MakeBody("Second", {1, 0}, BodyType2D::Dynamic);
  });
  RunFrames(10);

  // Two bodies over ten frames still give a single error: it is not repeated per body or per
  // frame.
  EXPECT_EQ(logged.Count(LogLevel::Error), 1);
  EXPECT_TRUE(logged.Contains(LogLevel::Error, "no PhysicsSystem"));
  EXPECT_FALSE(first->IsSimulated());
  EXPECT_EQ(first->GetNode().GetPosition(), Vec3(0, 0, 0));
}

}  // namespace
}  // namespace physics_test
