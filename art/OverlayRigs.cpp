/*
 * Builds the skeletons for scene-wide effects and HUD figures, each from scratch on every call:
 * bones first, then slots, their pictures and the timed keys. Space and ColorSwitch share one
 * recipe, Backdrop, and differ in name, picture and size. Nothing is cached here, so a caller that
 * wants to reuse a rig keeps the returned pointer. The animation, slot and attachment names are
 * plain strings that must match exactly wherever they recur.
 */
#include "art/OverlayRigs.h"

#include "art/BirdMotion.h"
#include "engine/anim/SkeletonBuilder.h"

namespace art {

using engine::BlendMode;
using engine::Color;
using engine::SkeletonBuilder;
using M = BirdMotion;

namespace {

const Color kClear{1, 1, 1, 0};

engine::BoneData Small(std::string name, std::string parent, float x = 0, float y = 0) {
  engine::BoneData b;
  b.name = std::move(name);
  b.parent = std::move(parent);
  b.x = x;
  b.y = y;
  // Scale keys are factors of the setup scale: the bone rests at full size and its animations
  // start it small (its slots show nothing until they play).
  b.scaleX = b.scaleY = 1;
  return b;
}

/// An overlay that fades in, breathes and fades out on one slot.
std::shared_ptr<const engine::SkeletonData> Backdrop(const std::string& rig, const std::string& look, float w, float h) {
  SkeletonBuilder b(rig);
  b.Bone("root", "", 0, 0).Bone("overlay", "root", 0, 0);
  // The slot starts transparent, so the overlay stays unseen until "appear" raises its colour.
  b.Slot("overlay", "overlay", "overlay", kClear);
  b.Region("overlay", "overlay", look, 0, 0, w, h);
  b.Animation("appear", 0.5f);
  b.SlotColor("overlay", {{0, kClear}, {0.5f, Color::White(), M::kOut}});
  // The scale keys of this rig never go below 1, so the picture always covers at least w × h: a
  // width of 9.4 starts at 9.4 × 1.15 = 10.81 and settles at 9.4. "appear" ends at full colour and
  // scale 1, which is where "idle" begins and ends.
  b.Scale("overlay", {{0, 1.15f, 1.15f, M::kOut}, {0.5f, 1, 1}});
  b.Animation("idle", 2.0f);
  b.SlotColor("overlay", {{0, Color::White()}, {1.0f, Color{1, 1, 1, 0.8f}}, {2.0f, Color::White()}});
  b.Scale("overlay", {{0, 1, 1}, {1.0f, 1.02f, 1.02f}, {2.0f, 1, 1}});
  b.Animation("disappear", 0.5f);
  b.SlotColor("overlay", {{0, Color::White()}, {0.5f, kClear, M::kIn}});
  return b.Build();
}

}  // namespace

std::shared_ptr<const engine::SkeletonData> OverlayRigs::ExplosionBig() {
  // Three layers with lives of their own: the flash is over at 0.3 s, the blast at 0.7 s and the
  // smoke at 1.0 s, which is also the length of the animation. For each layer the attachment,
  // scale and colour tracks end at the same time, so a change to one life has to be made in all
  // three.
  SkeletonBuilder b("explosion_big");
  b.Bone("root", "", 0, 0).Bone(Small("blast", "root")).Bone(Small("smoke", "root")).Bone(Small("flash", "root"));
  b.Slot("smoke", "smoke", "").Slot("blast", "blast", "").Slot("flash", "flash", "", Color::White(), BlendMode::Additive);
  b.Region("smoke", "smoke", "fx/smoke", 0, 0, 3.5f, 3.5f);
  b.Region("blast", "blast", "fx/explosion_big", 0, 0, 4.0f, 4.0f);
  b.Region("flash", "flash", "fx/flash", 0, 0, 5.0f, 5.0f);
  b.Animation("explode_big", 1.0f);
  b.SlotAttachment("flash", {{0, "flash"}, {0.3f, ""}});
  b.SlotAttachment("blast", {{0, "blast"}, {0.7f, ""}});
  b.SlotAttachment("smoke", {{0, "smoke"}, {1.0f, ""}});
  b.Scale("flash", {{0, 0.2f, 0.2f, M::kOut}, {0.08f, 1.4f, 1.4f}, {0.3f, 0.8f, 0.8f}});
  // Scale keys multiply the region's size: the blast of 4.0 units grows to 4.0 × 1.35 = 5.4, and
  // the smoke of 3.5 to 3.5 × 1.4 = 4.9.
  b.Scale("blast", {{0, 0.2f, 0.2f, M::kOut}, {0.18f, 1.1f, 1.1f, M::kOut}, {0.7f, 1.35f, 1.35f}});
  b.Rotate("blast", {{0, 0}, {0.7f, 30}});
  b.Scale("smoke", {{0, 0.3f, 0.3f}, {0.4f, 1.0f, 1.0f, M::kOut}, {1.0f, 1.4f, 1.4f}});
  b.SlotColor("flash", {{0, Color::White()}, {0.3f, kClear}});
  // The blast stays opaque until 0.45 s, so its fast growth is seen in full before it fades.
  b.SlotColor("blast", {{0, Color::White()}, {0.45f, Color::White()}, {0.7f, kClear}});
  b.SlotColor("smoke", {{0, Color::White()}, {0.6f, Color{1, 1, 1, 0.7f}}, {1.0f, kClear}});
  return b.Build();
}

std::shared_ptr<const engine::SkeletonData> OverlayRigs::Space() { return Backdrop("space", "fx/space", 9.4f, 16.0f); }

std::shared_ptr<const engine::SkeletonData> OverlayRigs::ColorSwitch() {
  return Backdrop("color_switch", "fx/color_overlay", 6.0f, 10.4f);
}

std::shared_ptr<const engine::SkeletonData> OverlayRigs::TutorialCard() {
  SkeletonBuilder b("tutorial_card");
  b.Bone("root", "", 0, 0).Bone(Small("card", "root"));
  b.Slot("card", "card", "card");
  // The blank card and the four lessons are attachments of one slot and share one size, so
  // switching lesson changes the picture and leaves the card's outline where it was.
  b.Region("card", "card", "hud/tutorial_card", 0, 0, 760, 560);
  b.Region("card", "corn", "hud/tutorial_corn", 0, 0, 760, 560);
  b.Region("card", "corn2", "hud/tutorial_good_bad", 0, 0, 760, 560);
  b.Region("card", "tnt", "hud/tutorial_bomb", 0, 0, 760, 560);
  b.Region("card", "worm", "hud/tutorial_worm", 0, 0, 760, 560);
  b.Animation("appear", 0.5f);
  // The card swings from -8 degrees through 2 to level while it grows past full size to 1.08. It
  // ends upright at scale 1, the scale at which each lesson starts.
  b.Scale("card", {{0, 0.001f, 0.001f, M::kOut}, {0.35f, 1.08f, 1.08f}, {0.5f, 1, 1, M::kInOut}});
  b.Rotate("card", {{0, -8}, {0.35f, 2}, {0.5f, 0}});
  for (const char* lesson : {"corn", "corn2", "tnt", "worm"}) {
    // The lesson's picture, with a gentle pulse that draws the eye for the whole wait.
    b.Animation(lesson, 8.267f);
    // The lesson's name is both the animation and the attachment, so a new lesson needs a region
    // of the same name above.
    b.SlotAttachment("card", {{0, lesson}});
    std::vector<engine::VectorKey> pulse;
    for (float t = 0; t < 8.2f; t += 1.0f) {
      pulse.push_back({t, 1, 1, M::kInOut});
      pulse.push_back({t + 0.5f, 1.03f, 1.03f, M::kInOut});
    }
    pulse.push_back({8.267f, 1, 1});
    b.Scale("card", pulse);
  }
  b.Animation("disappear", 0.5333f);
  // A small swell to 1.06 comes before the card shrinks away. No attachment is keyed here, so this
  // one animation serves every lesson.
  b.Scale("card", {{0, 1, 1, M::kInOut}, {0.15f, 1.06f, 1.06f, M::kIn}, {0.5333f, 0.001f, 0.001f}});
  return b.Build();
}

std::shared_ptr<const engine::SkeletonData> OverlayRigs::TapHint() {
  SkeletonBuilder b("tap_hint");
  b.Bone("root", "", 0, 0).Bone("hand", "root", 0, 0);
  b.Slot("hand", "hand", "hand");
  b.Region("hand", "hand", "hud/tap_hand", 30, -80, 170, 250);
  b.Animation("idle", 1.0f);
  // One tap per second: the hand moves 24 units by 0.25 s, holds until 0.35 s, is back at 0.7 s
  // and rests until the loop restarts. The scale keys use the same times, so the hand is smallest
  // while it presses.
  b.Translate("hand", {{0, 0, 0}, {0.25f, 0, -24, M::kIn}, {0.35f, 0, -24}, {0.7f, 0, 0, M::kOut}, {1.0f, 0, 0}});
  b.Scale("hand", {{0, 1, 1}, {0.25f, 0.94f, 0.94f}, {0.35f, 0.94f, 0.94f}, {0.7f, 1, 1}, {1.0f, 1, 1}});
  return b.Build();
}

std::shared_ptr<const engine::SkeletonData> OverlayRigs::BirdButton() {
  // The pause menu's bird peeks over the panel's edge: the bird's own head, eyes and beak.
  SkeletonBuilder b("bird_button");
  b.Bone("root", "", 0, 0).Bone("head", "root", 0, -260).Bone("beak", "head", 74, -10);
  b.Slot("head", "head", "head").Slot("eyes", "head", "eyes").Slot("beak", "beak", "beak");
  // The head and beak are filled in as attachments by hand because they carry a tint colour, which
  // the Region calls here do not pass.
  b.Attach("head", [] {
    engine::Attachment a;
    a.name = "head";
    a.look = "bird/head";
    a.width = 186;
    a.height = 170;
    a.color = Color::Hex(0xffd43d);
    return a;
  }());
  b.Region("eyes", "eyes", "bird/eyes", 26, 14, 150, 92);
  b.Region("eyes", "eyes_closed", "bird/eyes_closed", 26, 14, 150, 92);
  b.Attach("beak", [] {
    engine::Attachment a;
    a.name = "beak";
    a.look = "bird/beak_upper";
    a.x = 50;
    a.width = 116;
    a.height = 66;
    a.color = Color::Hex(0xff9a2e);
    return a;
  }());
  b.Animation("birds_appear", 0.6f);
  // Translate keys are offsets from the bone's setup place. The head is set up at -260, so it
  // starts hidden low, overshoots to -260 + 300 = 40 and settles at 0. The eyes and beak hang from
  // the head bone and move with it.
  b.Translate("head", {{0, 0, 0, M::kOut}, {0.4f, 0, 300}, {0.6f, 0, 260, M::kInOut}});
  b.Scale("head", {{0, 0.9f, 1.15f}, {0.4f, 1.1f, 0.9f}, {0.6f, 1, 1, M::kBack}});
  b.Animation("birds_idle", 2.0f);
  // Starts and ends at the 260 where "birds_appear" stops, so the head does not jump between the
  // two.
  b.Translate("head", {{0, 0, 260}, {1.0f, 0, 270}, {2.0f, 0, 260}});
  b.Rotate("head", {{0, -4}, {1.0f, 4}, {2.0f, -4}});
  // A blink of 0.12 s in each two-second loop.
  b.SlotAttachment("eyes", {{0, "eyes"}, {1.4f, "eyes_closed"}, {1.52f, "eyes"}});
  return b.Build();
}

}  // namespace art
