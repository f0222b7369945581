#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/render/TextureCoverage.h"

namespace engine {

/// A picture owned by a RenderDevice: baked art, rasterised text or a render target. Shared by
/// whoever draws it; the device's own resources are released when the last owner lets go. A
/// texture must not outlive its device.
class Texture : public std::enable_shared_from_this<Texture> {
 public:
  Texture(int width, int height, bool renderTarget) : width_(width), height_(height), renderTarget_(renderTarget) {}
  virtual ~Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  /// True for textures made by CreateRenderTarget: they can be drawn into with SetTarget.
  bool IsRenderTarget() const { return renderTarget_; }
  /// True when every pixel is fully opaque: the device may then copy it without blending.
  bool IsOpaque() const { return opaque_; }
  void SetOpaque(bool opaque) { opaque_ = opaque; }
  /// Where the texture is transparent or opaque; only textures made from pixels on a device that
  /// keeps pixels have one (render targets change, so they have none).
  const TextureCoverage* Coverage() const { return coverage_ ? &*coverage_ : nullptr; }
  void SetCoverage(TextureCoverage coverage) { coverage_ = std::move(coverage); }
  /// Unique among all textures made in this run, so that a new texture at a freed one's address is
  /// never taken for it.
  uint64_t Serial() const { return serial_; }
  /// Grows each time the texture's pixels change (a render target drawn into or lost).
  uint64_t ContentVersion() const { return contentVersion_; }
  void MarkContentChanged() { ++contentVersion_; }

 private:
  static uint64_t NextSerial() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
  }

  uint64_t serial_ = NextSerial();
  uint64_t contentVersion_ = 0;
  int width_;
  int height_;
  bool renderTarget_;
  bool opaque_ = false;
  std::optional<TextureCoverage> coverage_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
