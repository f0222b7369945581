// An opaque full-screen look whose shown size moves (a zoom) is not baked again at every size.
#include <gtest/gtest.h>

#include "engine/render/NullRenderDevice.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Follows one opaque look through a TextureCache as its shown size creeps up, rests and then
// jumps, checking by texture identity, size and count when the cache reuses a bake and when it
// makes a new one.
VectorArt OpaqueWall() {
  VectorArt wall = VectorArt::FromDrawing("wall", {540, 960}, [](Canvas2D& c) {
    c.Rect(0, 0, 540, 960);
    c.SetColor(Color::White());
    c.Fill();
  });
  wall.opaque = true;
  return wall;
}

TEST(MovingOpaqueLookTest, IsShownFromANearBakeAndBakedAgainOnlyOnceItRests) {
  NullRenderDevice device(64, 64);
  TextureCache cache(device);
  cache.Register(OpaqueWall());
  TextureCache::Handle wall = cache.Find("wall");
  TexturePtr first = cache.GetShown(wall, {557, 989});
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Width(), 557) << "first shown: at its size";
  for (Vec2 zoom : {Vec2{559, 993}, Vec2{561, 997}, Vec2{563, 1000}})
    EXPECT_EQ(cache.GetShown(wall, zoom), first) << "a zoom reuses the bake it started from";
  EXPECT_EQ(cache.TextureCount(), 1u);
  TexturePtr rested;
  // Asks for one unchanged size 30 times, as 30 frames at rest would; the new bake may come at any
  // of them, since only the last result is checked.
  for (int frame = 0; frame < 30; ++frame) rested = cache.GetShown(wall, {563, 1000});
  ASSERT_NE(rested, nullptr);
  EXPECT_EQ(rested->Width(), 563) << "at rest it is baked at its new size";
  EXPECT_EQ(rested->Height(), 1000);
  EXPECT_EQ(cache.TextureCount(), 1u) << "which replaces the one it passed through";
  // Exactly twice the rested size of 563 by 1000.
  TexturePtr far = cache.GetShown(wall, {1126, 2000});
  ASSERT_NE(far, nullptr);
  EXPECT_EQ(far->Width(), TextureCache::LadderStep(1126)) << "too far from any bake: the ladder";
}

}  // namespace
}  // namespace engine
