/*
 * Turns an animation's timelines into bone and slot values on a skeleton. Apply samples each
 * timeline at a time and blends the current pose towards the result, and ResetToSetup blends the
 * same properties back to the rig's setup values. Both write straight into the skeleton, so the
 * outcome depends on the pose they find and on the order of calls. The Keys queries let one
 * animation leave alone what another is about to pose.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/anim/Skeleton.h"

namespace engine {
namespace {

// A linear search, run once per timeline when ResetToSetup has a keeper.
template <typename Timeline>
bool AnyTargets(const std::vector<Timeline>& timelines, int bone) {
  return std::any_of(timelines.begin(), timelines.end(), [bone](const Timeline& t) { return t.bone == bone; });
}

template <typename Timeline>
bool AnyTargetsSlot(const std::vector<Timeline>& timelines, int slot) {
  return std::any_of(timelines.begin(), timelines.end(), [slot](const Timeline& t) { return t.slot == slot; });
}

// Null for an index outside the skeleton, so a timeline for a bone it lacks is passed over. The
// pointer goes into the vector and must not be kept across a resize.
Bone* BoneAt(Skeleton& skeleton, int index) {
  auto& bones = skeleton.Bones();
  return index >= 0 && index < static_cast<int>(bones.size()) ? &bones[static_cast<size_t>(index)] : nullptr;
}

Slot* SlotAt(Skeleton& skeleton, int index) {
  auto& slots = skeleton.Slots();
  return index >= 0 && index < static_cast<int>(slots.size()) ? &slots[static_cast<size_t>(index)] : nullptr;
}

// Rotations blend along the shorter way round so a crossfade never spins a limb a full turn.
void BlendRotation(Bone& bone, float target, float alpha) {
  // Halfway from 350 to 10 degrees this gives 360, not 180; the angle is not wrapped back. At full
  // alpha the target is written exactly, without rounding.
  bone.rotation = alpha >= 1 ? target : bone.rotation + DeltaAngle(bone.rotation, target) * alpha;
}

void BlendTranslation(Bone& bone, Vec2 target, float alpha) {
  bone.x = Lerp(bone.x, target.x, alpha);
  bone.y = Lerp(bone.y, target.y, alpha);
}

void BlendScale(Bone& bone, Vec2 target, float alpha) {
  bone.scaleX = Lerp(bone.scaleX, target.x, alpha);
  bone.scaleY = Lerp(bone.scaleY, target.y, alpha);
}

}  // namespace

// Rotation and translation samples are offsets added to the setup value, scale samples are factors
// on it, and colors are absolute. A bone set up at 30 degrees with a sample of 15 aims for 45,
// whatever its current angle; the current pose matters only as the start of the blend.
void Animation::Apply(Skeleton& skeleton, float time, float alpha) const {
  for (const RotateTimeline& t : rotates) {
    if (Bone* bone = BoneAt(skeleton, t.bone)) BlendRotation(*bone, bone->Data().rotation + t.Sample(time), alpha);
  }
  for (const VectorTimeline& t : translates) {
    if (Bone* bone = BoneAt(skeleton, t.bone)) {
      Vec2 offset = t.Sample(time);
      BlendTranslation(*bone, {bone->Data().x + offset.x, bone->Data().y + offset.y}, alpha);
    }
  }
  for (const VectorTimeline& t : scales) {
    if (Bone* bone = BoneAt(skeleton, t.bone)) {
      Vec2 factor = t.Sample(time);
      BlendScale(*bone, {bone->Data().scaleX * factor.x, bone->Data().scaleY * factor.y}, alpha);
    }
  }
  for (const ColorTimeline& t : colors) {
    if (Slot* slot = SlotAt(skeleton, t.slot)) slot->color = Color::Lerp(slot->color, t.Sample(time), alpha);
  }
  // Attachments cannot blend: the incoming animation shows its own at once.
  for (const AttachmentTimeline& t : attachments) skeleton.SetAttachment(t.slot, t.Sample(time));
}

// Without a keeper everything this animation keys is reset. The check is per property: a keeper
// that keys only a bone's rotation still lets its translation and scale go back. Attachments
// ignore alpha and return to the setup one at once.
void Animation::ResetToSetup(Skeleton& skeleton, const Animation* keeper, float alpha) const {
  for (const RotateTimeline& t : rotates) {
    Bone* bone = BoneAt(skeleton, t.bone);
    if (bone && !(keeper && keeper->KeysBoneRotation(t.bone))) BlendRotation(*bone, bone->Data().rotation, alpha);
  }
  for (const VectorTimeline& t : translates) {
    Bone* bone = BoneAt(skeleton, t.bone);
    if (bone && !(keeper && keeper->KeysBoneTranslation(t.bone)))
      BlendTranslation(*bone, {bone->Data().x, bone->Data().y}, alpha);
  }
  for (const VectorTimeline& t : scales) {
    Bone* bone = BoneAt(skeleton, t.bone);
    if (bone && !(keeper && keeper->KeysBoneScale(t.bone)))
      BlendScale(*bone, {bone->Data().scaleX, bone->Data().scaleY}, alpha);
  }
  for (const ColorTimeline& t : colors) {
    Slot* slot = SlotAt(skeleton, t.slot);
    if (slot && !(keeper && keeper->KeysSlotColor(t.slot)))
      slot->color = Color::Lerp(slot->color, slot->Data().color, alpha);
  }
  for (const AttachmentTimeline& t : attachments) {
    Slot* slot = SlotAt(skeleton, t.slot);
    if (slot && !(keeper && keeper->KeysSlotAttachment(t.slot)))
      skeleton.SetAttachment(t.slot, slot->Data().attachment);
  }
}

bool Animation::KeysBoneRotation(int bone) const { return AnyTargets(rotates, bone); }
bool Animation::KeysBoneTranslation(int bone) const { return AnyTargets(translates, bone); }
bool Animation::KeysBoneScale(int bone) const { return AnyTargets(scales, bone); }
bool Animation::KeysSlotColor(int slot) const { return AnyTargetsSlot(colors, slot); }
bool Animation::KeysSlotAttachment(int slot) const { return AnyTargetsSlot(attachments, slot); }

}  // namespace engine
