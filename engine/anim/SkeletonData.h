#pragma once
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Skin.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"  // BlendMode

namespace engine {

/// Setup pose of a bone, in its parent's space (rotation in degrees, counter-clockwise).
struct BoneData {
  std::string name{};
  std::string parent{};  // empty for the root
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  float length = 0;
  int index = -1;
  int parentIndex = -1;
};


/// A slot holds one attachment at a time on a bone; slots draw in their order in the rig.
struct SlotData {
  std::string name{};
  std::string bone{};
  std::string attachment{};  // setup attachment name; empty shows nothing
  Color color = Color::White();
  BlendMode blend = BlendMode::Normal;
  int index = -1;
  int boneIndex = -1;
};

/// A rig: bones (parents before children), slots in draw order, skins and animations. Built once
/// (see SkeletonBuilder), then shared read-only by every Skeleton and AnimationState of the rig.
class SkeletonData {
 public:
  static constexpr std::string_view kDefaultSkin = "default";

  std::string name{};
  std::vector<BoneData> bones{};
  std::vector<SlotData> slots{};
  std::vector<Skin> skins{};
  std::vector<Animation> animations{};

  /// Index, or -1 when absent.
  int FindBone(std::string_view boneName) const;
  int FindSlot(std::string_view slotName) const;
  const Skin* FindSkin(std::string_view skinName) const;
  const Animation* FindAnimation(std::string_view animationName) const;
  /// The skin named "default", whose attachments show where the current skin has none.
  const Skin* DefaultSkin() const { return FindSkin(kDefaultSkin); }

  /// Logs a warning naming this rig, once per distinct `key` over the rig's lifetime, so a game
  /// asking every frame for a missing animation does not flood the log.
  void WarnOnce(const std::string& key, std::string_view message) const;

 private:
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
