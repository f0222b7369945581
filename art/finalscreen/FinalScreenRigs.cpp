/*
 * Builds the four animated rigs of the final screen with SkeletonBuilder: bones, slots, a skin of
 * image regions and named clips. The clips are made to follow one another: an appearing clip ends
 * at the scale and colour with which the looping one begins, so a change to its last keys needs a
 * matching change in the next clip. The public methods build a rig on their first call and hand
 * out that same object from then on.
 */
#include "art/finalscreen/FinalScreenRigs.h"

#include "engine/anim/SkeletonBuilder.h"

namespace art {

using engine::Color;
using engine::Curve;
using engine::SkeletonBuilder;

namespace {

// White without alpha, so a fade to Color::White() changes only the alpha and not the tint.
constexpr Color kClear{1, 1, 1, 0};

std::shared_ptr<const engine::SkeletonData> BuildStar() {
  SkeletonBuilder b("final_star");
  b.Bone("root", "", 0, 0).Bone("star", "root", 0, 0);
  b.Slot("star", "star", "dark");
  b.Skin("default")
      .Region("star", "dark", "final/star_dark", 0, 0, 240, 240)
      .Region("star", "gold", "final/star_gold", 0, 0, 240, 240);
  b.Animation("black", 1).SlotAttachment("star", {{0, "dark"}});
  b.Animation("white", 2)
      .SlotAttachment("star", {{0, "gold"}})
      .Scale("star", {{0, 1, 1, Curve::EaseInOut()}, {1, 1.06f, 1.06f, Curve::EaseInOut()}, {2, 1, 1}});
  // The star shrinks from 2.4 to 0.85 at 0.3 s, rebounds to 1.1 at 0.45 s and rests at 1, the
  // scale at which "white" begins.
  b.Animation("appear", 0.6f)
      .SlotAttachment("star", {{0, "gold"}})
      .SlotColor("star", {{0, kClear}, {0.15f, Color::White()}})
      .Scale("star", {{0, 2.4f, 2.4f, Curve::EaseIn()}, {0.3f, 0.85f, 0.85f, Curve::EaseOut()}, {0.45f, 1.1f, 1.1f},
                      {0.6f, 1, 1}})
      .Rotate("star", {{0, -40, Curve::EaseOut()}, {0.3f, 8}, {0.6f, 0}});
  return b.Build();
}

std::shared_ptr<const engine::SkeletonData> BuildGlow() {
  SkeletonBuilder b("final_glow");
  b.Bone("root", "", 0, 0).Bone("glow", "root", 0, 0);
  // The slot starts empty, so no light shows until a clip names the attachment.
  b.Slot("glow", "glow", "", Color::White(), engine::BlendMode::Additive);
  b.Skin("default").Region("glow", "glow", "final/glow", 0, 0, 400, 400);
  b.Animation("black", 1).SlotAttachment("glow", {{0, ""}});
  b.Animation("white", 8)
      .SlotAttachment("glow", {{0, "glow"}})
      .SlotColor("glow", {{0, Color{1, 1, 1, 0.7f}}})
      .Rotate("glow", {{0, 0}, {8, -360}});
  // This ends at -30 while "white" starts at 0, yet no jump shows, because the picture's twelve
  // rays repeat every 30 degrees. The closing alpha of 0.7 is the one "white" holds.
  b.Animation("appear", 0.9f)
      .SlotAttachment("glow", {{0, "glow"}})
      .SlotColor("glow", {{0, kClear}, {0.25f, Color::White()}, {0.9f, Color{1, 1, 1, 0.7f}}})
      .Scale("glow", {{0, 0.2f, 0.2f, Curve::EaseOut()}, {0.3f, 1.5f, 1.5f, Curve::EaseInOut()}, {0.9f, 1, 1}})
      .Rotate("glow", {{0, 40}, {0.9f, -30}});
  return b.Build();
}

std::shared_ptr<const engine::SkeletonData> BuildSkinsButton() {
  SkeletonBuilder b("final_skins_button");
  b.Bone("root", "", 0, 0).Bone("face", "root", 0, 0).Bone("badge", "face", 62, 62);
  b.Slot("face", "face", "face").Slot("badge", "badge", "");
  b.Skin("default")
      .Region("face", "face", "ui/button_birds", 0, 0, 220, 232)
      .Region("badge", "badge", "final/alert_badge", 0, 0, 90, 90);
  // The keys go to the clip begun last, so each pop(b) must come before the next Animation call.
  auto pop = [](SkeletonBuilder& s) {
    s.Scale("face", {{0, 0.2f, 0.2f, Curve::EaseOut()}, {0.25f, 1.12f, 1.12f}, {0.4f, 1, 1}});
  };
  b.Animation("birds_appear", 0.4f).SlotAttachment("badge", {{0, ""}});
  pop(b);
  b.Animation("birds_idle", 2)
      .SlotAttachment("badge", {{0, ""}})
      .Translate("face", {{0, 0, 0, Curve::EaseInOut()}, {1, 0, 8, Curve::EaseInOut()}, {2, 0, 0}});
  // The badge stays at scale 0 until 0.25 s, when the face reaches its overshoot of 1.12, and only
  // then pops out.
  b.Animation("birds_appear_alert", 0.4f)
      .SlotAttachment("badge", {{0, "badge"}})
      .Scale("badge", {{0, 0, 0}, {0.25f, 0, 0, Curve::EaseOut()}, {0.4f, 1, 1}});
  pop(b);
  // All movement is over by 0.5 s, which leaves a rest of 0.3 s in each pass.
  b.Animation("birds_idle_alert", 0.8f)
      .SlotAttachment("badge", {{0, "badge"}})
      .Scale("badge", {{0, 1, 1, Curve::EaseOut()}, {0.2f, 1.35f, 1.35f, Curve::EaseIn()}, {0.4f, 1, 1}})
      .Rotate("face", {{0, 0}, {0.1f, 9}, {0.2f, -9}, {0.3f, 6}, {0.4f, -4}, {0.5f, 0}});
  return b.Build();
}

std::shared_ptr<const engine::SkeletonData> BuildShare() {
  SkeletonBuilder b("final_share");
  b.Bone("root", "", 0, 0).Bone("face", "root", 0, 0).Bone("badge", "face", 98, 92);
  b.Slot("face", "face", "face").Slot("badge", "badge", "");
  b.Skin("wrennet")
      .Region("face", "face", "final/share_face", 0, 0, 270, 210)
      .Region("badge", "badge", "final/share_badge", 0, 0, 160, 96);
  b.Animation("share_btn_appear", 0.5f)
      .SlotColor("face", {{0, kClear}, {0.12f, Color::White()}})
      .Scale("face", {{0, 0.3f, 0.3f, Curve::EaseOut()}, {0.3f, 1.12f, 1.12f}, {0.5f, 1, 1}});
  b.Animation("share_btn", 1.6f)
      .SlotAttachment("badge", {{0, "badge"}})
      .Rotate("face", {{0, 0}, {1.0f, 0}, {1.1f, 6}, {1.2f, -6}, {1.3f, 4}, {1.4f, -2}, {1.6f, 0}})
      .Scale("badge", {{0, 1, 1, Curve::EaseInOut()}, {0.8f, 1.15f, 1.15f, Curve::EaseInOut()}, {1.6f, 1, 1}});
  // The badge shrinks to nothing by 0.2 s and its attachment is dropped at that moment. Playing
  // the clip again from 0 shows the badge once more before it shrinks.
  b.Animation("share_btn_idle", 0.4f)
      .SlotAttachment("badge", {{0, "badge"}, {0.2f, ""}})
      .Scale("badge", {{0, 1, 1}, {0.2f, 0, 0}})
      .Scale("face", {{0, 1, 1}, {0.15f, 0.92f, 0.92f}, {0.4f, 1, 1}});
  return b.Build();
}

}  // namespace

std::shared_ptr<const engine::SkeletonData> FinalScreenRigs::Star() {
  // A function-local static is initialised once, on the first call, even if several threads arrive
  // together. Callers share one const rig; the other three methods work the same way.
  static const auto rig = BuildStar();
  return rig;
}
std::shared_ptr<const engine::SkeletonData> FinalScreenRigs::Glow() {
  static const auto rig = BuildGlow();
  return rig;
}
std::shared_ptr<const engine::SkeletonData> FinalScreenRigs::SkinsButton() {
  static const auto rig = BuildSkinsButton();
  return rig;
}
std::shared_ptr<const engine::SkeletonData> FinalScreenRigs::Share() {
  static const auto rig = BuildShare();
  return rig;
}

}  // namespace art
