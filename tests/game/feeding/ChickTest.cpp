// A hungry chick watching the shots around it: running along its platform and reaching for them.
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Tag.h"
#include "tests/game/feeding/FeedingFixture.h"

namespace grainfall::test {
namespace {

using engine::Node;
using engine::Vec2;

class ChickTest : public FeedingFixture {
 protected:
  /// One chick on the bottom edge (its platform along x), the cannon standing still.
  void SetUp() override {
    FeedingFixture::SetUp();
    FeedingStages stages = Stages({{0, 1}});
    stages.zones = {{3, 1, 0}};
    OpenFeeding(stages);
    chick = ChickAt(-90);
    ASSERT_NE(chick, nullptr);
  }
  /// A shot held still at an offset from the chick's feet (outside its body, inside its reach).
  Node* ShotAt(Vec2 offset) {
    Node* shot = Node::Create("testShot", nullptr);
    shot->SetPosition({chick->GetNode().GetPosition().xy() + offset, 0});
    engine::SetTag(*shot, "Bullet");
    shot->AddComponent<engine::CircleCollider2D>(0.13f)->SetTrigger(true);
    shot->AddComponent<engine::Rigidbody2D>(engine::BodyType2D::Kinematic);
    return shot;
  }
  nlohmann::json State() const { return Chicks()[0]; }

  Chick* chick = nullptr;
};

TEST_F(ChickTest, WithNoShotNearAChickStandsStillInItsIdle) {
  Seconds(1);
  EXPECT_EQ(State()["animation"], "small_idle");
  EXPECT_EQ(State()["bodyX"], 0.0f);
  EXPECT_TRUE(State()["isActive"].get<bool>());
}

TEST_F(ChickTest, AShotOnTheLeftMakesItRunLeftAtTwoUnitsASecondUpToThePlatformsEnd) {
  ShotAt({-1.2f, 0.9f});
  Frames(2);  // the physics step that finds the shot in the area, then the first run
  EXPECT_EQ(State()["animation"], "small_run");
  const float x0 = State()["bodyX"];
  Frames(6);
  EXPECT_NEAR(State()["bodyX"].get<float>() - x0, -2.0f * 6 / 60, 1e-4);
  Seconds(1);
  EXPECT_NEAR(State()["bodyX"].get<float>(), -kSize / 2, 1e-5) << "stops at the left end, however far the shot";
  // The head reaches for the shot: the point it aims at is the shot's place, in the body's frame.
  EXPECT_LT(State()["dummy"]["x"].get<float>(), 0);
}

TEST_F(ChickTest, AChickStaysPutWhenNeitherStepBringsItCloser) {
  ShotAt({0, 1.2f});
  Seconds(0.5);
  EXPECT_EQ(State()["bodyX"], 0.0f);
  EXPECT_EQ(State()["animation"], "small_run");
}

TEST_F(ChickTest, OfTwoShotsTheChickRunsTowardTheNearer) {
  ShotAt({-1.0f, 0.9f});
  ShotAt({0.5f, 0.9f});
  Seconds(0.1);
  EXPECT_GT(State()["bodyX"].get<float>(), 0);
}

TEST_F(ChickTest, WhenTheShotsAreGoneItGoesBackToIdleWithItsHeadAtRest) {
  Node* shot = ShotAt({-1.2f, 0.9f});
  Seconds(0.2);
  ASSERT_EQ(State()["animation"], "small_run");
  engine::Destroy(shot);
  Frames(3);
  EXPECT_EQ(State()["animation"], "small_idle");
  EXPECT_EQ(State()["dummy"]["x"], 0.0f);
  EXPECT_EQ(State()["dummy"]["y"], Chick::kHeadRestY);
  EXPECT_LT(State()["bodyX"].get<float>(), 0) << "it stays where it ran to";
}

}  // namespace
}  // namespace grainfall::test
