#pragma once
#include <cstdint>
#include <memory>

#include "engine/render/PreparedTexture.h"
#include "engine/render/Texture.h"

struct SDL_Texture;

namespace engine {

/// A texture of the SDL backend. Static textures keep the texels they were made from so the device can
/// rebuild them after a device reset; render targets are rebuilt empty.
class SdlTexture final : public Texture {
 public:
  SdlTexture(SDL_Texture* handle, int width, int height, bool renderTarget, Bytes texels, TexelOrder order,
             std::weak_ptr<void> deviceAlive);
  ~SdlTexture() override;

  SDL_Texture* Handle() const { return handle_; }
  /// The texels it was made from, in Order() (empty for render targets).
  const Bytes& Texels() const { return texels_; }
  TexelOrder Order() const { return order_; }
  /// Swaps in a rebuilt handle; the old one is destroyed.
  void Replace(SDL_Texture* handle);

 private:
  SDL_Texture* handle_;
  Bytes texels_;
  TexelOrder order_;
  std::weak_ptr<void> deviceAlive_;
};

}  // namespace engine
