#pragma once
#include <cstdint>
#include <memory>

#include "engine/render/RenderDevice.h"

namespace engine {

/// A picture that cameras draw into and sprites or particles show (a "render texture"). Holds
/// only its size until first drawn; the device texture is made on first use. Shared by owners.
class RenderTexture {
 public:
  RenderTexture(int width, int height) : width_(width), height_(height) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  /// The device texture, made on first use; nullptr when the device refused it (logged).
  const TexturePtr& Get(RenderDevice& device);
  /// The device texture if it exists yet (for drawing it).
  const TexturePtr& Existing() const { return texture_; }
  /// True once a camera drew into it and the device has not lost the pixels since.
  bool HasContent(const RenderDevice& device) const;
  /// Called by the render system after a camera drew into it.
  void MarkDrawn(const RenderDevice& device);

 private:
  int width_;
  int height_;
  TexturePtr texture_;
  RenderDevice* device_ = nullptr;
  bool drawn_ = false;
  uint64_t drawnGeneration_ = 0;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace engine
