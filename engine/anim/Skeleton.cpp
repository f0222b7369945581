/*
 * Builds bones and slots from a shared rig, resolves which attachment each slot shows, and turns
 * the result into drawable shapes. Local poses are inputs and world transforms are derived, so
 * UpdateWorldTransform must run after bones change and before drawables are collected. Each slot
 * remembers an attachment name beside the resolved pointer, which lets a skin change look up every
 * name again.
 */
#include "engine/anim/Skeleton.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  // Reserved up front so the parent and bone pointers below never move. The builder guarantees
  // parents come before children and every slot's bone exists.
  bones_.reserve(data_->bones.size());
  for (const BoneData& bone : data_->bones) {
    // The size is the number of bones built so far, so only an earlier bone can be a parent; an
    // index of -1 or one not yet built makes a root.
    bool hasParent = bone.parentIndex >= 0 && bone.parentIndex < static_cast<int>(bones_.size());
    Bone* parent = hasParent ? &bones_[static_cast<size_t>(bone.parentIndex)] : nullptr;
    bones_.emplace_back(bone, parent);
  }
  slots_.reserve(data_->slots.size());
  for (const SlotData& slot : data_->slots) {
    slots_.emplace_back(slot, bones_[static_cast<size_t>(slot.boneIndex)]);
  }
  // Resolves attachments through SetAttachment, so the slots must already exist; skin_ is still
  // null, which leaves the default skin to answer.
  SetSlotsToSetupPose();
  UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
  int i = data_->FindBone(name);
  return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

const Bone* Skeleton::FindBone(std::string_view name) const {
  int i = data_->FindBone(name);
  return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

const Slot* Skeleton::FindSlot(std::string_view name) const {
  int i = data_->FindSlot(name);
  return i < 0 ? nullptr : &slots_[static_cast<size_t>(i)];
}

Slot* Skeleton::FindSlot(std::string_view name) {
  int i = data_->FindSlot(name);
  return i < 0 ? nullptr : &slots_[static_cast<size_t>(i)];
}

bool Skeleton::SetSkin(std::string_view skinName) {
  const Skin* skin = nullptr;
  if (!skinName.empty()) {
    skin = data_->FindSkin(skinName);
    if (!skin) {
      data_->WarnOnce("skin:" + std::string(skinName),
                      "no skin named '" + std::string(skinName) + "'; keeping skin '" + skinName_ + "'");
      return false;
    }
  }
  // Set before the refresh, because FindAttachment reads skin_. An empty name arrives here with
  // null and so clears the skin.
  skin_ = skin;
  skinName_ = std::string(skinName);
  RefreshAttachments();
  return true;
}

const Attachment* Skeleton::FindAttachment(int slot, std::string_view attachmentName) const {
  if (attachmentName.empty()) return nullptr;
  if (skin_) {
    // A skin needs to hold only what differs, since a name it lacks falls through to the default
    // skin.
    if (const Attachment* found = skin_->Find(slot, attachmentName)) return found;
  }
  const Skin* fallback = data_->DefaultSkin();
  return fallback ? fallback->Find(slot, attachmentName) : nullptr;
}

void Skeleton::SetAttachment(int slot, std::string_view attachmentName) {
  if (slot < 0 || slot >= static_cast<int>(slots_.size())) return;
  Slot& target = slots_[static_cast<size_t>(slot)];
  // The name is kept even when no attachment is found: the slot shows nothing now, but a later
  // skin that has the name fills it.
  if (target.attachmentName_ != attachmentName) target.attachmentName_ = std::string(attachmentName);
  target.attachment_ = FindAttachment(slot, attachmentName);
}

void Skeleton::RefreshAttachments() {
  for (Slot& slot : slots_) slot.attachment_ = FindAttachment(slot.Data().index, slot.attachmentName_);
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  for (Bone& bone : bones_) bone.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
  for (Slot& slot : slots_) {
    slot.color = slot.Data().color;
    SetAttachment(slot.Data().index, slot.Data().attachment);
  }
}

void Skeleton::UpdateWorldTransform() {
  // Storage order puts parents before children, so each bone reads a parent transform already
  // updated in this pass.
  for (Bone& bone : bones_) bone.UpdateWorldTransform();
}

void Skeleton::CollectDrawables(std::vector<SlotDrawable>& out) const {
  out.clear();
  for (const Slot& slot : slots_) {
    const Attachment* attachment = slot.GetAttachment();
    if (!attachment) continue;
    SlotDrawable& drawable = out.emplace_back();
    drawable.slotIndex = slot.Data().index;
    drawable.drawOrder = slot.Data().index;
    drawable.type = attachment->type;
    drawable.look = attachment->look;
    drawable.color = color * slot.color * attachment->color;
    drawable.blend = slot.Blend();
    const Affine2& bone = slot.GetBone().WorldTransform();
    if (attachment->type == Attachment::Type::Polygon) {
      drawable.points.reserve(attachment->points.size());
      // Polygon points are already in bone space, so the attachment's own offset, rotation and
      // scale are not applied.
      for (Vec2 p : attachment->points) drawable.points.push_back(bone.Apply(p));
      continue;
    }
    // The attachment's placement is applied first and the bone's transform second, so the quad
    // follows the bone.
    Affine2 place = bone * Affine2::Trs({attachment->x, attachment->y}, attachment->rotation,
                                        {attachment->scaleX, attachment->scaleY});
    float hw = attachment->width * 0.5f, hh = attachment->height * 0.5f;
    // Half sizes centre the quad on its origin: width 4 and height 2 give (-2, -1), (2, -1), (2,
    // 1) and (-2, 1) before placing.
    drawable.corners = {place.Apply({-hw, -hh}), place.Apply({hw, -hh}), place.Apply({hw, hh}),
                        place.Apply({-hw, hh})};
  }
}

}  // namespace engine
