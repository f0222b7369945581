/*
 * Gathers the active renderers and cameras afresh for each frame, sorts both, and runs the sorted
 * renderers once per camera. Render and CaptureScreen share DrawFrame and differ only in how they
 * end: a present or a read back. The list in sorted_ holds plain pointers, filled by
 * CollectRenderers and walked by DrawCamera, so it has to be rebuilt before the cameras draw.
 * Cameras with a texture run before those on the screen, so their pictures are ready when the
 * screen is drawn.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkeletonRenderer.h"

namespace engine {
namespace {

// Loaded scene first, then the nodes kept across loads, in scene order. Gone through as a copy:
// what fn does to the scene does not disturb the pass.
template <typename T, typename Fn>
void ForEachActive(Fn&& fn) {
  const std::vector<T*> found = Engine::Get().ActiveComponents<T>();
  for (T* component : found)
    if (component->IsActiveAndEnabled()) fn(*component);
}

}  // namespace

// looks_ takes a reference to the device, which works because device_ is declared before it and so
// is constructed first.
RenderSystem::RenderSystem(std::unique_ptr<RenderDevice> device) : device_(std::move(device)), looks_(*device_) {}

RenderSystem::~RenderSystem() {
  // Textures must go before the device that made them.
  text_.reset();
  looks_.Clear();
  passes_.clear();
}

FontLibrary& RenderSystem::Fonts() {
  if (!fonts_) fonts_ = std::make_unique<FontLibrary>();
  return *fonts_;
}

TextRasterizer& RenderSystem::Text() {
  if (!text_) text_ = std::make_unique<TextRasterizer>(*device_, Fonts());
  return *text_;
}

void RenderSystem::AddScreenPass(int order, std::function<void(RenderDevice&)> pass) {
  // upper_bound places a new pass behind those of equal order: adding 10 to passes 0, 10, 20 gives
  // 0, 10, new 10, 20, so ties run in the order they were added.
  auto at = std::upper_bound(passes_.begin(), passes_.end(), order, [](int o, const Pass& p) { return o < p.order; });
  passes_.insert(at, Pass{order, std::move(pass)});
}

void RenderSystem::Animate(float dt) {
  ForEachActive<ParticleSystem>([&](ParticleSystem& particles) {
    particles.Simulate(particles.settings.useUnscaledTime ? Time::unscaledDeltaTime : dt);
  });
}

void RenderSystem::Render() {
  DrawFrame();
  device_->Present();
}

Image RenderSystem::CaptureScreen() {
  DrawFrame();
  return device_->ReadPixels(PixelFormat::Rgb);
}

void RenderSystem::CollectRenderers() {
  struct Keyed {
    Renderer* renderer;
    float z;
  };
  std::vector<Keyed> keyed;
  // The z is read once here, so the sort compares stored values rather than asking the nodes
  // again.
  ForEachActive<Renderer>([&](Renderer& r) { keyed.push_back({&r, r.GetNode().GetPositionZ()}); });
  ForEachActive<SkeletonAnimation>([&](SkeletonAnimation& skeleton) {
    if (skeleton.GetForm() != SkeletonAnimation::Form::World || skeleton.GetNode().GetComponent<SkeletonRenderer>()) return;
    // A figure destroyed this frame (a flash that has played out) has its renderer already
    // marked for removal: it is going, not forgotten.
    if (skeleton.IsDestroyPending()) return;
    // insert reports true only for a name not yet in the set, so the warning is logged once per
    // node name and not every frame.
    if (warnedUndrawnSkeletons_.insert(skeleton.GetNode().GetName()).second) {
      Log::Warning("skeleton on '" + skeleton.GetNode().GetName() + "' has no SkeletonRenderer and is not drawn");
    }
  });
  // Stable: renderers equal in every key keep scene order.
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    // Layer 0 with order 5 comes before layer 1 with order 0; within equal layer and order, z 10
    // comes before z 2 and is painted over by it.
    if (a.renderer->sortingLayer != b.renderer->sortingLayer) return a.renderer->sortingLayer < b.renderer->sortingLayer;
    if (a.renderer->sortingOrder != b.renderer->sortingOrder) return a.renderer->sortingOrder < b.renderer->sortingOrder;
    return a.z > b.z;
  });
  sorted_.clear();
  for (const Keyed& k : keyed) sorted_.push_back(k.renderer);
}

std::vector<Camera*> RenderSystem::CollectCameras() const {
  std::vector<Camera*> cameras;
  ForEachActive<Camera>([&](Camera& camera) { cameras.push_back(&camera); });
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    bool aTarget = a->target != nullptr, bTarget = b->target != nullptr;
    if (aTarget != bTarget) return aTarget;
    return a->depth < b->depth;
  });
  return cameras;
}

void RenderSystem::DrawFrame() {
  device_->BeginFrame();
  CollectRenderers();
  lastDrawn_ = 0;
  std::vector<Camera*> cameras = CollectCameras();
  bool screenCleared = false;
  for (Camera* camera : cameras) {
    if (camera->target) {
      const TexturePtr& texture = camera->target->Get(*device_);
      // A camera whose texture was refused is skipped whole, so its renderers do not land on
      // whichever target is current.
      if (!texture) continue;
      device_->SetTarget(texture);
    } else if (!screenCleared) {
      device_->SetTarget(nullptr);
      device_->Clear(Color::Black());
      screenCleared = true;
    }
    if (camera->clearMode == Camera::Clear::SolidColor) device_->Clear(camera->backgroundColor);
    DrawCamera(*camera, device_->TargetWidth(), device_->TargetHeight());
    if (camera->target) camera->target->MarkDrawn(*device_);
  }
  // Needed when the last camera drew into a texture or there was none; it also lifts any clip left
  // behind.
  device_->SetTarget(nullptr);
  if (!screenCleared) device_->Clear(Color::Black());
  for (Pass& pass : passes_) {
    pass.draw(*device_);
    // A pass may leave another target or a clip set; this gives the next pass, and a read back
    // after the last one, the whole screen.
    device_->SetTarget(nullptr);
  }
}

void RenderSystem::DrawCamera(Camera& camera, int targetWidth, int targetHeight) {
  RenderContext context(*device_, looks_, camera.WorldToPixels(targetWidth, targetHeight),
                        camera.PixelsPerUnit(targetHeight));
  for (Renderer* renderer : sorted_) {
    // The mask keeps the shift within 0..31, as a wider one would be undefined: layer 33 tests bit
    // 1, and layer -1 tests bit 31.
    const uint32_t bit = 1u << (static_cast<uint32_t>(renderer->renderLayer) & 31u);
    if ((camera.cullingMask & bit) == 0) continue;
    renderer->Draw(context);
    // Counted per camera, so a renderer seen by two cameras adds two.
    ++lastDrawn_;
  }
}

}  // namespace engine
