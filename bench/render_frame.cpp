// One rendered frame at 1080x1920 on SDL's offscreen driver (the software renderer): 500
// sprites, 50 animated bird skeletons and 20 interface texts.
#include <benchmark/benchmark.h>

#include "art/BirdRig.h"
#include "art/LookLibrary.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiEventSystem.h"
#include "play/ui/UiKit.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

void BuildCrowdedScene(engine::Scene&) {
  engine::Node* cameraNode = engine::Node::Create("Camera");
  cameraNode->SetLocalPosition({0, 0, -10});
  cameraNode->AddComponent<engine::Camera>()->orthographicSize = 5;

  const char* looks[] = {"corn/seed_good", "corn/seed_bad", "seeds/bomb", "seeds/freeze", "seeds/fire"};
  for (int i = 0; i < 500; ++i) {
    engine::Node* n = engine::Node::Create("Sprite");
    // The grid has 21 columns from x = -2.6 to 2.6 and fills row by row: i = 499 lands in column
    // 16 of row 23, at x = 1.56 and y = 4.14.
    n->SetLocalPosition({-2.6f + 0.26f * static_cast<float>(i % 21), -4.6f + 0.38f * static_cast<float>(i / 21), 0});
    n->SetLocalRotation(static_cast<float>(i * 7));
    auto* sprite = n->AddComponent<engine::SpriteRenderer>();
    // Since 21 % 5 is 1, each row starts one look later than the row before it, and each look is
    // used 100 times.
    sprite->look = looks[i % 5];
    sprite->size = {0.3f, 0.36f};
  }
  const auto& skins = art::BirdSkinNames();
  for (int i = 0; i < 50; ++i) {
    engine::Node* n = engine::Node::Create("Bird");
    // Five columns and ten rows, from (-2.4, -4) to (2.4, 3.2); z = -1 puts the birds between the
    // camera at z = -10 and the sprites at z = 0.
    n->SetLocalPosition({-2.4f + 1.2f * static_cast<float>(i % 5), -4 + 0.8f * static_cast<float>(i / 5), -1});
    n->SetLocalScale(0.25f);
    auto* bird = n->AddComponent<engine::SkeletonAnimation>(art::BirdRig(), skins[static_cast<size_t>(i) % skins.size()]);
    bird->GetAnimationState().SetAnimation(1, "run", true);
    n->AddComponent<engine::SkeletonRenderer>();
  }
  engine::Node* canvas = engine::Node::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  for (int i = 0; i < 20; ++i) {
    grainfall::UiKit::Place place;
    place.anchor = {0.5f, 1.0f};
    place.position = {0, -60.0f - 90.0f * static_cast<float>(i)};
    place.size = {900, 80};
    engine::Node* label = grainfall::UiKit::Rect("Label", canvas, place);
    // The number makes all 20 texts different, so no label can reuse another's baked text.
    grainfall::UiKit::LineLabel(*label, "等级: " + std::to_string(i + 1), 60);
  }
}

void BM_RenderedFrame(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  engine::SdlPlatform::UseOffscreenVideo();
  engine::Engine& engine = engine::Engine::Get();
  // The engine is shared by the whole process, and the benchmark library may call this function
  // several times while it settles the iteration count, so each call starts from a reset.
  engine.Reset();
  engine::Screen::width = kWidth;
  engine::Screen::height = kHeight;
  engine::SdlDeviceOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.hidden = true;
  options.vsync = false;
  options.software = true;
  std::unique_ptr<engine::SdlRenderDevice> device = engine::SdlRenderDevice::Create(options);
  if (!device) {
    state.SkipWithError("no offscreen SDL renderer");
    return;
  }
  auto render = std::make_unique<engine::RenderSystem>(std::move(device));
  // Must come before AddSystem, which takes the render system over and leaves this pointer null.
  art::RegisterLooks(render->Looks());
  engine.AddSystem(std::move(render));
  engine::UiEventSystem::Install();
  engine.Scenes().Register("Crowd", BuildCrowdedScene);
  engine.LoadSceneNow("Crowd");
  for (int i = 0; i < 3; ++i) engine.RunFrame(1.0 / 60);  // looks and texts are baked once here
  engine::RenderDevice& drawn = engine.GetSystem<engine::RenderSystem>()->Device();
  // Drops the counts of the warm-up frames, because the total is later divided by the timed
  // iterations alone.
  drawn.ResetStats();
  for (auto _ : state) engine.RunFrame(1.0 / 60);
  // Pixels that reached the screen a frame, once covered draws and transparent parts were left out.
  const double pixels = static_cast<double>(drawn.Stats().pixels) / static_cast<double>(state.iterations());
  state.counters["pixels"] = pixels;
  // One screen is 1080 * 1920 = 2073600 pixels, so 4147200 pixels a frame give 2.
  state.counters["screens"] = pixels / (static_cast<double>(kWidth) * kHeight);
  // Comes after the last use of drawn, which refers to a device held by the engine's render
  // system.
  engine.Reset();
}
BENCHMARK(BM_RenderedFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
