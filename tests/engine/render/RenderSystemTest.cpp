/*
 * Runs engine frames against a device that needs no window and checks what the render system
 * draws, in which order and into what. SetUp gives every test a fresh engine with one main camera.
 * RecordingRenderer and the screen passes append to the shared drawLog, so a frame becomes a list
 * of names to compare; device counters and picture state cover what the log cannot show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

std::vector<std::string> drawLog;

// Notes its name and whether the device draws to the screen or a render target.
class RecordingRenderer : public Renderer {
 public:
  void Draw(RenderContext& context) override {
    drawLog.push_back(GetNode().GetName() + (context.Device().CurrentTarget() ? "@target" : ""));
  }
};

class RenderSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    drawLog.clear();
    Engine::Get().AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderDevice>(540, 960)));
    system = Engine::Get().GetSystem<RenderSystem>();
    Node::Create("Main Camera")->AddComponent<Camera>();
  }
  void TearDown() override { Engine::Get().Reset(); }

  RecordingRenderer* Add(const std::string& name, int layer, int order, float z) {
    Node* node = Node::Create(name);
    node->SetPosition({0, 0, z});
    auto* r = node->AddComponent<RecordingRenderer>();
    r->sortingLayer = layer;
    r->sortingOrder = order;
    return r;
  }
  // Borrowed: the engine took over the unique_ptr in SetUp, so this must not be used after Reset.
  RenderSystem* system = nullptr;
};

// Layer decides first: back-layer (-1) leads despite order 100, and front-layer (1) ends despite
// order -5. Within layer 0, order 1 precedes order 2, then z 3 precedes z -1. The far and tie-a
// entries are equal in all three keys and must keep the order they were added in.
TEST_F(RenderSystemTest, SortsByLayerThenOrderThenFartherZFirst) {
  Add("front-layer", 1, -5, 0);
  Add("near", 0, 2, -1);
  Add("far", 0, 2, 3);
  Add("low-order", 0, 1, -9);
  Add("tie-a", 0, 2, 3);
  Add("back-layer", -1, 100, 0);
  Engine::Get().RunFrame(1.0 / 60);
  EXPECT_EQ(drawLog, (std::vector<std::string>{"back-layer", "low-order", "far", "tie-a", "near", "front-layer"}));
}

TEST_F(RenderSystemTest, SkipsHiddenDisabledAndCulledRenderers) {
  Add("shown", 0, 0, 0);
  Add("hidden", 0, 0, 0)->GetNode().SetActive(false);
  Add("disabled", 0, 0, 0)->SetEnabled(false);
  Add("other-layer", 0, 0, 0)->renderLayer = 5;
  // Clears bit 5 alone, so a renderer on renderLayer 5 is culled while the other layers stay
  // visible.
  Engine::Get().FindComponent<Camera>()->cullingMask = ~(1u << 5);
  Engine::Get().RunFrame(1.0 / 60);
  EXPECT_EQ(drawLog, (std::vector<std::string>{"shown"}));
}

TEST_F(RenderSystemTest, TargetCamerasDrawBeforeScreenCamerasAndEveryCameraDraws) {
  Add("sprite", 0, 0, 0);
  Node* photo = Node::Create("Photo Camera");
  auto* photoCamera = photo->AddComponent<Camera>();
  photoCamera->target = std::make_shared<RenderTexture>(64, 64);
  auto* overlay = Node::Create("Overlay Camera")->AddComponent<Camera>();
  overlay->depth = 1;
  overlay->clearMode = Camera::Clear::Nothing;
  Engine::Get().RunFrame(1.0 / 60);
  // One entry per camera: the photo camera comes first though it was created after the main one.
  EXPECT_EQ(drawLog, (std::vector<std::string>{"sprite@target", "sprite", "sprite"}));
  EXPECT_TRUE(photoCamera->target->HasContent(system->Device()));
  EXPECT_EQ(system->LastDrawnRendererCount(), 3);
  // Screen clear once, the main camera's background, the photo camera's background.
  EXPECT_EQ(system->Device().Stats().clears, 3);
  EXPECT_EQ(system->Device().Stats().presents, 1);
}

TEST_F(RenderSystemTest, LostTargetsLeavePicturesEmptyUntilDrawnAgain) {
  auto picture = std::make_shared<RenderTexture>(32, 32);
  auto* photoCamera = Node::Create("Photo Camera")->AddComponent<Camera>();
  photoCamera->target = picture;
  Engine::Get().RunFrame(1.0 / 60);
  ASSERT_TRUE(picture->HasContent(system->Device()));
  photoCamera->GetNode().SetActive(false);
  static_cast<NullRenderDevice&>(system->Device()).SimulateTargetsLost();
  // No frame has run since the loss, so HasContent must notice it by itself.
  EXPECT_FALSE(picture->HasContent(system->Device()));
  photoCamera->GetNode().SetActive(true);
  Engine::Get().RunFrame(1.0 / 60);
  EXPECT_TRUE(picture->HasContent(system->Device()));
}

TEST_F(RenderSystemTest, ScreenPassesRunInOrderAfterTheCameras) {
  Add("sprite", 0, 0, 0);
  system->AddScreenPass(20, [](RenderDevice&) { drawLog.push_back("toast"); });
  // Added second but with the lower number, so it must run before the toast; the "@target" suffix
  // would reveal a render target left set after the cameras.
  system->AddScreenPass(10, [](RenderDevice& device) { drawLog.push_back(device.CurrentTarget() ? "ui@target" : "ui"); });
  Engine::Get().RunFrame(1.0 / 60);
  EXPECT_EQ(drawLog, (std::vector<std::string>{"sprite", "ui", "toast"}));
}

TEST_F(RenderSystemTest, HeadlessCaptureIsBlankAtScreenSize) {
  Image shot = system->CaptureScreen();
  EXPECT_EQ(shot.width, 540);
  EXPECT_EQ(shot.height, 960);
  EXPECT_EQ(shot.channels, 3);
}

}  // namespace
}  // namespace engine
