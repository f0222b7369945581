#include "engine/render/TextureBaker.h"

#include <cairo.h>

#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kMaxBakeSide = 4096;

// Cairo keeps premultiplied native-endian ARGB words; textures take straight RGBA bytes.
Image ToStraightRgba(cairo_surface_t* surface, int width, int height) {
  cairo_surface_flush(surface);
  const uint8_t* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  Image image = Image::Blank(width, height, 4);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    uint8_t* out = image.At(0, y);
    for (int x = 0; x < width; ++x, out += 4) {
      const uint32_t argb = row[x];
      const uint32_t a = argb >> 24;
      out[3] = static_cast<uint8_t>(a);
      if (a == 0) continue;
      if (a == 255) {  // most pixels of a picture: nothing to divide
        out[0] = static_cast<uint8_t>(argb >> 16);
        out[1] = static_cast<uint8_t>(argb >> 8);
        out[2] = static_cast<uint8_t>(argb);
        continue;
      }
      for (int c = 0; c < 3; ++c) {
        uint32_t premultiplied = (argb >> (16 - 8 * c)) & 0xff;
        out[c] = static_cast<uint8_t>(std::min<uint32_t>(255, (premultiplied * 255 + a / 2) / a));
      }
    }
  }
  return image;
}

// Linear filtering mixes in the colour of transparent neighbours; giving those the colour of the
// nearest visible pixel keeps edges from darkening. Done in place: only the colour of transparent
// pixels changes, and only visible pixels are read for it, so no pixel read is one already written.
void BleedEdgeColours(Image& image) {
  const int width = image.width, height = image.height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* pixel = image.At(x, y);
      if (pixel[3] != 0) continue;
      int sum[3] = {0, 0, 0}, count = 0;
      for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, height - 1); ++ny) {
        for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, width - 1); ++nx) {
          const uint8_t* n = image.At(nx, ny);
          if (n[3] == 0) continue;
          for (int c = 0; c < 3; ++c) sum[c] += n[c];
          ++count;
        }
      }
      if (count == 0) continue;
      for (int c = 0; c < 3; ++c) pixel[c] = static_cast<uint8_t>(sum[c] / count);
    }
  }
}

}  // namespace

PixelSize TextureBaker::PixelSizeFor(Vec2 size, float pixelsPerUnit) {
  auto side = [&](float units) {
    float pixels = std::ceil(std::fabs(units * pixelsPerUnit) - 1e-3f);
    return static_cast<int>(Clamp(std::isfinite(pixels) ? pixels : 1, 1, kMaxBakeSide));
  };
  return {side(size.x), side(size.y)};
}

Image TextureBaker::Bake(const VectorArt& art, int width, int height) {
  width = std::clamp(width, 1, kMaxBakeSide);
  height = std::clamp(height, 1, kMaxBakeSide);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  if (art.draw) {
    cairo_scale(cr, width / std::max(art.designSize.x, 1e-6f), height / std::max(art.designSize.y, 1e-6f));
    Canvas2D canvas(cr, art.designSize);
    art.draw(canvas);
  } else {
    Log::Error("art '" + art.name + "' has no drawing: it bakes transparent");
  }
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    Log::Error("art '" + art.name + "': drawing failed: " + cairo_status_to_string(cairo_status(cr)));
  }
  cairo_destroy(cr);
  Image image = ToStraightRgba(surface, width, height);
  cairo_surface_destroy(surface);
  BleedEdgeColours(image);
  return image;
}

}  // namespace engine
