/*
 * Moves pictures between memory and PNG files through libpng's simplified API, which keeps its
 * state and error text in a png_image. Save checks the pixel buffer, then writes it in one call.
 * Load reads the header, checks the size, and only then allocates and decodes.
 */
#include "engine/render/PngFile.h"

#include <png.h>

#include <cstring>

#include "engine/core/Log.h"

namespace engine {

bool PngFile::Save(const Image& image, const std::string& path) {
  // libpng is given no buffer length, so the byte count must match exactly: a 2x3 RGB image needs
  // 18. Casting the width first keeps the product in size_t.
  if (image.Empty() || (image.channels != 3 && image.channels != 4) ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height * image.channels) {
    Log::Error("cannot write " + path + ": the image is empty or malformed");
    return false;
  }
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = image.channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  const bool saved = png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), image.width * image.channels,
                                             nullptr) != 0;
  if (!saved) Log::Error("cannot write " + path + ": " + png.message);
  png_image_free(&png);
  return saved;
}

std::optional<Image> PngFile::Load(const std::string& path) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
    Log::Error("cannot read " + path + ": " + png.message);
    png_image_free(&png);
    return std::nullopt;
  }
  // Checked before Blank allocates; at the limit the pixels take 16384 × 16384 × 4 bytes, 1 GiB.
  constexpr png_uint_32 kMaxSide = 16384;  // a picture this game could have written
  if (png.width > kMaxSide || png.height > kMaxSide) {
    Log::Error("cannot read " + path + ": " + std::to_string(png.width) + "x" + std::to_string(png.height) + " is too large");
    png_image_free(&png);
    return std::nullopt;
  }
  // Set between the two read calls, so libpng converts whatever the file holds to four 8-bit
  // channels.
  png.format = PNG_FORMAT_RGBA;
  Image image = Image::Blank(static_cast<int>(png.width), static_cast<int>(png.height), 4);
  if (png_image_finish_read(&png, nullptr, image.pixels.data(), image.width * 4, nullptr) == 0) {
    Log::Error("cannot read " + path + ": " + png.message);
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

}  // namespace engine
