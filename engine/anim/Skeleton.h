#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Bone.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/Slot.h"
#include "engine/anim/SlotDrawable.h"

namespace engine {

/// A posed instance of a rig: bones with local and world transforms, slots with colour and
/// attachment, the current skin and a tint over everything. Bone and Slot pointers stay valid for
/// the skeleton's life (it can be moved, not copied).
class Skeleton {
 public:
  /// Starts in the setup pose with no skin (the rig's "default" skin still applies).
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);
  Skeleton(Skeleton&&) = default;
  Skeleton& operator=(Skeleton&&) = default;
  Skeleton(const Skeleton&) = delete;
  Skeleton& operator=(const Skeleton&) = delete;

  const SkeletonData& Data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& SharedData() const { return data_; }

  std::vector<Bone>& Bones() { return bones_; }
  const std::vector<Bone>& Bones() const { return bones_; }
  std::vector<Slot>& Slots() { return slots_; }
  const std::vector<Slot>& Slots() const { return slots_; }
  Bone* RootBone() { return bones_.empty() ? nullptr : &bones_.front(); }
  /// nullptr when the rig has no bone or slot of that name.
  Bone* FindBone(std::string_view name);
  const Bone* FindBone(std::string_view name) const;
  Slot* FindSlot(std::string_view name);
  const Slot* FindSlot(std::string_view name) const;

  /// Switches skin: every slot shows the new skin's attachment of the name it shows now. An
  /// unknown name logs a warning once and keeps the current skin; "" leaves only the default skin.
  /// Returns whether the skin was applied.
  bool SetSkin(std::string_view skinName);
  const std::string& SkinName() const { return skinName_; }

  /// Shows the named attachment in the slot (looked up in the skin, then the default skin); an
  /// empty name hides the slot.
  void SetAttachment(int slot, std::string_view attachmentName);
  /// The attachment of that name for the slot in the current or the default skin, or nullptr.
  const Attachment* FindAttachment(int slot, std::string_view attachmentName) const;

  void SetToSetupPose();
  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();

  /// Recomputes every bone's world transform from the local poses, parents first.
  void UpdateWorldTransform();

  /// Appends every slot that shows something, in draw order, with its corners in skeleton space
  /// and its colour = tint × slot colour × attachment colour. Clears `out` first.
  void CollectDrawables(std::vector<SlotDrawable>& out) const;

  /// Tint multiplied into every slot's colour.
  Color color = Color::White();

 private:
  void RefreshAttachments();

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  const Skin* skin_ = nullptr;
  std::string skinName_;
};

}  // namespace engine
