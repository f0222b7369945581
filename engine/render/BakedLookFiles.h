#pragma once
#include <cstdint>

#include "engine/render/Image.h"
#include "engine/render/TextureBaker.h"
#include "engine/render/VectorArt.h"

namespace engine {

/// Baked looks kept in the disk cache (DiskCache) between runs, so that a start need not
/// rasterise again what the last one did. A file is used only when its key says it was made
/// from this very look: the look's name, design size, opaqueness and pixel size, and the layout
/// of the files; the drawing's code is covered by the cache's folder per build. A missing,
/// damaged or outdated file is baked again (and the fault logged by the cache).
class BakedLookFiles {
 public:
  /// The look's pixels at that size: read from the cache when it holds them, else baked and
  /// stored for the next start. With the cache off, simply baked.
  static Image BakeOrLoad(const VectorArt& art, PixelSize size);
  /// The key of the look's file at that size.
  static uint64_t KeyFor(const VectorArt& art, PixelSize size);
};

}  // namespace engine
