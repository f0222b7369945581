/*
 * Bakes the catalogue of looks to small images on the CPU and checks that each shows a picture of
 * the right shape, that ids resolve to a single entry, and that bad seeds come out darker than
 * good ones. The tests walk LookLibrary::All() or ask Find() by id, then read the baked pixels.
 * The last test registers the same catalogue in a texture cache on a null device.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "art/LookLibrary.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/TextureBaker.h"

namespace {

// Bakes each look small, keeping its shape, so the whole catalogue bakes quickly.
engine::PixelSize SmallSize(engine::Vec2 size) {
  // The longer side becomes 72 pixels: a 720 x 960 look bakes at 54 x 72. The floor of 8 keeps a
  // very thin look from shrinking to nothing, at the price of its exact proportions.
  float fit = 72.0f / std::max(size.x, size.y);
  return {std::max(8, static_cast<int>(std::lround(size.x * fit))), std::max(8, static_cast<int>(std::lround(size.y * fit)))};
}

TEST(LookLibraryTest, EveryLookBakesToAVisibleNonUniformPictureOfItsSize) {
  ASSERT_FALSE(art::LookLibrary::All().empty());
  for (const art::Look& look : art::LookLibrary::All()) {
    SCOPED_TRACE(look.art.name);
    EXPECT_GT(look.size.x, 0);
    EXPECT_GT(look.size.y, 0);
    // The drawing's rectangle has the look's proportions, so it is not stretched when shown.
    EXPECT_NEAR(look.art.designSize.x / look.art.designSize.y, look.size.x / look.size.y, 0.02f);
    engine::PixelSize px = SmallSize(look.size);
    engine::Image image = engine::TextureBaker::Bake(look.art, px.width, px.height);
    EXPECT_EQ(image.width, px.width);
    EXPECT_EQ(image.height, px.height);
    EXPECT_FALSE(image.IsUniform());
    // At least a fiftieth of the canvas must show: for 54 x 72 that is more than 77 of 3888
    // pixels. The bound is low so that thin drawings pass.
    EXPECT_GT(image.CountVisible(), px.width * px.height / 50);
  }
}

TEST(LookLibraryTest, IdsAreUniqueAndFindable) {
  for (const art::Look& look : art::LookLibrary::All()) {
    const art::Look* found = art::LookLibrary::Find(look.art.name);
    ASSERT_NE(found, nullptr) << look.art.name;
    // Addresses are compared, not names. If two entries shared an id, Find() could return only one
    // of them and the other would fail here.
    EXPECT_EQ(found, &look) << "duplicate id " << look.art.name;
  }
  EXPECT_EQ(art::LookLibrary::Find("corn/no_such_look"), nullptr);
}

TEST(LookLibraryTest, ProvidesEveryLookTheLevelPlayNames) {
  const char* ids[] = {"corn/seed_good", "corn/seed_good_eaten", "corn/seed_bad", "corn/seed_bad_eaten", "corn/middle",
                       "corn/back", "seeds/bomb_detonator", "seeds/bomb", "seeds/freeze", "seeds/fire",
                       "seeds/tutor_arrow", "seeds/laser_beam", "backgrounds/corn", "backgrounds/pea",
                       "backgrounds/watermelon", "backgrounds/garnet", "backgrounds/raspberry", "backgrounds/blackberry",
                       "backgrounds/cherry", "backgrounds/rotator", "backgrounds/pistachio", "backgrounds/almond",
                       "backgrounds/hazelnut", "backgrounds/durian", "backgrounds/apple", "backgrounds/fog",
                       "hud/star_full", "hud/star_empty", "ui/coin"};
  for (const char* id : ids) EXPECT_NE(art::LookLibrary::Find(id), nullptr) << id;
}

TEST(LookLibraryTest, BadSeedsAreDarkerThanGoodSeeds) {
  // Good seeds read warm and bright, bad ones dark: compare the mean colour value of the two bakes.
  auto brightness = [](const std::string& id) {
    const art::Look* look = art::LookLibrary::Find(id);
    engine::Image image = engine::TextureBaker::Bake(look->art, 50, 60);
    double sum = 0;
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        engine::Color c = image.ColorAt(x, y);
        // Clear background and soft edges are left out, so the mean reflects the seed's solid
        // colours and not how much of the canvas it fills.
        if (c.a < 0.9f) continue;
        sum += std::max({c.r, c.g, c.b});  // HSV value: bright and saturated count alike
        ++count;
      }
    }
    // With no solid pixel the divisor is 1 and the result 0, which avoids dividing by zero.
    return sum / std::max(count, 1);
  };
  for (const char* fruit : {"corn", "pea", "cherry", "blackberry", "almond", "durian"}) {
    std::string f = fruit;
    // The margin of 0.2 is a fifth of the full brightness range, so a barely darker bad seed
    // fails.
    EXPECT_GT(brightness(f + "/seed_good"), brightness(f + "/seed_bad") + 0.2) << fruit;
  }
}

TEST(LookLibraryTest, RegisteringFillsTheTextureCache) {
  engine::NullRenderDevice device(540, 960);
  engine::TextureCache cache(device);
  art::RegisterLooks(cache);
  for (const art::Look& look : art::LookLibrary::All()) EXPECT_TRUE(cache.Has(look.art.name)) << look.art.name;
}

}  // namespace
