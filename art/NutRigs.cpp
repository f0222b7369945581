/*
 * Writes the shared skins and motions of shelled nuts into a skeleton builder that the caller owns
 * and goes on using. Each Animation call opens the motion that the key calls after it fill, so
 * keys must stay below their own Animation line. The motions are made to join: one that ends open
 * finishes in the pose where the open idle begins.
 */
#include "art/NutRigs.h"

#include <utility>
#include <vector>

#include "art/BirdMotion.h"

namespace art {

using engine::Color;
using engine::SkeletonBuilder;
using M = BirdMotion;

void NutRigs::AddSpecialSkins(SkeletonBuilder& b, const char* slot, float width, float height) {
  for (auto [skin, look] : {std::pair{"tnt", "seeds/bomb"}, std::pair{"color", "seeds/color"},
                            std::pair{"space", "seeds/ufo"}, std::pair{"ice", "seeds/freeze"},
                            std::pair{"aim", "seeds/fire"}}) {
    // Each skin holds its picture under the same slot and attachment name, so changing the skin
    // swaps the picture while the animations stay as they are.
    b.Skin(skin);
    b.Region(slot, slot, look, 0, 0, width, height);
  }
}

// The rig needs the bones "root", "kernel", "shell_l" and "shell_r" and the slots listed below,
// plus a bone and slot "cap" when m.cap is set.
void NutRigs::AddShellAnimations(SkeletonBuilder& b, const ShellMotion& m) {
  const float open = m.open;
  b.Animation("close_idle", 2.4f);
  b.Scale("root", {{0, 1, 1}, {1.2f, 1.03f, 0.98f}, {2.4f, 1, 1}});
  b.Animation("open_idle", 2.4f);
  // The halves turn by opposite angles: with open at 34 the left sways 34, 30, 34 and the right
  // -34, -30, -34. First and last keys agree, so the loop has no jump.
  b.Rotate("shell_l", {{0, open}, {1.2f, open - 4}, {2.4f, open}});
  b.Rotate("shell_r", {{0, -open}, {1.2f, -open + 4}, {2.4f, -open}});
  if (m.cap) b.Translate("cap", {{0, 0, 0.05f}, {2.4f, 0, 0.05f}});
  b.Scale("kernel", {{0, 1, 1}, {1.2f, 1.05f, 1.05f}, {2.4f, 1, 1}});
  b.Animation("open", 0.3f);
  // The halves overshoot by 6 degrees, 34 going to 40 and back, and the cap likewise rises to 0.07
  // before it settles at 0.05.
  b.Rotate("shell_l", {{0, 0, M::kOut}, {0.2f, open + 6}, {0.3f, open}});
  b.Rotate("shell_r", {{0, 0, M::kOut}, {0.2f, -open - 6}, {0.3f, -open}});
  if (m.cap) b.Translate("cap", {{0, 0, 0, M::kOut}, {0.2f, 0, 0.07f}, {0.3f, 0, 0.05f}});
  b.Scale("kernel", {{0, 0.9f, 0.9f}, {0.2f, 1.08f, 1.08f}, {0.3f, 1, 1}});
  b.Animation("close", 0.25f);
  b.Rotate("shell_l", {{0, open, M::kIn}, {0.2f, 0}, {0.25f, 0}});
  b.Rotate("shell_r", {{0, -open, M::kIn}, {0.2f, 0}, {0.25f, 0}});
  if (m.cap) b.Translate("cap", {{0, 0, 0.05f, M::kIn}, {0.2f, 0, 0}, {0.25f, 0, 0}});
  // The squash waits until the halves have met at 0.2 s, so the nut gives way as if from the snap
  // of closing.
  b.Scale("root", {{0, 1, 1}, {0.2f, 1, 1}, {0.23f, 1.08f, 0.94f}, {0.25f, 1, 1}});
  b.Animation("open_empty", 0.35f);
  b.Rotate("shell_l", {{0, open}, {0.35f, open + 8}});
  b.Rotate("shell_r", {{0, -open}, {0.35f, -open - 8}});
  if (m.cap) b.Translate("cap", {{0, 0, 0.05f}, {0.35f, 0, 0.08f}});
  b.Scale("kernel", {{0, 1, 1, M::kIn}, {0.3f, 0.05f, 0.05f}, {0.35f, 0.05f, 0.05f}});
  b.SlotAttachment("kernel", {{0, "kernel"}, {0.3f, ""}});
  std::vector<const char*> slots{"inner", "kernel", "shell_l", "shell_r"};
  // The cap is faded only on nuts that have one, since other rigs need no such slot.
  if (m.cap) slots.push_back("cap");
  // Works on the animation opened last, so it is called after that animation's own keys. The nut
  // stays opaque for the first 60 percent: with an end of 0.5 the fade runs from 0.3 to 0.5 s.
  auto fadeAll = [&b, &slots](float end) {
    for (const char* slot : slots)
      b.SlotColor(slot, {{0, Color::White()}, {end * 0.6f, Color::White()}, {end, Color{1, 1, 1, 0}}});
  };
  b.Animation("disappear1", 0.45f);
  b.Scale("root", {{0, 1, 1, M::kOut}, {0.15f, 1.3f, 1.3f, M::kIn}, {0.45f, 0.01f, 0.01f}});
  b.Rotate("root", {{0, 0}, {0.45f, 90}});
  fadeAll(0.45f);
  b.Animation("disappear2", 0.5f);
  b.Rotate("shell_l", {{0, 0, M::kOut}, {0.5f, 110}});
  b.Rotate("shell_r", {{0, 0, M::kOut}, {0.5f, -110}});
  b.Translate("shell_l", {{0, 0, 0, M::kOut}, {0.5f, -m.throwX, m.throwY}});
  b.Translate("shell_r", {{0, 0, 0, M::kOut}, {0.5f, m.throwX, m.throwY}});
  if (m.cap) b.Translate("cap", {{0, 0, 0, M::kOut}, {0.5f, 0, 0.2f}});
  b.Scale("kernel", {{0, 1, 1, M::kIn}, {0.3f, 0.01f, 0.01f}, {0.5f, 0.01f, 0.01f}});
  fadeAll(0.5f);
  b.Animation("disappear3", 0.5f);
  b.Translate("root", {{0, 0, 0, M::kOut}, {0.5f, 0, m.rise}});
  b.Scale("root", {{0, 1, 1}, {0.5f, 0.6f, 0.6f}});
  fadeAll(0.5f);
  b.Animation("disappear4", 0.5f);
  b.Rotate("root", {{0, 0, M::kIn}, {0.5f, -360}});
  b.Scale("root", {{0, 1, 1, M::kIn}, {0.5f, 0.01f, 0.01f}});
  fadeAll(0.5f);
  b.Animation("disappear5", 0.4f);
  b.Scale("root", {{0, 1, 1, M::kOut}, {0.12f, 1.35f, 0.6f, M::kIn}, {0.4f, 1.8f, 0.01f}});
  fadeAll(0.4f);
}

}  // namespace art
