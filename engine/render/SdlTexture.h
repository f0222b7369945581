#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

struct SDL_Texture;

namespace engine {

/// A texture of the SDL backend. Static textures keep a copy of their pixels so the device can
/// rebuild them after a device reset; render targets are rebuilt empty.
class SdlTexture final : public Texture {
 public:
  SdlTexture(SDL_Texture* handle, int width, int height, bool renderTarget, std::vector<uint8_t> pixels,
             std::weak_ptr<void> deviceAlive);
  ~SdlTexture() override;

  SDL_Texture* Handle() const { return handle_; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  /// Swaps in a rebuilt handle; the old one is destroyed.
  void Replace(SDL_Texture* handle);

 private:
  SDL_Texture* handle_;
  std::vector<uint8_t> pixels_;
  std::weak_ptr<void> deviceAlive_;
};

}  // namespace engine
