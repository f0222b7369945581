/*
 * Implements the device calls with sizes alone: the screen is held to at least 1 by 1, and a read
 * returns a zero-filled image of the current target's size.
 */
#include "engine/render/NullRenderDevice.h"

#include <algorithm>

namespace engine {

NullRenderDevice::NullRenderDevice(int screenWidth, int screenHeight)
    : width_(std::max(1, screenWidth)), height_(std::max(1, screenHeight)) {}

void NullRenderDevice::Resize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

Image NullRenderDevice::DoReadPixels(PixelFormat format) {
  return Image::Blank(TargetWidth(), TargetHeight(), format == PixelFormat::Rgba ? 4 : 3);
}

TexturePtr NullRenderDevice::DoCreateTexture(PreparedTexture& texels) {
  // Takes just the dimensions from the texels; their pixel data is not used.
  return std::make_shared<Texture>(texels.width, texels.height, false);
}

TexturePtr NullRenderDevice::DoCreateRenderTarget(int width, int height) {
  return std::make_shared<Texture>(width, height, true);
}

}  // namespace engine
