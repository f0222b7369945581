/*
 * Fills one SkeletonData through chained calls, turning the bone and slot names it is given into
 * vector indices as each item is added. Because names are resolved at once, a parent must come
 * before its child bone, a bone before its slots, and a slot or bone before the attachments and
 * timelines that name it. Two cursors, skin_ and animation_, hold the positions that later calls
 * add to. A call whose lookup fails logs through Complain and adds nothing, and the chain goes on.
 * Build gives the data away and starts an empty rig under the same name.
 */
#include "engine/anim/SkeletonBuilder.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Timeline sampling searches the keys by bisection, which needs ascending times. The sort is
// stable, so keys that share a time keep the order they were given in: times 0.5, 0, 0.5 become 0
// and then the two 0.5 keys as listed, and from 0.5 on the later one counts.
template <typename Key>
void SortByTime(std::vector<Key>& keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

SkeletonBuilder::SkeletonBuilder(std::string rigName) : data_(std::make_unique<SkeletonData>()) {
  data_->name = std::move(rigName);
}

void SkeletonBuilder::Complain(const std::string& message) const {
  Log::Error("rig '" + data_->name + "': " + message);
}

SkeletonBuilder& SkeletonBuilder::Bone(std::string name, std::string parent, float x, float y, float rotation,
                                       float length) {
  return Bone(BoneData{.name = std::move(name), .parent = std::move(parent), .x = x, .y = y,
                       .rotation = rotation, .length = length});
}

// The parent is looked up only among bones already stored, so each accepted parentIndex is smaller
// than the bone's own index, and one forward pass over the bones meets parents first. A bone that
// names itself as parent is refused for the same reason. On a duplicate name the first definition
// stays.
SkeletonBuilder& SkeletonBuilder::Bone(BoneData bone) {
  if (data_->FindBone(bone.name) >= 0) {
    Complain("bone '" + bone.name + "' is defined twice; keep one");
    return *this;
  }
  // Overwrites whatever index the caller left in the struct; a bone with an empty parent name
  // keeps -1.
  bone.parentIndex = -1;
  if (!bone.parent.empty()) {
    bone.parentIndex = data_->FindBone(bone.parent);
    if (bone.parentIndex < 0) {
      Complain("bone '" + bone.name + "' names parent '" + bone.parent + "', which must be added before it");
      return *this;
    }
  }
  // Read before the push, so the index equals the position the bone is about to take: the first
  // bone gets 0, the second 1.
  bone.index = static_cast<int>(data_->bones.size());
  data_->bones.push_back(std::move(bone));
  return *this;
}

SkeletonBuilder& SkeletonBuilder::Slot(std::string name, std::string bone, std::string attachment, engine::Color color,
                                       BlendMode blend) {
  return Slot(SlotData{.name = std::move(name), .bone = std::move(bone), .attachment = std::move(attachment),
                       .color = color, .blend = blend});
}

SkeletonBuilder& SkeletonBuilder::Slot(SlotData slot) {
  if (data_->FindSlot(slot.name) >= 0) {
    Complain("slot '" + slot.name + "' is defined twice; keep one");
    return *this;
  }
  // The label is a temporary string that lives until the end of this statement, so its c_str() is
  // valid for the whole BoneIndex call but must not be kept.
  slot.boneIndex = BoneIndex(slot.bone, ("slot '" + slot.name + "'").c_str());
  if (slot.boneIndex < 0) return *this;
  slot.index = static_cast<int>(data_->slots.size());
  data_->slots.push_back(std::move(slot));
  return *this;
}

// Naming an existing skin again only moves the cursor back to it, so its earlier attachments stay
// and new ones join them.
SkeletonBuilder& SkeletonBuilder::Skin(std::string name) {
  for (size_t i = 0; i < data_->skins.size(); ++i) {
    if (data_->skins[i].Name() == name) {
      skin_ = static_cast<int>(i);
      return *this;
    }
  }
  skin_ = static_cast<int>(data_->skins.size());
  data_->skins.emplace_back(std::move(name));
  return *this;
}

// Creates the default skin on first need, so a rig that names its skins before attaching gets no
// extra one. The reference points into the skins vector and can dangle once Skin() adds another,
// so use it at once.
engine::Skin& SkeletonBuilder::CurrentSkin() {
  if (skin_ < 0) Skin(std::string(SkeletonData::kDefaultSkin));
  return data_->skins[static_cast<size_t>(skin_)];
}

SkeletonBuilder& SkeletonBuilder::Region(const std::string& slot, std::string attachment, std::string look, float x,
                                         float y, float width, float height, float rotation) {
  return Attach(slot, engine::Attachment{.type = Attachment::Type::Region, .name = std::move(attachment),
                                         .look = std::move(look), .x = x, .y = y, .rotation = rotation,
                                         .width = width, .height = height});
}

SkeletonBuilder& SkeletonBuilder::Polygon(const std::string& slot, std::string attachment, std::vector<Vec2> points,
                                          engine::Color color) {
  return Attach(slot, engine::Attachment{.type = Attachment::Type::Polygon, .name = std::move(attachment),
                                         .color = color, .points = std::move(points)});
}

// The slot is resolved before CurrentSkin() runs, so a refused attachment does not create the
// default skin as a side effect. Attaching the same name to the same slot of one skin again
// replaces the earlier attachment.
SkeletonBuilder& SkeletonBuilder::Attach(const std::string& slot, engine::Attachment attachment) {
  int index = SlotIndex(slot, ("attachment '" + attachment.name + "'").c_str());
  if (index >= 0) CurrentSkin().Add(index, std::move(attachment));
  return *this;
}

// Continuing an existing animation keeps its timelines and events but takes the new duration. A
// negative duration is stored as 0.
SkeletonBuilder& SkeletonBuilder::Animation(std::string name, float duration) {
  for (size_t i = 0; i < data_->animations.size(); ++i) {
    if (data_->animations[i].name == name) {
      animation_ = static_cast<int>(i);
      data_->animations[i].duration = std::max(0.0f, duration);
      return *this;
    }
  }
  animation_ = static_cast<int>(data_->animations.size());
  data_->animations.push_back(engine::Animation{.name = std::move(name), .duration = std::max(0.0f, duration)});
  return *this;
}

// Returns a pointer into the animations vector, valid until Animation() adds another entry, or
// nullptr after logging when no animation has been named. `what` only words the message.
engine::Animation* SkeletonBuilder::CurrentAnimation(const char* what) {
  if (animation_ < 0) {
    Complain(std::string(what) + " comes before any Animation(name, duration); name the animation first");
    return nullptr;
  }
  return &data_->animations[static_cast<size_t>(animation_)];
}

// Both lookups run before the test, so a call with no animation and an unknown bone logs both
// mistakes. Each accepted call appends a separate timeline, even when the bone already has one in
// this animation. The other timeline methods follow the same steps.
SkeletonBuilder& SkeletonBuilder::Rotate(const std::string& bone, std::vector<RotateKey> keys) {
  engine::Animation* animation = CurrentAnimation("a rotate timeline");
  int index = BoneIndex(bone, "a rotate timeline");
  if (!animation || index < 0) return *this;
  SortByTime(keys);
  animation->rotates.push_back({index, std::move(keys)});
  return *this;
}

SkeletonBuilder& SkeletonBuilder::Translate(const std::string& bone, std::vector<VectorKey> keys) {
  engine::Animation* animation = CurrentAnimation("a translate timeline");
  int index = BoneIndex(bone, "a translate timeline");
  if (!animation || index < 0) return *this;
  SortByTime(keys);
  animation->translates.push_back({index, std::move(keys)});
  return *this;
}

SkeletonBuilder& SkeletonBuilder::Scale(const std::string& bone, std::vector<VectorKey> keys) {
  engine::Animation* animation = CurrentAnimation("a scale timeline");
  int index = BoneIndex(bone, "a scale timeline");
  if (!animation || index < 0) return *this;
  SortByTime(keys);
  animation->scales.push_back({index, std::move(keys)});
  return *this;
}

SkeletonBuilder& SkeletonBuilder::SlotColor(const std::string& slot, std::vector<ColorKey> keys) {
  engine::Animation* animation = CurrentAnimation("a colour timeline");
  int index = SlotIndex(slot, "a colour timeline");
  if (!animation || index < 0) return *this;
  SortByTime(keys);
  animation->colors.push_back({index, std::move(keys)});
  return *this;
}

SkeletonBuilder& SkeletonBuilder::SlotAttachment(const std::string& slot, std::vector<AttachmentKey> keys) {
  engine::Animation* animation = CurrentAnimation("an attachment timeline");
  int index = SlotIndex(slot, "an attachment timeline");
  if (!animation || index < 0) return *this;
  SortByTime(keys);
  animation->attachments.push_back({index, std::move(keys)});
  return *this;
}

SkeletonBuilder& SkeletonBuilder::Event(float time, std::string name, int intValue, float floatValue,
                                        std::string stringValue) {
  // The label copies the name here, before the name is moved into the event below.
  engine::Animation* animation = CurrentAnimation(("event '" + name + "'").c_str());
  if (!animation) return *this;
  auto& events = animation->events;
  AnimationEvent event{time, std::move(name), intValue, floatValue, std::move(stringValue)};
  // Finds the first event later than `time`, so the list stays sorted and events at equal times
  // keep their call order. With events at 0.2, 0.5 and 0.8, a new one at 0.5 goes in at index 2,
  // behind the existing 0.5.
  auto after = std::upper_bound(events.begin(), events.end(), time,
                                [](float t, const AnimationEvent& e) { return t < e.time; });
  events.insert(after, std::move(event));
  return *this;
}

// Logs on a miss and still returns the negative index, so callers need only test the sign and must
// not log again.
int SkeletonBuilder::BoneIndex(const std::string& bone, const char* what) {
  int index = data_->FindBone(bone);
  if (index < 0)
    Complain(std::string(what) + " names bone '" + bone + "', which is not in the rig; add the bone first");
  return index;
}

int SkeletonBuilder::SlotIndex(const std::string& slot, const char* what) {
  int index = data_->FindSlot(slot);
  if (index < 0)
    Complain(std::string(what) + " names slot '" + slot + "', which is not in the rig; add the slot first");
  return index;
}

std::shared_ptr<const SkeletonData> SkeletonBuilder::Build() {
  // Moves ownership without copying the rig. This leaves data_ null, and the other methods
  // dereference it, so a fresh SkeletonData must follow before the builder is used again.
  auto built = std::shared_ptr<const SkeletonData>(std::move(data_));
  data_ = std::make_unique<SkeletonData>();
  data_->name = built->name;
  // The cursors index the vectors just given away; kept, they would point past the end of the new
  // empty ones.
  skin_ = animation_ = -1;
  return built;
}

}  // namespace engine
