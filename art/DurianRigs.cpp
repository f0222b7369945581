/*
 * Builds the durian's skeletons in code: each function adds bones, slots and regions to a
 * SkeletonBuilder, then keys its animations and returns the built data. Regions, attachments and
 * bones are tied together only by their name strings, so a renamed look or slot has to be changed
 * everywhere it is used. The pictures come from the looks registered under the same paths, such as
 * "durian/bomb" and "fx/boom".
 */
#include "art/DurianRigs.h"

#include <cmath>

#include "art/BirdMotion.h"
#include "art/SliceSeedLooks.h"
#include "engine/anim/SkeletonBuilder.h"

namespace art {

using engine::BlendMode;
using engine::Color;
using engine::SkeletonBuilder;
using M = BirdMotion;

std::shared_ptr<const engine::SkeletonData> DurianRigs::SliceSeed(const std::string& fruit) {
  SkeletonBuilder b(fruit + "_seed");
  // The icon hangs from the root, not from the slice, so squeezing the slice for a narrower ring
  // leaves the icon undistorted.
  b.Bone("root", "", 0, 0).Bone("slice", "root", 0, 0).Bone("icon", "root", 0, 0.02f);
  b.Slot("base", "slice", "base").Slot("icon", "icon", "");
  const float w = SliceSeedLooks::kWorldSize.x, h = SliceSeedLooks::kWorldSize.y;
  const std::string f = fruit + "/slice_";
  // Each skin puts its own picture under the shared attachment name "base". Only skins given an
  // icon path also define "icon", the name that every shape animation asks for.
  auto skin = [&](const std::string& name, const std::string& base, const std::string& icon) {
    b.Skin(name).Region("base", "base", f + base, 0, 0, w, h);
    if (!icon.empty()) b.Region("icon", "icon", icon, 0, 0, 0.24f, 0.29f);
  };
  skin("normal", "normal1", "");
  for (const char* n : {"1", "2", "3"}) skin(std::string("normal") + n, std::string("normal") + n, "");
  skin("bad", "bad", "");
  skin("empty", "empty", "");
  skin("tnt", "socket", "seeds/bomb");
  skin("color", "socket", "seeds/color");
  skin("space", "socket", "seeds/ufo");
  skin("ice", "socket", "seeds/freeze");
  skin("aim", "socket", "seeds/fire");
  // The slice is drawn 24 degrees wide; rings of more seeds squeeze it to their width. Each shape
  // breathes a little so the ring never looks frozen.
  for (int degrees : {24, 20, 18, 15}) {
    // For 24 seeds a slice is 360 / 24 = 15 degrees wide, so sx is 0.625, swelling to about 0.644
    // at mid-loop. First and last keys are equal, so the loop has no jump.
    const float sx = static_cast<float>(degrees) / 24.0f;
    b.Animation(std::to_string(degrees), 2.0f);
    b.Scale("slice", {{0, sx, 1}, {1.0f, sx * 1.03f, 0.98f}, {2.0f, sx, 1}});
    b.SlotAttachment("icon", {{0, "icon"}});
    b.Rotate("icon", {{0, -6}, {1.0f, 6}, {2.0f, -6}});
  }
  return b.Build();
}

std::shared_ptr<const engine::SkeletonData> DurianRigs::Bomb() {
  SkeletonBuilder b("durian_bomb");
  b.Bone("root", "", 0, 0).Bone("bomb", "root", 0, 0);
  b.Slot("bomb", "bomb", "bomb");
  b.Region("bomb", "bomb", "durian/bomb", 0.03f, 0.05f, 0.8f, 0.8f);
  // Calm at first; every quarter of the detonators pressed makes it shake harder and faster.
  const float lengths[] = {1.6f, 1.0f, 0.5f, 0.25f};
  const float swings[] = {3, 6, 9, 12};
  for (int i = 0; i < 4; ++i) {
    // One loop swings from -s to s and back: 6 degrees in 0.8 s for the first animation, 24
    // degrees in 0.125 s for the fourth. The squash grows with the swing too, from 1.2% to 4.8%,
    // and peaks twice per loop.
    const float t = lengths[i], s = swings[i];
    b.Animation("bomb_idle" + std::to_string(i + 1), t);
    b.Rotate("bomb", {{0, -s}, {t * 0.5f, s}, {t, -s}});
    b.Scale("bomb", {{0, 1, 1}, {t * 0.25f, 1 + s * 0.004f, 1 - s * 0.004f}, {t * 0.5f, 1, 1},
                     {t * 0.75f, 1 + s * 0.004f, 1 - s * 0.004f}, {t, 1, 1}});
    // The tint goes 0, 15, 30 and 45% of the way to red, so the first animation stays white.
    const Color hot = Color::Lerp(Color::White(), Color::Hex(0xff7060), 0.15f * static_cast<float>(i));
    b.SlotColor("bomb", {{0, Color::White()}, {t * 0.5f, hot}, {t, Color::White()}});
  }
  return b.Build();
}

std::shared_ptr<const engine::SkeletonData> DurianRigs::Counter() {
  SkeletonBuilder b("durian_counter");
  b.Bone("root", "", 0, 0).Bone("hand", "root", 0, 0);
  b.Slot("dial", "root", "dial").Slot("hand", "hand", "hand");
  b.Region("dial", "dial", "durian/counter_dial", 0, 0, 1.1f, 1.1f);
  // The 0.48 offset is the radius of the dial's band, 96 drawing units * 1.1 / 220, so turning the
  // bone at the centre carries the hand along the band.
  b.Region("hand", "hand", "durian/counter_hand", 0, 0.48f, 0.1f, 0.15f);
  // Time 0 to 1 is the share of detonators pressed: the hand goes once round, the dial reddens.
  b.Animation("timer_ide", 1.0f);
  // Linear keys make the angle exactly -360 times the time: held at 0.25, the hand stands at -90.
  b.Rotate("hand", {{0, 0, M::kLinear}, {0.5f, -180, M::kLinear}, {1.0f, -360}});
  b.SlotColor("dial", {{0, Color::White()}, {1.0f, Color::Hex(0xff8a7a)}});
  return b.Build();
}

std::shared_ptr<const engine::SkeletonData> DurianRigs::Explosion() {
  SkeletonBuilder b("durian_explosion");
  b.Bone("root", "", 0, 0);
  b.Bone("boom", "root", 0, 0).Bone("smoke", "root", 0, 0);
  b.Slot("smoke", "smoke", "").Slot("boom", "boom", "", Color::White(), BlendMode::Normal);
  b.Region("smoke", "smoke", "fx/smoke", 0, 0, 2.2f, 2.2f);
  b.Region("boom", "boom", "fx/boom", 0, 0, 2.4f, 2.4f);
  constexpr int kShards = 8;
  for (int i = 0; i < kShards; ++i) {
    const std::string name = "shard" + std::to_string(i);
    b.Bone(name, "root", 0, 0);
    b.Slot(name, name, "");
    b.Region(name, "shard", "durian/shard", 0, 0, 0.3f, 0.3f);
  }
  b.Animation("explode", 1.0f);
  // The slots start empty, which keeps the rig hidden at rest. Boom and smoke are removed at the
  // moment their colour keys reach alpha 0, so neither vanishes abruptly.
  b.SlotAttachment("boom", {{0, "boom"}, {0.5f, ""}});
  b.SlotAttachment("smoke", {{0, "smoke"}, {1.0f, ""}});
  b.Scale("boom", {{0, 0.2f, 0.2f, M::kOut}, {0.15f, 1.1f, 1.1f, M::kOut}, {0.5f, 1.4f, 1.4f}});
  b.SlotColor("boom", {{0, Color::White()}, {0.3f, Color::White()}, {0.5f, Color{1, 1, 1, 0}}});
  b.Scale("smoke", {{0, 0.3f, 0.3f}, {0.4f, 1.0f, 1.0f, M::kOut}, {1.0f, 1.3f, 1.3f}});
  b.SlotColor("smoke", {{0, Color::White()}, {0.5f, Color::White()}, {1.0f, Color{1, 1, 1, 0}}});
  // The shell's pieces fly out in every direction, spinning.
  for (int i = 0; i < kShards; ++i) {
    // Must give the same names as the loop above, which created these bones and slots.
    const std::string name = "shard" + std::to_string(i);
    // Shards leave 45 degrees apart, the first at 13.5. Their distances cycle through 2.2, 2.5 and
    // 2.8, and neighbours spin opposite ways, so the burst looks uneven yet is the same each time.
    const float a = (static_cast<float>(i) + 0.3f) * 2 * engine::kPi / kShards;
    const float d = 2.2f + 0.3f * static_cast<float>(i % 3);
    b.SlotAttachment(name, {{0, "shard"}, {1.0f, ""}});
    b.Translate(name, {{0, std::cos(a) * 0.8f, std::sin(a) * 0.8f, M::kOut}, {1.0f, std::cos(a) * d, std::sin(a) * d}});
    b.Rotate(name, {{0, 0, M::kLinear}, {1.0f, (i % 2 == 0 ? 1.0f : -1.0f) * 400}});
  }
  return b.Build();
}

}  // namespace art
