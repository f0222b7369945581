#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderDevice.h"

namespace engine::testkit {

/// A hidden SDL device on whatever video driver the test runs with (offscreen under ctest).
inline std::unique_ptr<SdlRenderDevice> OpenTestDevice(int width = 256, int height = 256) {
  SdlDeviceOptions options;
  options.width = width;
  options.height = height;
  options.hidden = true;
  options.vsync = false;
  options.resizable = true;
  return SdlRenderDevice::Create(options);
}

/// The screen as the last frame left it, once it is checked against the same frame drawn whole:
/// a frame that drew only where the screen changed must show what a whole frame shows.
inline Image CaptureCheckedAgainstAWholeFrame(RenderSystem& render) {
  const Image shown = render.CaptureScreen();  // nothing changed since that frame: nothing is drawn
  render.Device().ForgetScreen();
  Image whole = render.CaptureScreen();
  size_t differing = shown.pixels.size() == whole.pixels.size() ? 0 : whole.pixels.size();
  for (size_t i = 0; i < shown.pixels.size() && i < whole.pixels.size(); ++i) differing += shown.pixels[i] != whole.pixels[i];
  EXPECT_EQ(differing, 0u) << "bytes of the screen that differ from the frame drawn whole";
  return whole;
}

/// True when the pixel is within `tolerance` (0..255 per channel) of the colour.
inline ::testing::AssertionResult PixelNear(const Image& image, int x, int y, Color expected, int tolerance = 6) {
  Color c = image.ColorAt(x, y);
  const float e[4] = {expected.r, expected.g, expected.b, expected.a};
  const float g[4] = {c.r, c.g, c.b, c.a};
  for (int i = 0; i < image.channels; ++i) {
    if (std::fabs(e[i] - g[i]) * 255.0f > static_cast<float>(tolerance)) {
      return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is (" << g[0] * 255 << ", "
                                           << g[1] * 255 << ", " << g[2] * 255 << ", " << g[3] * 255
                                           << "), expected (" << e[0] * 255 << ", " << e[1] * 255 << ", "
                                           << e[2] * 255 << ", " << e[3] * 255 << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace engine::testkit
