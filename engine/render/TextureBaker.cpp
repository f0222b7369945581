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
    for (int x = 0; x < width; ++x) {
      uint32_t argb = row[x];
      uint32_t a = argb >> 24;
      uint8_t* out = image.At(x, y);
      out[3] = static_cast<uint8_t>(a);
      if (a == 0) continue;
      for (int c = 0; c < 3; ++c) {
        uint32_t premultiplied = (argb >> (16 - 8 * c)) & 0xff;
        out[c] = static_cast<uint8_t>(std::min<uint32_t>(255, (premultiplied * 255 + a / 2) / a));
      }
    }
  }
  return image;
}

// Linear filtering mixes in the colour of transparent neighbours; giving those the colour of the
// nearest visible pixel keeps edges from darkening.
void BleedEdgeColours(Image& image) {
  Image source = image;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (source.At(x, y)[3] != 0) continue;
      int sum[3] = {0, 0, 0}, count = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height) continue;
          const uint8_t* n = source.At(nx, ny);
          if (n[3] == 0) continue;
          for (int c = 0; c < 3; ++c) sum[c] += n[c];
          ++count;
        }
      }
      if (count == 0) continue;
      for (int c = 0; c < 3; ++c) image.At(x, y)[c] = static_cast<uint8_t>(sum[c] / count);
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
