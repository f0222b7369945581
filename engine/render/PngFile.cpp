#include "engine/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

void EnsurePngCodec() {
  static const bool ready = [] {
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) Log::Warning(std::string("PNG codec: ") + IMG_GetError());
    return true;
  }();
  (void)ready;
}

}  // namespace

bool PngFile::Save(const Image& image, const std::string& path) {
  if (image.Empty() || (image.channels != 3 && image.channels != 4) ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height * image.channels) {
    Log::Error("cannot write " + path + ": the image is empty or malformed");
    return false;
  }
  EnsurePngCodec();
  const Uint32 format = image.channels == 4 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
  // SDL only reads the pixels here, but its API takes them as mutable.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                                            image.height, image.channels * 8,
                                                            image.width * image.channels, format);
  if (!surface) {
    Log::Error("cannot write " + path + ": " + SDL_GetError());
    return false;
  }
  const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!saved) Log::Error("cannot write " + path + ": " + IMG_GetError());
  SDL_FreeSurface(surface);
  return saved;
}

std::optional<Image> PngFile::Load(const std::string& path) {
  EnsurePngCodec();
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    Log::Error("cannot read " + path + ": " + IMG_GetError());
    return std::nullopt;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    Log::Error("cannot read " + path + ": " + SDL_GetError());
    return std::nullopt;
  }
  Image image = Image::Blank(rgba->w, rgba->h, 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(image.At(0, y), static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace engine
