#pragma once
#include <cstdint>

#include "engine/render/PreparedTexture.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/TextureBaker.h"
#include "engine/render/VectorArt.h"

namespace engine {

/// Baked looks kept in the disk cache (DiskCache) between runs, so that a start need not
/// rasterise again what the last one did. The file holds the texels as the device keeps them
/// (its byte order), whether they are all opaque and their coverage map: a later start hands
/// them to the device as they are read. A file is used only when its key says it was made from
/// this very look for this kind of device: the look's name, design size, opaqueness and pixel
/// size, the device's byte orders and the layout of the files; the drawing's code is covered by
/// the cache's folder per build. A missing, damaged or outdated file is baked again (and the
/// fault logged).
class BakedLookFiles {
 public:
  /// The look's texels at that size for the device: read from the cache when it holds them,
  /// else baked and stored for the next start. With the cache off, simply baked.
  static PreparedTexture BakeOrLoad(const VectorArt& art, PixelSize size, const RenderDevice& device);
  /// The key of the look's file at that size for the device.
  static uint64_t KeyFor(const VectorArt& art, PixelSize size, const RenderDevice& device);
};

}  // namespace engine
