#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "engine/anim/Attachment.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Math.h"

namespace engine {

/// One visible slot, ready to draw, in the skeleton node's local space. Regions fill `corners`
/// (bottom-left, bottom-right, top-right, top-left of the look's picture); polygons fill `points`.
/// `look` points into the rig's data and stays valid while the rig lives.
struct SlotDrawable {
  int slotIndex = -1;
  int drawOrder = 0;
  Attachment::Type type = Attachment::Type::Region;
  std::string_view look;
  std::array<Vec2, 4> corners{};
  std::vector<Vec2> points;
  Color color = Color::White();
  BlendMode blend = BlendMode::Normal;
};

}  // namespace engine
