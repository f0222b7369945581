/*
 * Registers named drawings in a texture cache and checks when a request returns a stored texture
 * and when it makes a new one. A look must be registered before Get can find it, either by name or
 * by a handle from Find. On a real device a miss bakes the art and raises BakeCount; on the
 * headless one it gives a texture of the right size with no baking.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// The name is the same for every colour, so registering a second Dot replaces the first.
VectorArt Dot(Color color) {
  return VectorArt::FromDrawing("dot", {1, 1}, [color](Canvas2D& c) {
    c.Circle(0.5f, 0.5f, 0.4f);
    c.SetColor(color);
    c.Fill();
  });
}

TEST(TextureCacheTest, BakesOncePerLookAndSize) {
  auto device = testkit::OpenTestDevice(64, 64);
  ASSERT_NE(device, nullptr);
  TextureCache cache(*device);
  cache.Register(Dot(Color{1, 0, 0, 1}));
  TexturePtr first = cache.Get("dot", {32, 32});
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(cache.Get("dot", {32, 32}), first);
  EXPECT_EQ(cache.BakeCount(), 1);
  TexturePtr larger = cache.Get("dot", {64, 64});
  EXPECT_NE(larger, first);
  EXPECT_EQ(larger->Width(), 64);
  EXPECT_EQ(cache.BakeCount(), 2);
}

TEST(TextureCacheTest, ReRegisteringALookDropsItsOldTextures) {
  NullRenderDevice device(64, 64);
  TextureCache cache(device);
  cache.Register(Dot(Color{1, 0, 0, 1}));
  // Holding the old texture keeps its address in use, so the comparison below cannot be fooled by
  // a new texture at the same place.
  TexturePtr old = cache.Get("dot", {8, 8});
  cache.Register(Dot(Color{0, 0, 1, 1}));
  EXPECT_NE(cache.Get("dot", {8, 8}), old);
}

TEST(TextureCacheTest, HeadlessDeviceGetsSizedTexturesWithoutBaking) {
  NullRenderDevice device(64, 64);
  TextureCache cache(device);
  cache.Register(Dot(Color::White()));
  TexturePtr texture = cache.Get("dot", {40, 20});
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->Width(), 40);
  EXPECT_EQ(texture->Height(), 20);
  EXPECT_EQ(cache.BakeCount(), 0);
}

TEST(TextureCacheTest, UnknownLookIsReportedOnce) {
  NullRenderDevice device(64, 64);
  TextureCache cache(device);
  LogCapture log;
  EXPECT_EQ(cache.Get("nothing", {4, 4}), nullptr);
  EXPECT_EQ(cache.Get("nothing", {4, 4}), nullptr);
  // Two failed lookups share one warning, so a look requested every frame does not flood the log.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'nothing'"));
}

TEST(TextureCacheTest, OpaqueLooksAreBakedAtTheirShownSizeOthersOnTheLadder) {
  NullRenderDevice device(64, 64);
  TextureCache cache(device);
  VectorArt wall = Dot(Color::White());
  wall.name = "wall";
  wall.opaque = true;
  cache.Register(wall);
  cache.Register(Dot(Color::White()));
  TexturePtr exact = cache.GetShown(cache.Find("wall"), {1079.6f, 1920.2f});
  ASSERT_NE(exact, nullptr);
  // Opaque art takes the shown size rounded to whole pixels: 1079.6 gives 1080 and 1920.2 gives
  // 1920.
  EXPECT_EQ(exact->Width(), 1080);
  EXPECT_EQ(exact->Height(), 1920);
  EXPECT_TRUE(exact->IsOpaque()) << "headless, the art's word stands";
  TexturePtr ladder = cache.GetShown(cache.Find("dot"), {1080, 1920});
  EXPECT_EQ(ladder->Width(), TextureCache::LadderStep(1080));
  EXPECT_FALSE(ladder->IsOpaque());
  // An opaque look whose size keeps changing stops baking at every new size.
  for (int i = 0; i < 20; ++i) cache.GetShown(cache.Find("wall"), {100.0f + i, 100.0f + i});
  // The loop asks for 20 different sizes, and the limit also covers the wall and dot textures made
  // above.
  EXPECT_LE(cache.TextureCount(), 8u);
}

TEST(TextureCacheTest, AHandleOutlivesReRegisteringItsLook) {
  NullRenderDevice device(64, 64);
  TextureCache cache(device);
  cache.Register(Dot(Color{1, 0, 0, 1}));
  TextureCache::Handle handle = cache.Find("dot");
  TexturePtr old = cache.Get(handle, {8, 8});
  cache.Register(Dot(Color{0, 0, 1, 1}));
  // Registering again keeps the handle but not its textures, so callers may store a handle and
  // need not look the name up again.
  EXPECT_EQ(cache.Find("dot"), handle);
  TexturePtr fresh = cache.Get(handle, {8, 8});
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, old);
}

}  // namespace
}  // namespace engine
