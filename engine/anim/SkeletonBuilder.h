#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace engine {

/// Builds a rig from code, fluently:
///   SkeletonBuilder("bird").Bone("root", "", 0, 0).Bone("head", "root", 0, 1.2f)
///     .Slot("head", "head", "head").Skin("default").Region("head", "head", "bird/head", 0, 0, 1, 1)
///     .Animation("idle", 1).Rotate("head", {{0, 0}, {0.5f, 10}, {1, 0}}).Event(0.3f, "couch")
///     .Build();
/// Attachments go into the skin named last ("default" before any); timelines and events go into
/// the animation named last. Mistakes (unknown bone, slot, parent) are logged and the item skipped.
class SkeletonBuilder {
 public:
  explicit SkeletonBuilder(std::string rigName);

  /// A bone; the parent ("" for a root) must already exist.
  SkeletonBuilder& Bone(std::string name, std::string parent, float x, float y, float rotation = 0,
                        float length = 0);
  SkeletonBuilder& Bone(BoneData bone);
  /// A slot on an existing bone; slots draw in the order they are added.
  SkeletonBuilder& Slot(std::string name, std::string bone, std::string attachment = "",
                        engine::Color color = engine::Color::White(), BlendMode blend = BlendMode::Normal);
  SkeletonBuilder& Slot(SlotData slot);

  /// Starts (or continues) the named skin.
  SkeletonBuilder& Skin(std::string name);
  /// A textured quad of the baked look `look`, centred on (x, y) in the slot's bone space.
  SkeletonBuilder& Region(const std::string& slot, std::string attachment, std::string look, float x, float y,
                          float width, float height, float rotation = 0);
  /// A flat-coloured polygon, points in the slot's bone space.
  SkeletonBuilder& Polygon(const std::string& slot, std::string attachment, std::vector<Vec2> points,
                           engine::Color color);
  SkeletonBuilder& Attach(const std::string& slot, engine::Attachment attachment);

  /// Starts (or continues) the named animation, `duration` seconds long.
  SkeletonBuilder& Animation(std::string name, float duration);
  SkeletonBuilder& Rotate(const std::string& bone, std::vector<RotateKey> keys);
  SkeletonBuilder& Translate(const std::string& bone, std::vector<VectorKey> keys);
  SkeletonBuilder& Scale(const std::string& bone, std::vector<VectorKey> keys);
  SkeletonBuilder& SlotColor(const std::string& slot, std::vector<ColorKey> keys);
  SkeletonBuilder& SlotAttachment(const std::string& slot, std::vector<AttachmentKey> keys);
  SkeletonBuilder& Event(float time, std::string name, int intValue = 0, float floatValue = 0,
                         std::string stringValue = "");

  /// Hands over the finished rig; the builder is empty afterwards.
  std::shared_ptr<const SkeletonData> Build();

 private:
  engine::Animation* CurrentAnimation(const char* what);
  engine::Skin& CurrentSkin();
  int BoneIndex(const std::string& bone, const char* what);
  int SlotIndex(const std::string& slot, const char* what);
  void Complain(const std::string& message) const;

  std::unique_ptr<SkeletonData> data_;
  int skin_ = -1;
  int animation_ = -1;
};

}  // namespace engine
