/*
 * Finds parts of a rig by name with linear scans that return the first match, and logs rig
 * warnings without repeating them. Results are positions in, or pointers into, the rig's own
 * vectors, so they hold only while those vectors are left unchanged.
 */
#include "engine/anim/SkeletonData.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

template <typename T>
int IndexByName(const std::vector<T>& items, std::string_view wanted) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].name == wanted) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

int SkeletonData::FindBone(std::string_view boneName) const { return IndexByName(bones, boneName); }

int SkeletonData::FindSlot(std::string_view slotName) const { return IndexByName(slots, slotName); }

const Skin* SkeletonData::FindSkin(std::string_view skinName) const {
  for (const Skin& skin : skins) {
    if (skin.Name() == skinName) return &skin;
  }
  return nullptr;
}

const Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
  int i = IndexByName(animations, animationName);
  return i < 0 ? nullptr : &animations[static_cast<size_t>(i)];
}

void SkeletonData::WarnOnce(const std::string& key, std::string_view message) const {
  // insert() reports false for a key already in the set, so a repeated key stays silent even if
  // its message differs.
  if (!warned_.insert(key).second) return;
  Log::Warning("rig '" + name + "': " + std::string(message));
}

}  // namespace engine
