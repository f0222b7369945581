/*
 * Checks a camera's mapping between world units and pixels, and between screen points and the
 * world, using points worked out by hand. The fixture sets a small 100 by 200 screen and puts one
 * camera on a fresh node, which the tests then move, turn or zoom.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    Screen::width = 100;
    Screen::height = 200;
    node = Node::Create("Camera");
    camera = node->AddComponent<Camera>();
  }
  void TearDown() override {
    Engine::Get().Reset();
    // The screen size is static and would otherwise carry over into other tests.
    Screen::width = 1080;
    Screen::height = 1920;
  }
  Node* node = nullptr;
  Camera* camera = nullptr;
};

TEST_F(CameraTest, MapsItsViewOntoTheTargetWithYUp) {
  node->SetPosition({1, 2, -10});
  // The size is half the view's height: 10 units over 200 pixels give 20 pixels per unit, and 100
  // pixels show 5 units across.
  camera->orthographicSize = 5;
  Affine2 toPixels = camera->WorldToPixels(100, 200);
  EXPECT_FLOAT_EQ(camera->PixelsPerUnit(200), 20.0f);
  struct Case {
    Vec2 world;
    Vec2 pixels;
  };
  // (1, 7) is 5 units above the camera and maps to pixel row 0, so rows count downwards.
  const Case cases[] = {{{1, 2}, {50, 100}}, {{1, 7}, {50, 0}}, {{1, -3}, {50, 200}}, {{-1.5f, 2}, {0, 100}}, {{3.5f, 4.5f}, {100, 50}}};
  for (const Case& c : cases) ExpectNear(toPixels.Apply(c.world), c.pixels);
}

TEST_F(CameraTest, TurnsWithItsNode) {
  node->SetRotation(90);
  // Turned a quarter left, the camera looks up along world -x: a point one unit that way shows above the centre.
  ExpectNear(camera->WorldToPixels(100, 200).Apply({-1, 0}), {50, 100 - 20});
}

TEST_F(CameraTest, ScreenPointsRoundTripThroughTheWorld) {
  node->SetPosition({0.5f, -1, 0});
  camera->orthographicSize = 6.0869565f;
  ExpectNear(camera->ScreenToWorld({50, 100}), {0.5f, -1});
  ExpectNear(camera->ScreenToWorld({50, 200}), {0.5f, -1 + 6.0869565f});  // top edge, y up from the bottom
  for (Vec2 screen : {Vec2{0, 0}, Vec2{13, 170}, Vec2{100, 200}}) ExpectNear(camera->WorldToScreen(camera->ScreenToWorld(screen)), screen);
  // The half width is the half height times the aspect ratio, 100 / 200.
  EXPECT_NEAR(camera->HalfExtents().x, 6.0869565f * 0.5f, 1e-4f);
}

}  // namespace
}  // namespace engine
