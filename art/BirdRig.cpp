/*
 * Builds the bird's skeleton once and lists its skins. A single table of looks drives both the
 * skins in the rig and the public list of names, so the two stay in step. Building goes in order:
 * bones, slots that hang on those bones, skins whose attachments fill those slots, and last the
 * animations that other classes add. Parts go into whichever skin was opened last, so each
 * dressing step has to follow its own call to Skin. The finished rig and the name list are kept in
 * local statics and shared by every caller.
 */
#include "art/BirdRig.h"

#include <optional>

#include "art/BirdMenuAnimations.h"
#include "art/BirdPlayAnimations.h"
#include "art/football/BirdFootballAnimations.h"
#include "engine/anim/SkeletonBuilder.h"

namespace art {

using engine::Attachment;
using engine::Color;
using engine::SkeletonBuilder;

namespace {

/// How one skin dresses the rig: feather colours and the accessories it wears ("" for none).
struct SkinSpec {
  // Becomes both the skin's name in the rig and its entry in BirdSkinNames.
  std::string name;
  // The wing colour also tints the plain tail and the back wing; the beak colour tints both halves
  // of the beak.
  uint32_t body, head, belly, wing, beak, legs;
  // Rows are filled by position, so a row that sets a late field has to spell out the ones before
  // it.
  std::string crest = "", hat = "", band = "", mask = "", pattern = "";
  // Read only when a pattern is set; other rows pass white here just to reach a later field.
  uint32_t patternColor = 0xffffff;
  bool cheeks = true;
  // The short name that Weapon and Muzzle compare against. An unknown name that isn't empty is
  // dressed as the knife and gets no flash.
  std::string weapon = "";
  bool peacockTail = false;
};

// Built on first use and never changed, so references into it stay valid. The first row is also
// the base of the rig's default skin, so putting another bird in front changes that skin too.
const std::vector<SkinSpec>& SkinLooks() {
  // Catalogue order; the armed birds close the list.
  static const std::vector<SkinSpec> looks = {
      {"chick", 0xffd43d, 0xffd43d, 0xfff3a6, 0xffc21f, 0xff9a2e, 0xff9a2e, "crest_tuft"},
      {"sparrow", 0xb8814e, 0xa8703f, 0xf4ddb8, 0x8f5c34, 0xf5b445, 0xf0a060, "", "", "", "", "pattern_stripes",
       0x7a4a2a},
      {"bluebird", 0x4aa8ff, 0x4aa8ff, 0xffc98a, 0x2f80e0, 0xffb13a, 0xff9a2e, "crest_tuft"},
      {"robin", 0x8a6e5c, 0x8a6e5c, 0xff6f3c, 0x6f5646, 0xf7c04a, 0xe8a060},
      {"parrot", 0x4fcf5a, 0xff4b4b, 0xffe04a, 0x3f8cff, 0xfff0d0, 0x9a9aa8, "crest_tuft"},
      {"owl", 0xb08458, 0xb08458, 0xf4e0bc, 0x8e663e, 0xf5b445, 0xf5b445, "", "", "", "mask_glasses", "pattern_spots",
       0xf4e0bc},
      {"penguin", 0x3a4060, 0x3a4060, 0xffffff, 0x2e3450, 0xffa02e, 0xffa02e},
      {"flamingo", 0xff8fba, 0xff8fba, 0xffd3e4, 0xff6fa6, 0xfff0e0, 0xff6fa6, "crest_tuft"},
      {"crow", 0x454060, 0x454060, 0x625c80, 0x38334f, 0xb0a890, 0x8a8478, "", "hat_top", "", "", "", 0xffffff, false},
      {"duck", 0xf6f6f6, 0x3fae5a, 0xffffff, 0xd8dce6, 0xffcf3a, 0xffa02e, "", "", "", "", "", 0xffffff, false},
      {"toucan", 0x34344a, 0x34344a, 0xfff0a0, 0x282838, 0xff8a1a, 0x6fb0ff, "", "", "", "", "", 0xffffff, false},
      {"canary", 0xfff05a, 0xfff05a, 0xffffc0, 0xffd820, 0xffb870, 0xffb870, "", "hat_cap"},
      {"peacock", 0x2f7fe0, 0x2f7fe0, 0x3fd0c8, 0x2a62b8, 0xfff0d0, 0xb0b0c0, "crest_peacock", "", "", "", "", 0xffffff,
       false, "", true},
      {"cardinal", 0xe8303a, 0xe8303a, 0xff7a6a, 0xc0242e, 0xffb13a, 0xc88a70, "crest_mohawk", "", "band_bandit"},
      {"wrennet", 0xc8864a, 0xc8864a, 0xf8e2c0, 0xa86a36, 0xf5b445, 0xe8a060, "crest_tuft", "", "", "", "pattern_spots",
       0xf8e2c0},
      {"ninja", 0x50506e, 0x50506e, 0x8a8aa8, 0x40405a, 0xffb13a, 0xffb13a, "", "", "band_red"},
      {"pirate", 0xf05a3a, 0xf05a3a, 0xffd0a0, 0xd0462a, 0xffd040, 0xffb13a, "", "hat_pirate", "", "mask_eyepatch"},
      {"king", 0x9a5ae8, 0x9a5ae8, 0xe8d0ff, 0x7a3fd0, 0xffc629, 0xffb13a, "", "hat_crown"},
      {"army_chick", 0xffd43d, 0xffd43d, 0xfff3a6, 0xffc21f, 0xff9a2e, 0xff9a2e, "", "hat_helmet", "", "mask_brows", "",
       0xffffff, true, "ak47"},
      {"army_seagull", 0xf4f6fa, 0xf4f6fa, 0xffffff, 0xa8b6c8, 0xffcf3a, 0xffb13a, "", "hat_beret", "", "mask_brows", "",
       0xffffff, false, "glock"},
      {"army_wrennet", 0xc8864a, 0xc8864a, 0xf8e2c0, 0xa86a36, 0xf5b445, 0xe8a060, "", "hat_helmet_sand", "",
       "mask_brows", "pattern_spots", 0xf8e2c0, true, "shotgun"},
      {"army_chicken", 0xfff8f0, 0xfff8f0, 0xffffff, 0xe8e0d8, 0xffb13a, 0xffb13a, "crest_comb", "", "band_red",
       "mask_brows", "", 0xffffff, true, "knife"},
  };
  return looks;
}

// The name identifies the attachment within its slot, while the look picks the picture; callers
// pass the look without its "bird/" prefix. White as the colour leaves the picture untinted.
Attachment Region(std::string name, std::string look, float x, float y, float w, float h, uint32_t color = 0xffffff,
                  float rotation = 0) {
  Attachment a;
  a.type = Attachment::Type::Region;
  a.name = std::move(name);
  a.look = "bird/" + look;
  a.x = x;
  a.y = y;
  a.width = w;
  a.height = h;
  a.rotation = rotation;
  a.color = Color::Hex(color);
  return a;
}

// Positions are relative to the parent, so the body rests at 0.12 + 1.08 = 1.2 above the feet and
// the head at 2.0 + 0.22 = 2.22. Parents are listed before their children.
void Bones(SkeletonBuilder& b) {
  b.Bone("root", "", 0, 0);
  b.Bone("IK_rotate", "root", 0, 0);
  b.Bone("leg_l", "IK_rotate", -0.36f, 0.52f);
  b.Bone("leg_r", "IK_rotate", 0.3f, 0.52f);
  b.Bone("hip", "IK_rotate", 0, 0.12f);
  b.Bone("body", "hip", 0, 1.08f);
  b.Bone("tail", "body", -0.86f, 0.05f);
  b.Bone("wing_back", "body", 0.62f, 0.3f);
  b.Bone("weapon", "body", 0.42f, -0.12f, 55);
  b.Bone("wing", "body", -0.2f, 0.36f);
  // The head hangs from this bone and not from the body, so moving the hip or the body alone
  // leaves the head behind. Moving "IK_rotate" carries both.
  b.Bone("IK", "IK_rotate", 0, 2.0f);
  b.Bone("head", "IK", 0.12f, 0.22f);
  b.Bone("crest", "head", -0.02f, 0.78f);
  b.Bone("hat", "head", 0.02f, 0.68f);
  b.Bone("beak", "head", 0.74f, -0.1f);
  b.Bone("beak_lower", "head", 0.72f, -0.24f);
}

// The third argument is the attachment shown at rest and has to match a name given in Dress or
// Eyes: both leg slots show "leg", and the slot "beak" shows "beak_upper".
void Slots(SkeletonBuilder& b) {
  // Back to front.
  b.Slot("tail", "tail", "tail");
  b.Slot("wing_back", "wing_back", "wing_back");
  b.Slot("leg_l", "leg_l", "leg");
  b.Slot("leg_r", "leg_r", "leg");
  b.Slot("body", "body", "body");
  // Above the body but below the belly and the wing, so those two cover the pattern where they
  // overlap it.
  b.Slot("pattern", "body", "pattern");
  b.Slot("belly", "body", "belly");
  b.Slot("wing", "wing", "wing");
  b.Slot("weapon", "weapon", "weapon");
  // Empty at rest, so the flash stays hidden until an animation shows it. It shares the weapon's
  // bone and so follows the gun.
  b.Slot("muzzle", "weapon", "");
  b.Slot("crest", "crest", "crest");
  b.Slot("head", "head", "head");
  b.Slot("cheeks", "head", "cheeks");
  b.Slot("band", "head", "band");
  b.Slot("eyes", "head", "eyes");
  b.Slot("mask", "head", "mask");
  b.Slot("beak_lower", "beak_lower", "beak_lower");
  b.Slot("beak", "beak", "beak_upper");
  b.Slot("hat", "hat", "hat");
}

/// Where each accessory sits, so every skin wearing it wears it the same way.
Attachment Accessory(const std::string& slot, const std::string& look) {
  // A look without a line of its own takes the last return of its slot, so a new hat would get the
  // helmets' size. Colours stay white here; Dress tints the parts that need it.
  if (slot == "crest") {
    if (look == "crest_mohawk") return Region("crest", look, -0.05f, 0.2f, 1.0f, 0.96f);
    if (look == "crest_comb") return Region("crest", look, 0.05f, 0.08f, 1.0f, 0.64f);
    if (look == "crest_peacock") return Region("crest", look, 0, 0.3f, 1.0f, 0.96f);
    return Region("crest", look, 0, 0.14f, 0.8f, 0.66f);
  }
  if (slot == "hat") {
    if (look == "hat_crown") return Region("hat", look, 0, 0.18f, 0.95f, 0.82f, 0xffffff, 8);
    if (look == "hat_pirate") return Region("hat", look, 0, 0.12f, 1.45f, 0.79f, 0xffffff, 6);
    if (look == "hat_beret") return Region("hat", look, -0.05f, 0.02f, 1.34f, 0.66f, 0xffffff, 10);
    if (look == "hat_top") return Region("hat", look, 0, 0.26f, 1.1f, 0.77f, 0xffffff, 6);
    if (look == "hat_cap") return Region("hat", look, 0.18f, 0.04f, 1.46f, 0.76f);
    return Region("hat", look, 0, 0.02f, 1.42f, 0.84f);  // helmets
  }
  if (slot == "band") return Region("band", look, 0.04f, 0.14f, 1.96f, 0.9f);
  if (slot == "pattern") return Region("pattern", look, 0, 0.05f, 1.9f, 1.52f);
  // The other slots have returned by now, so from here on the look alone decides.
  if (look == "mask_eyepatch") return Region("mask", look, 0.4f, 0.16f, 1.04f, 0.79f);
  if (look == "mask_glasses") return Region("mask", look, 0.26f, 0.14f, 1.56f, 0.9f);
  return Region("mask", look, 0.26f, 0.56f, 1.5f, 0.41f);  // brows
}

// The picture is centred on its offset, which grows with the gun's length to keep the rear end
// near the bone: the ak47 starts at 0.5 - 0.95 = -0.45, the glock at 0.3 - 0.48 = -0.18.
Attachment Weapon(const std::string& weapon) {
  if (weapon == "ak47") return Region("weapon", "weapon_ak47", 0.5f, 0.02f, 1.9f, 0.71f);
  if (weapon == "glock") return Region("weapon", "weapon_glock", 0.3f, 0.05f, 0.96f, 0.68f);
  if (weapon == "shotgun") return Region("weapon", "weapon_shotgun", 0.56f, 0.04f, 2.0f, 0.55f);
  return Region("weapon", "weapon_knife", 0.42f, 0.02f, 1.1f, 0.43f, 0xffffff, 20);
}

// Each flash slightly overlaps the front end of its gun: the ak47 ends at 0.5 + 0.95 = 1.45 and
// its flash starts at 1.75 - 0.4 = 1.35. Moving or resizing a gun in Weapon means moving its flash
// here as well. The knife gets none.
std::optional<Attachment> Muzzle(const std::string& weapon) {
  if (weapon == "ak47") return Region("muzzle", "muzzle_flash", 1.75f, 0.12f, 0.8f, 0.7f);
  if (weapon == "glock") return Region("muzzle", "muzzle_flash", 0.98f, 0.24f, 0.62f, 0.54f);
  if (weapon == "shotgun") return Region("muzzle", "muzzle_flash", 1.85f, 0.14f, 1.0f, 0.86f);
  return std::nullopt;
}

// Fills the skin that was opened last. Attachment names are the same for every bird, so slots and
// animations can refer to them whichever skin is worn. Optional parts are attached only when the
// look asks for them.
void Dress(SkeletonBuilder& b, const SkinSpec& s) {
  b.Attach("tail", s.peacockTail ? Region("tail", "tail_peacock", 0.95f, 0.9f, 2.6f, 1.7f)
                                 : Region("tail", "tail", -0.15f, 0.2f, 1.1f, 1.0f, s.wing));
  // The same picture as the front wing, a little smaller and turned, so one drawing serves both.
  b.Attach("wing_back", Region("wing_back", "wing", 0.1f, -0.4f, 0.8f, 0.92f, s.wing, -10));
  b.Attach("leg_l", Region("leg", "leg", 0.02f, -0.26f, 0.48f, 0.6f, s.legs));
  b.Attach("leg_r", Region("leg", "leg", 0.02f, -0.26f, 0.48f, 0.6f, s.legs));
  b.Attach("body", Region("body", "body", 0, 0, 2.1f, 2.06f, s.body));
  b.Attach("belly", Region("belly", "belly", 0.3f, -0.28f, 1.3f, 1.1f, s.belly));
  b.Attach("wing", Region("wing", "wing", 0.16f, -0.45f, 0.92f, 1.06f, s.wing));
  b.Attach("head", Region("head", "head", 0, 0, 1.86f, 1.7f, s.head));
  if (s.cheeks) b.Attach("cheeks", Region("cheeks", "cheeks", 0.22f, -0.3f, 1.3f, 0.3f));
  b.Attach("beak", Region("beak_upper", "beak_upper", 0.5f, 0.05f, 1.16f, 0.66f, s.beak));
  b.Attach("beak_lower", Region("beak_lower", "beak_lower", 0.38f, -0.03f, 0.86f, 0.44f, s.beak));
  if (!s.crest.empty()) {
    Attachment crest = Accessory("crest", s.crest);
    // Feather crests take the head's colour; the comb and the peacock's plumes keep their own.
    if (s.crest == "crest_tuft" || s.crest == "crest_mohawk") crest.color = Color::Hex(s.head);
    b.Attach("crest", crest);
  }
  if (!s.hat.empty()) b.Attach("hat", Accessory("hat", s.hat));
  if (!s.band.empty()) b.Attach("band", Accessory("band", s.band));
  if (!s.mask.empty()) b.Attach("mask", Accessory("mask", s.mask));
  if (!s.pattern.empty()) {
    Attachment pattern = Accessory("pattern", s.pattern);
    pattern.color = Color::Hex(s.patternColor);
    b.Attach("pattern", pattern);
  }
  if (!s.weapon.empty()) {
    b.Attach("weapon", Weapon(s.weapon));
    if (auto muzzle = Muzzle(s.weapon)) b.Attach("muzzle", *muzzle);
  }
}

// The three looks share one slot, so one shows at a time, and they have the same place and size,
// so swapping them doesn't shift the eyes.
void Eyes(SkeletonBuilder& b) {
  // Eyes are the same for every skin; they live in the default skin only.
  b.Attach("eyes", Region("eyes", "eyes", 0.26f, 0.14f, 1.5f, 0.92f));
  b.Attach("eyes", Region("eyes_closed", "eyes_closed", 0.26f, 0.14f, 1.5f, 0.92f));
  b.Attach("eyes", Region("eyes_dizzy", "eyes_dizzy", 0.26f, 0.14f, 1.5f, 0.92f));
}

std::shared_ptr<const engine::SkeletonData> Build() {
  SkeletonBuilder b("bird");
  Bones(b);
  Slots(b);
  // The default skin holds only what every skin redefines (feathers) or shares (eyes): whatever
  // it holds shows through skins that lack it.
  SkinSpec plain = SkinLooks().front();
  // The first row wears a tuft and cheeks; left in, the tuft would show on the robin and the
  // cheeks on the duck. Its other accessories are already empty, so a different first row might
  // need more cleared here.
  plain.crest.clear();
  plain.cheeks = false;
  b.Skin("default");
  Dress(b, plain);
  // Has to run before the loop opens the next skin, or the eyes would land in that skin.
  Eyes(b);
  // The first row is dressed again under its own name, this time with its crest and cheeks.
  for (const SkinSpec& skin : SkinLooks()) {
    b.Skin(skin.name);
    Dress(b, skin);
  }
  BirdPlayAnimations::AddTo(b);
  BirdMenuAnimations::AddTo(b);
  BirdFootballAnimations::AddTo(b);
  return b.Build();
}

}  // namespace

// The first call pays for the whole build; the language runs a local static's initialiser once,
// even when threads race to it.
std::shared_ptr<const engine::SkeletonData> BirdRig() {
  static const std::shared_ptr<const engine::SkeletonData> rig = Build();
  return rig;
}

// Keeps the order of the table. The rig's "default" skin isn't in the list, as it has no row of
// its own.
const std::vector<std::string>& BirdSkinNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    for (const SkinSpec& skin : SkinLooks()) list.push_back(skin.name);
    return list;
  }();
  return names;
}

}  // namespace art
