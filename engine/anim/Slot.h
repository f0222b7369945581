#pragma once
#include <string>

#include "engine/anim/Attachment.h"
#include "engine/anim/Bone.h"
#include "engine/anim/SkeletonData.h"

namespace engine {

/// A slot of a posed skeleton: its colour and the attachment it shows now. The attachment is
/// chosen by name through Skeleton::SetAttachment, which looks it up in the current skin.
class Slot {
 public:
  Slot(const SlotData& data, Bone& bone) : color(data.color), data_(&data), bone_(&bone) {}

  const SlotData& Data() const { return *data_; }
  const std::string& Name() const { return data_->name; }
  Bone& GetBone() const { return *bone_; }
  BlendMode Blend() const { return data_->blend; }

  /// Name of the attachment shown (empty: none) and the attachment itself (nullptr when no skin
  /// has one of that name for this slot).
  const std::string& AttachmentName() const { return attachmentName_; }
  const Attachment* GetAttachment() const { return attachment_; }

  Color color;

 private:
  friend class Skeleton;
  const SlotData* data_;
  Bone* bone_;
  std::string attachmentName_;
  const Attachment* attachment_ = nullptr;
};

}  // namespace engine
