/*
 * Holds one SDL texture handle and frees it on destruction or when a rebuilt one replaces it. Both
 * paths first ask whether the device token has expired, because SDL_DestroyRenderer frees the
 * renderer's textures and a second destroy would touch freed memory.
 */
#include "engine/render/SdlTexture.h"

#include <SDL.h>

namespace engine {

SdlTexture::SdlTexture(SDL_Texture* handle, int width, int height, bool renderTarget, Bytes texels, TexelOrder order,
                       std::weak_ptr<void> deviceAlive)
    : Texture(width, height, renderTarget),
      handle_(handle),
      texels_(std::move(texels)),
      order_(order),
      deviceAlive_(std::move(deviceAlive)) {}

SdlTexture::~SdlTexture() {
  // Destroying the renderer already freed every texture it made.
  if (handle_ && !deviceAlive_.expired()) SDL_DestroyTexture(handle_);
}

void SdlTexture::Replace(SDL_Texture* handle) {
  if (handle_ && !deviceAlive_.expired()) SDL_DestroyTexture(handle_);
  handle_ = handle;
  MarkContentChanged();
}

}  // namespace engine
