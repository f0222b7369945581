/*
 * Checks the rigs against the names and poses the game relies on: animations, events, bones, skins
 * and pictures are looked up by string, so a renamed one would otherwise be noticed only in play.
 * The bird tests each build the rig anew with BirdRig() and read its data, or pose a Skeleton made
 * from it. The library tests fetch the other rigs by name and follow their attachments through to
 * the look catalogue.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "art/BirdRig.h"
#include "art/LookLibrary.h"
#include "art/RigLibrary.h"
#include "engine/anim/Skeleton.h"

namespace {

using engine::SkeletonData;

// Matches by name alone; the event's time is left to the caller.
bool HasEvent(const engine::Animation& animation, const std::string& name) {
  return std::any_of(animation.events.begin(), animation.events.end(),
                     [&](const engine::AnimationEvent& e) { return e.name == name; });
}

// The list is completed in code: 19 names written out, 4 weapons times 4 forms, and 5 dances with
// 5 fails, 45 in all. A length of zero fails too, since such an animation would be over as soon as
// it began.
TEST(BirdRigTest, HasEveryAnimationTheGameNamesWithAPositiveLength) {
  auto rig = art::BirdRig();
  std::vector<std::string> names = {"run", "run_water", "jump", "jump_empty", "jump_fail", "jump_fly", "idle1", "idle2",
                                    "shop", "bonus_idle", "bonus_eat", "small_idle", "small_run", "small_eat",
                                    "small_eat_idle", "small_dance1", "small_dance2", "small_fail1", "small_fail2"};
  for (const char* weapon : {"ak47", "glock", "shotgun", "knife"}) {
    std::string w = weapon;
    for (const std::string& form : {"run_" + w, "run_" + w + "_attack", "run_" + w + "_fail", "idle_" + w}) {
      names.push_back(form);
    }
  }
  for (int i = 1; i <= 5; ++i) {
    names.push_back("dance" + std::to_string(i));
    names.push_back("fail" + std::to_string(i));
  }
  for (const std::string& name : names) {
    const engine::Animation* animation = rig->FindAnimation(name);
    ASSERT_NE(animation, nullptr) << name;
    EXPECT_GT(animation->duration, 0) << name;
  }
}

TEST(BirdRigTest, EventsSitWhereTheBirdCoughsAndFails) {
  auto rig = art::BirdRig();
  struct Case {
    const char* animation;
    const char* event;
  };
  // An animation may appear twice, once for each event it must carry: jump_fail needs both "fail"
  // and "couch".
  const Case cases[] = {{"jump_fail", "fail"},    {"jump_fly", "fail"},       {"run_ak47_fail", "fail"},
                        {"run_glock_fail", "fail"}, {"run_shotgun_fail", "fail"}, {"run_knife_fail", "fail"},
                        {"jump_fail", "couch"},   {"idle2", "couch"},          {"fail2", "couch"},
                        {"fail4", "couch"}};
  for (const Case& c : cases) {
    const engine::Animation* animation = rig->FindAnimation(c.animation);
    ASSERT_NE(animation, nullptr) << c.animation;
    EXPECT_TRUE(HasEvent(*animation, c.event)) << c.animation << " lacks " << c.event;
    // Every event of the animation is checked, not just the one named by the case. A time beyond
    // the duration would lie past the animation's end.
    for (const engine::AnimationEvent& e : animation->events) {
      EXPECT_GE(e.time, 0);
      EXPECT_LE(e.time, animation->duration) << c.animation;
    }
  }
  // A good strike makes no failure sound.
  EXPECT_FALSE(HasEvent(*rig->FindAnimation("jump"), "fail"));
}

// Squash and stretch are looked for on the hip bone's scale keys, and each listed animation must
// show both.
TEST(BirdRigTest, StrikesSquashAndStretchTheBody) {
  auto rig = art::BirdRig();
  int hip = rig->FindBone("hip");
  for (const char* name : {"jump", "jump_empty", "jump_fail", "run_knife_attack", "bonus_eat"}) {
    const engine::Animation* animation = rig->FindAnimation(name);
    ASSERT_NE(animation, nullptr);
    // Takes the first scale timeline that drives the hip. An animation without one stops the test
    // here, before the iterator is dereferenced.
    auto scale = std::find_if(animation->scales.begin(), animation->scales.end(),
                              [&](const engine::VectorTimeline& t) { return t.bone == hip; });
    ASSERT_NE(scale, animation->scales.end()) << name;
    float widest = 0, tallest = 0;
    // The ratio of the two axes is used so that plain growth does not count: a key of (1.5, 1.5)
    // gives 1 both ways, while (1.2, 0.9) gives a width ratio of 1.33 and passes the squash bound.
    for (const engine::VectorKey& k : scale->keys) {
      widest = std::max(widest, k.x / k.y);
      tallest = std::max(tallest, k.y / k.x);
    }
    EXPECT_GT(widest, 1.2f) << name << " never squashes";
    EXPECT_GT(tallest, 1.2f) << name << " never stretches";
  }
}

TEST(BirdRigTest, HasTheBonesTheGameMovesWithTheHeadRestingWhereChicksExpectIt) {
  auto rig = art::BirdRig();
  for (const char* bone : {"root", "IK", "IK_rotate"}) EXPECT_GE(rig->FindBone(bone), 0) << bone;
  engine::Skeleton skeleton(rig);
  // World transforms are computed from the setup pose first; the bone's position read below
  // depends on them.
  skeleton.UpdateWorldTransform();
  const engine::Bone* ik = skeleton.FindBone("IK");
  ASSERT_NE(ik, nullptr);
  // Applying the transform to the bone's own origin gives its place in the skeleton's space,
  // expected at (0, 2).
  engine::Vec2 at = ik->WorldTransform().Apply({0, 0});
  EXPECT_NEAR(at.x, 0, 1e-4);
  EXPECT_NEAR(at.y, 2, 1e-4);
}

TEST(BirdRigTest, HasTwentyTwoSkinsAndOnlyTheArmedOnesHoldAWeapon) {
  auto rig = art::BirdRig();
  const auto& skins = art::BirdSkinNames();
  EXPECT_EQ(skins.size(), 22u);
  // A set drops duplicates, so equal sizes mean that the 22 names are all different.
  EXPECT_EQ(std::set<std::string>(skins.begin(), skins.end()).size(), skins.size());
  const std::set<std::string> armed = {"army_chick", "army_seagull", "army_wrennet", "army_chicken"};
  int weaponSlot = rig->FindSlot("weapon");
  // The slot index is used to index an array below, so a missing slot has to stop the test here.
  ASSERT_GE(weaponSlot, 0);
  for (const std::string& name : skins) {
    // A new skeleton for each skin keeps a weapon attached by one skin from being counted for the
    // next.
    engine::Skeleton skeleton(rig);
    ASSERT_TRUE(skeleton.SetSkin(name)) << name;
    bool holds = skeleton.Slots()[static_cast<size_t>(weaponSlot)].GetAttachment() != nullptr;
    // The check runs both ways: the four armed skins must fill the weapon slot and the other 18
    // must leave it empty.
    EXPECT_EQ(holds, armed.contains(name)) << name;
  }
  EXPECT_NE(rig->FindSkin("default"), nullptr);
}

TEST(RigLibraryTest, EveryRigHasTheAnimationsTheGameNames) {
  struct Case {
    const char* rig;
    std::vector<std::string> animations;
  };
  // Each rig is paired with the animations it must offer. The rig may hold more; extra ones are
  // not reported.
  const Case cases[] = {
      {"seed_respawn", {"respawn"}},
      {"seed_laser", {"idle"}},
      {"seed_color", {"idle"}},
      {"bomb_explosion", {"explode"}},
      {"ufo", {"idle", "start", "fly", "fire", "disappear"}},
      {"space", {"appear", "idle", "disappear"}},
      {"worm", {"hole", "appear", "idle", "hide", "gold_appear", "gold_idle", "gold_hide"}},
      {"insect_good", {"idle"}},
      {"insect_bad", {"idle"}},
      {"laser_boom", {"boom"}},
      {"explosion_big", {"explode_big"}},
      {"color_switch", {"appear", "idle", "disappear"}},
      {"tutorial_card", {"appear", "corn2", "tnt", "worm", "corn", "disappear"}},
      {"tap_hint", {"idle"}},
      {"bird_button", {"birds_appear", "birds_idle"}},
  };
  for (const Case& c : cases) {
    auto rig = art::RigLibrary::Find(c.rig);
    ASSERT_NE(rig, nullptr) << c.rig;
    for (const std::string& name : c.animations) {
      const engine::Animation* animation = rig->FindAnimation(name);
      ASSERT_NE(animation, nullptr) << c.rig << " " << name;
      EXPECT_GT(animation->duration, 0) << c.rig << " " << name;
    }
  }
  EXPECT_NEAR(art::RigLibrary::Find("seed_respawn")->FindAnimation("respawn")->duration, 5.83333f, 1e-4f);
  EXPECT_EQ(art::RigLibrary::Find("no_such_rig"), nullptr);
}

// Goes through each rig, skin and slot, gathers the attachment names that slot can show, and
// resolves each in the skin to the look it draws. Animations are included because a picture shown
// only by a keyed swap would be missed by looking at the setup pose.
TEST(RigLibraryTest, EveryPictureARigShowsIsARegisteredLook) {
  for (const std::string& name : art::RigLibrary::Names()) {
    auto rig = art::RigLibrary::Find(name);
    ASSERT_NE(rig, nullptr) << name;
    for (const engine::Skin& skin : rig->skins) {
      for (size_t slot = 0; slot < rig->slots.size(); ++slot) {
        // Look up every attachment name the slot can show: its setup one and those keyed.
        std::set<std::string> names = {rig->slots[slot].attachment};
        for (const engine::Animation& animation : rig->animations) {
          for (const engine::AttachmentTimeline& t : animation.attachments) {
            // Timelines for other slots are skipped, as an attachment is looked up by slot and
            // name together.
            if (t.slot != static_cast<int>(slot)) continue;
            for (const engine::AttachmentKey& k : t.keys) names.insert(k.name);
          }
        }
        for (const std::string& attachmentName : names) {
          const engine::Attachment* a = skin.Find(static_cast<int>(slot), attachmentName);
          // A skin need not fill every slot, so a missing attachment is no error. Only regions are
          // checked for a look.
          if (a == nullptr || a->type != engine::Attachment::Type::Region) continue;
          EXPECT_NE(art::LookLibrary::Find(a->look), nullptr) << name << "/" << skin.Name() << ": " << a->look;
        }
      }
    }
  }
}

}  // namespace
