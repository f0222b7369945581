#include "engine/render/RenderTexture.h"

namespace engine {

const TexturePtr& RenderTexture::Get(RenderDevice& device) {
  // A texture belongs to one device; a new device (a restarted renderer) gets a new one.
  if (!texture_ || device_ != &device) {
    texture_ = device.CreateRenderTarget(width_, height_);
    device_ = &device;
    drawn_ = false;
  }
  return texture_;
}

bool RenderTexture::HasContent(const RenderDevice& device) const {
  return drawn_ && device_ == &device && drawnGeneration_ == device.TargetsGeneration();
}

void RenderTexture::MarkDrawn(const RenderDevice& device) {
  drawn_ = true;
  drawnGeneration_ = device.TargetsGeneration();
}

}  // namespace engine
