/*
 * Creates zero-filled images and answers questions about their pixels by walking the packed bytes;
 * the alpha counts step four bytes at a time from offset 3.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cstring>

namespace engine {

Image Image::Blank(int width, int height, int channels) {
  Image image;
  image.width = std::max(0, width);
  image.height = std::max(0, height);
  image.channels = channels;
  // The cast makes the product run in size_t, so large pictures do not overflow int.
  image.pixels.assign(static_cast<size_t>(image.width) * image.height * channels, 0);
  return image;
}

Color Image::ColorAt(int x, int y) const {
  const uint8_t* p = At(x, y);
  float alpha = channels == 4 ? p[3] / 255.0f : 1.0f;
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, alpha};
}

bool Image::IsUniform() const {
  if (pixels.size() <= static_cast<size_t>(channels)) return true;
  // Whole pixels are compared, alpha included, so two fully transparent pixels with different RGB
  // bytes count as different.
  for (size_t i = channels; i < pixels.size(); i += channels) {
    if (std::memcmp(pixels.data(), pixels.data() + i, channels) != 0) return false;
  }
  return true;
}

int Image::CountPartialAlpha() const {
  if (channels != 4) return 0;
  int count = 0;
  for (size_t i = 3; i < pixels.size(); i += 4) count += pixels[i] > 0 && pixels[i] < 255;
  return count;
}

int Image::CountVisible() const {
  if (channels != 4) return width * height;
  int count = 0;
  for (size_t i = 3; i < pixels.size(); i += 4) count += pixels[i] > 0;
  return count;
}

}  // namespace engine
