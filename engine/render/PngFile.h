#pragma once
#include <optional>
#include <string>

#include "engine/render/Image.h"

namespace engine {

/// PNG files for photos, screenshots and test pictures (through libpng).
class PngFile {
 public:
  /// Writes an RGB or RGBA image; logs and returns false when it cannot.
  static bool Save(const Image& image, const std::string& path);
  /// Reads a PNG as straight RGBA; logs and returns nothing when the file is missing or broken.
  static std::optional<Image> Load(const std::string& path);
};

}  // namespace engine
