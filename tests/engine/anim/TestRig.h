#pragma once
#include <memory>

#include "engine/anim/SkeletonBuilder.h"

namespace engine::test {

// A small figure: root → body (up 1) → head (up 1), and an arm on the body. Animation lengths
// and keys are chosen so expected poses are easy to work out by hand.
inline std::shared_ptr<const SkeletonData> MakeTestRig() {
  return SkeletonBuilder("test-bird")
      .Bone("root", "", 0, 0)
      .Bone("body", "root", 0, 1)
      .Bone("head", "body", 0, 1)
      .Bone("arm", "body", 0.5f, 0, 0, 0.5f)
      .Slot("body", "body", "body")
      .Slot("hat", "head", "hat")
      .Skin("default")
      .Region("body", "body", "bird/body", 0, 0, 1, 2)
      .Skin("red")
      .Region("hat", "hat", "bird/hat_red", 0, 0.5f, 1, 0.5f)
      .Region("hat", "crown", "bird/crown_red", 0, 0.5f, 1, 1)
      .Skin("blue")
      .Region("hat", "hat", "bird/hat_blue", 0, 0.5f, 1, 0.5f)
      .Animation("jump", 1)
      .Rotate("body", {{0, 0}, {1, 90}})
      .Animation("run", 0.5f)
      .Translate("root", {{0, 0, 0}, {0.5f, 1, 0}})
      .Animation("wave", 1)
      .Rotate("arm", {{0, 40}})
      .Animation("lean", 1)
      .Rotate("body", {{0, 80}})
      .Animation("counter", 1)
      .Rotate("head", {{0, 0}, {1, 100}})
      .Animation("respawn", 5.83333f)
      .Scale("head", {{0, 0, 0}, {5.83333f, 1, 1}})
      .Animation("crown", 1)
      .SlotAttachment("hat", {{0, "crown"}})
      .Animation("talk", 1)
      .Event(0, "start")
      .Event(0.25f, "couch", 7)
      .Event(0.5f, "step", 0, 2.5f)
      .Event(0.75f, "fail", 0, 0, "loud")
      .Event(1, "end")
      .Build();
}

}  // namespace engine::test
