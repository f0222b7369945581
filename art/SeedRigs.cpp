/*
 * Builds the skeletons and timed animations of the things that live on a fruit. Each rig follows
 * one order: bones, then slots hung on those bones, then regions that give a slot its named
 * images, then animations. The timeline calls name a bone or a slot but no animation, so they
 * belong to the Animation call above them and must stay below it. Plain strings tie bones, slots,
 * attachments and image paths together, so a rename has to be made at every use. Each function
 * builds a new skeleton and returns it as shared read-only data.
 */
#include "art/SeedRigs.h"

#include "art/BirdMotion.h"
#include "engine/anim/SkeletonBuilder.h"

namespace art {

using engine::BlendMode;
using engine::Color;
using engine::SkeletonBuilder;
using M = BirdMotion;

namespace {

// Gives a bone a uniform rest scale, for the rigs whose bone has to start almost invisible.
engine::BoneData Bone(std::string name, std::string parent, float x, float y, float scale = 1) {
  engine::BoneData b;
  b.name = std::move(name);
  b.parent = std::move(parent);
  b.x = x;
  b.y = y;
  b.scaleX = scale;
  b.scaleY = scale;
  return b;
}

}  // namespace

std::shared_ptr<const engine::SkeletonData> SeedRigs::Respawn() {
  // A sprout grows out of the empty socket over the whole regrowth, then pops into a seed. At rest
  // (an ordinary eaten seed) the sprout is too small to see.
  SkeletonBuilder b("seed_respawn");
  // The rest scale equals the first scale key of "respawn", so the sprout does not jump when the
  // regrowth starts.
  b.Bone("root", "", 0, 0).Bone(Bone("sprout", "root", 0, -0.12f, 0.001f));
  b.Slot("sprout", "sprout", "sprout").Slot("pop", "root", "");
  // The image centre sits 0.15 above the bone. In the sprout drawing the stem's foot is 50 design
  // units below the centre, and 50 * 0.36 / 120 = 0.15, so the foot lands on the bone and the
  // sprout grows and sways from its root.
  b.Region("sprout", "sprout", "seeds/respawn_sprout", 0, 0.15f, 0.3f, 0.36f);
  b.Region("pop", "pop", "fx/spark", 0, 0, 0.4f, 0.4f);
  // The key times below are literals up to 5.5, so this length has to stay above 5.5 for the keys
  // to remain in order.
  constexpr float kLength = 5.83333f;
  b.Animation("respawn", kLength);
  b.Scale("sprout", {{0, 0.001f, 0.001f}, {0.3f, 0.2f, 0.2f, M::kOut}, {2.5f, 0.55f, 0.55f}, {5.0f, 0.95f, 0.95f},
                     {5.5f, 1.15f, 0.85f, M::kOut}, {kLength, 1, 1, M::kBack}});
  b.Rotate("sprout", {{0, 0}, {1.5f, 6}, {3.0f, -6}, {4.5f, 5}, {kLength, 0}});
  // The spark hangs on the root, so the sprout's scale and sway do not reach it. It shows for the
  // last third of a second, from 5.5 to the end.
  b.SlotAttachment("pop", {{0, ""}, {5.5f, "pop"}, {kLength, ""}});
  return b.Build();
}

std::shared_ptr<const engine::SkeletonData> SeedRigs::Laser() {
  SkeletonBuilder b("seed_laser");
  b.Bone("root", "", 0, 0).Bone("crystal", "root", 0, 0);
  b.Slot("glow", "root", "glow", Color{1, 1, 1, 0.6f}, BlendMode::Additive).Slot("crystal", "crystal", "crystal");
  b.Region("glow", "glow", "fx/flash", 0, 0, 0.42f, 0.42f);
  b.Region("crystal", "crystal", "seeds/laser", 0, 0, 0.3f, 0.36f);
  b.Animation("idle", 1.2f);
  b.Translate("crystal", {{0, 0, 0}, {0.6f, 0, 0.02f}, {1.2f, 0, 0}});
  // The glow is brightest at 0.6 s, when the crystal is at the top of its bob. The first and last
  // keys agree, so a repeat has no seam.
  b.SlotColor("glow", {{0, Color{1, 1, 1, 0.3f}}, {0.6f, Color{1, 1, 1, 0.8f}}, {1.2f, Color{1, 1, 1, 0.3f}}});
  return b.Build();
}

std::shared_ptr<const engine::SkeletonData> SeedRigs::ColorSeed() {
  SkeletonBuilder b("seed_color");
  b.Bone("root", "", 0, 0).Bone("swirl", "root", 0, 0.02f);
  b.Slot("swirl", "swirl", "swirl");
  // The offset of -0.02 cancels the bone's 0.02, so the unturned image is centred on the root.
  b.Region("swirl", "swirl", "seeds/color", 0, -0.02f, 0.3f, 0.36f);
  b.Animation("idle", 2.0f);
  // The angle runs on to -360 instead of back to 0, so the swirl keeps turning one way at 180
  // degrees a second and ends in its starting pose.
  b.Rotate("swirl", {{0, 0, M::kLinear}, {1.0f, -180, M::kLinear}, {2.0f, -360}});
  b.Scale("swirl", {{0, 1, 1}, {0.5f, 1.06f, 1.06f}, {1.0f, 1, 1}, {1.5f, 1.06f, 1.06f}, {2.0f, 1, 1}});
  return b.Build();
}

std::shared_ptr<const engine::SkeletonData> SeedRigs::Ufo() {
  SkeletonBuilder b("ufo");
  b.Bone("root", "", 0, 0).Bone("saucer", "root", 0, 0);
  b.Slot("beam", "saucer", "").Slot("saucer", "saucer", "saucer");
  // The beam is 2.0 tall and centred 1.0 below the saucer, so its top edge meets the saucer's
  // centre. It follows the saucer's scale: at 2.4 it reaches 4.8 units down.
  b.Region("beam", "beam", "fx/ufo_beam", 0, -1.0f, 0.6f, 2.0f);
  b.Region("saucer", "saucer", "seeds/ufo", 0, 0, 0.4f, 0.36f);
  b.Animation("idle", 1.6f);
  b.Translate("saucer", {{0, 0, 0}, {0.8f, 0, 0.025f}, {1.6f, 0, 0}});
  // Lift off the seed, growing to its flying size.
  b.Animation("start", 0.6f);
  // This clip ends at scale 2.4 and height 0.6, where "fly", "fire" and "disappear" begin. Change
  // these values together, or the saucer jumps between clips.
  b.Scale("saucer", {{0, 1, 1}, {0.15f, 1.3f, 0.7f, M::kOut}, {0.45f, 2.6f, 2.6f, M::kOut}, {0.6f, 2.4f, 2.4f}});
  b.Translate("saucer", {{0, 0, 0}, {0.15f, 0, -0.05f}, {0.6f, 0, 0.6f, M::kOut}});
  b.Rotate("saucer", {{0, 0}, {0.3f, -12}, {0.6f, 0}});
  b.Animation("fly", 1.2f);
  b.Scale("saucer", {{0, 2.4f, 2.4f}, {1.2f, 2.4f, 2.4f}});
  b.Translate("saucer", {{0, 0, 0.6f}, {0.6f, 0, 0.7f}, {1.2f, 0, 0.6f}});
  b.Rotate("saucer", {{0, -5}, {0.6f, 5}, {1.2f, -5}});
  b.Animation("fire", 0.3f);
  b.Scale("saucer", {{0, 2.4f, 2.4f}, {0.05f, 2.7f, 2.1f, M::kOut}, {0.3f, 2.4f, 2.4f}});
  b.Translate("saucer", {{0, 0, 0.6f}, {0.3f, 0, 0.6f}});
  b.SlotAttachment("beam", {{0, "beam"}, {0.22f, ""}});
  b.Animation("disappear", 0.5f);
  b.Scale("saucer", {{0, 2.4f, 2.4f}, {0.15f, 2.0f, 2.9f, M::kOut}, {0.5f, 0.01f, 0.01f, M::kIn}});
  b.Translate("saucer", {{0, 0, 0.6f}, {0.5f, 0, 3.0f, M::kIn}});
  return b.Build();
}

std::shared_ptr<const engine::SkeletonData> SeedRigs::BombExplosion() {
  SkeletonBuilder b("bomb_explosion");
  b.Bone("root", "", 0, 0).Bone(Bone("boom", "root", 0, 0, 0.01f)).Bone(Bone("smoke", "root", 0, 0, 0.01f));
  // Both slots start empty, so nothing shows until "explode" attaches the images.
  b.Slot("smoke", "smoke", "").Slot("boom", "boom", "");
  b.Region("smoke", "smoke", "fx/smoke", 0, 0, 1.2f, 1.2f);
  b.Region("boom", "boom", "fx/boom", 0, 0, 1.4f, 1.4f);
  b.Animation("explode", 0.8f);
  b.SlotAttachment("boom", {{0, "boom"}, {0.45f, ""}});
  b.SlotAttachment("smoke", {{0, "smoke"}, {0.8f, ""}});
  b.Scale("boom", {{0, 0.3f, 0.3f, M::kOut}, {0.12f, 1.2f, 1.2f, M::kOut}, {0.45f, 1.5f, 1.5f}});
  b.Rotate("boom", {{0, 0}, {0.45f, 25}});
  b.Scale("smoke", {{0, 0.2f, 0.2f}, {0.3f, 1.1f, 1.1f, M::kOut}, {0.8f, 1.5f, 1.5f}});
  // Each image reaches zero alpha at the moment its slot is emptied, 0.8 s for the smoke and 0.45
  // s for the blast, so the removal is not seen.
  b.SlotColor("smoke", {{0, Color::White()}, {0.4f, Color::White()}, {0.8f, Color{1, 1, 1, 0}}});
  b.SlotColor("boom", {{0, Color::White()}, {0.3f, Color::White()}, {0.45f, Color{1, 1, 1, 0}}});
  return b.Build();
}

std::shared_ptr<const engine::SkeletonData> SeedRigs::LaserBoom() {
  SkeletonBuilder b("laser_boom");
  b.Bone("root", "", 0, 0).Bone(Bone("flash", "root", 0, 0, 0.01f));
  b.Slot("flash", "flash", "", Color::White(), BlendMode::Additive);
  b.Region("flash", "flash", "fx/flash", 0, 0, 0.8f, 0.8f);
  b.Animation("boom", 0.5f);
  b.SlotAttachment("flash", {{0, "flash"}, {0.5f, ""}});
  // The flash peaks early, at 0.1 s and 0.8 * 1.3 = 1.04 units across, then shrinks while it
  // fades.
  b.Scale("flash", {{0, 0.2f, 0.2f, M::kOut}, {0.1f, 1.3f, 1.3f, M::kOut}, {0.5f, 0.6f, 0.6f, M::kIn}});
  b.Rotate("flash", {{0, 0}, {0.5f, 45}});
  b.SlotColor("flash", {{0, Color::White()}, {0.2f, Color::White()}, {0.5f, Color{1, 1, 1, 0}}});
  return b.Build();
}

std::shared_ptr<const engine::SkeletonData> SeedRigs::Worm() {
  // The worm rises out of a hole in the bad seed; its slot shows the plain or the gold worm.
  SkeletonBuilder b("worm");
  b.Bone("root", "", 0, 0).Bone("worm", "root", 0, -0.3f);
  b.Slot("hole", "root", "hole").Slot("worm", "worm", "");
  b.Region("hole", "hole", "creatures/worm_hole", 0, 0, 0.3f, 0.12f);
  b.Region("worm", "worm", "creatures/worm", 0, 0.2f, 0.3f, 0.45f);
  // Both worms share one slot, offset and size, so changing the look does not shift the worm.
  b.Region("worm", "worm_gold", "creatures/worm_gold", 0, 0.2f, 0.3f, 0.45f);
  b.Animation("hole", 1.0f);
  b.SlotAttachment("worm", {{0, ""}});
  // Makes the three clips twice, once plain and once with the "gold_" prefix. Each clip sets its
  // look at time 0, so it shows the right worm whichever clip ran before.
  for (const std::string prefix : {"", "gold_"}) {
    std::string look = prefix.empty() ? "worm" : "worm_gold";
    b.Animation(prefix + "appear", 0.5f);
    b.SlotAttachment("worm", {{0, look}});
    b.Translate("worm", {{0, 0, 0}, {0.3f, 0, 0.36f, M::kOut}, {0.5f, 0, 0.3f, M::kBack}});
    // Width and height change in opposite directions to keep the worm's bulk: 0.8 * 1.2 = 0.96 and
    // 1.15 * 0.88 = 1.01.
    b.Scale("worm", {{0, 0.8f, 1.2f}, {0.3f, 0.9f, 1.15f}, {0.4f, 1.15f, 0.88f}, {0.5f, 1, 1, M::kBack}});
    b.Animation(prefix + "idle", 1.2f);
    b.SlotAttachment("worm", {{0, look}});
    // Holds the height where "appear" ends and "hide" begins.
    b.Translate("worm", {{0, 0, 0.3f}, {1.2f, 0, 0.3f}});
    b.Rotate("worm", {{0, -10}, {0.6f, 10}, {1.2f, -10}});
    b.Scale("worm", {{0, 1, 1}, {0.3f, 1.06f, 0.95f}, {0.6f, 1, 1}, {0.9f, 1.06f, 0.95f}, {1.2f, 1, 1}});
    b.Animation(prefix + "hide", 0.4f);
    b.SlotAttachment("worm", {{0, look}, {0.4f, ""}});
    b.Translate("worm", {{0, 0, 0.3f}, {0.1f, 0, 0.36f, M::kOut}, {0.4f, 0, 0, M::kIn}});
    b.Scale("worm", {{0, 1, 1}, {0.1f, 0.9f, 1.1f}, {0.4f, 0.8f, 1.2f}});
  }
  return b.Build();
}

std::shared_ptr<const engine::SkeletonData> SeedRigs::Insect(bool good) {
  SkeletonBuilder b(good ? "insect_good" : "insect_bad");
  float h = good ? 0.5f : 0.6f;
  b.Bone("root", "", 0, 0).Bone("body", "root", 0, 0).Bone("wing_l", "body", -0.08f, 0.1f)
      .Bone("wing_r", "body", 0.08f, 0.1f);
  b.Slot("wing_l", "wing_l", "wing", Color{1, 1, 1, 0.85f}).Slot("wing_r", "wing_r", "wing", Color{1, 1, 1, 0.85f});
  b.Slot("body", "body", "body");
  // Both wings use the same image; only the signs of the offset and tilt differ.
  b.Region("wing_l", "wing", "creatures/insect_wing", -0.16f, 0.04f, 0.4f, 0.24f, 20);
  b.Region("wing_r", "wing", "creatures/insect_wing", 0.16f, 0.04f, 0.4f, 0.24f, -20);
  b.Region("body", "body", good ? "creatures/insect_good" : "creatures/insect_bad", 0, 0, 0.5f, h);
  b.Animation("idle", 0.4f);
  b.Scale("wing_l", {{0, 1, 1}, {0.05f, 1, 0.3f}, {0.1f, 1, 1}, {0.15f, 1, 0.3f}, {0.2f, 1, 1}, {0.25f, 1, 0.3f},
                     {0.3f, 1, 1}, {0.35f, 1, 0.3f}, {0.4f, 1, 1}});
  // Runs opposite to the left wing: one is open while the other is flattened to 0.3. A beat takes
  // 0.1 s, so four fit in the clip and it ends as it began.
  b.Scale("wing_r", {{0, 1, 0.3f}, {0.05f, 1, 1}, {0.1f, 1, 0.3f}, {0.15f, 1, 1}, {0.2f, 1, 0.3f}, {0.25f, 1, 1},
                     {0.3f, 1, 0.3f}, {0.35f, 1, 1}, {0.4f, 1, 0.3f}});
  b.Translate("body", {{0, 0, 0}, {0.2f, 0, 0.03f}, {0.4f, 0, 0}});
  return b.Build();
}

}  // namespace art
