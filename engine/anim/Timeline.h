#pragma once
#include <string>
#include <vector>

#include "engine/anim/Curve.h"
#include "engine/core/Math.h"

namespace engine {

/// A bone rotation key: degrees added to the bone's setup rotation. `curve` eases towards the next key.
struct RotateKey {
  float time = 0;
  float angle = 0;
  Curve curve = Curve::Linear();
};

/// A translate key (offset added to the setup position) or a scale key (factor of the setup scale).
struct VectorKey {
  float time = 0;
  float x = 0, y = 0;
  Curve curve = Curve::Linear();
};

struct ColorKey {
  float time = 0;
  Color color = Color::White();
  Curve curve = Curve::Linear();
};

/// Shows the named attachment from `time` on; an empty name hides the slot.
struct AttachmentKey {
  float time = 0;
  std::string name{};
};

struct RotateTimeline {
  int bone = -1;
  std::vector<RotateKey> keys{};
  float Sample(float time) const;
};

struct VectorTimeline {
  int bone = -1;
  std::vector<VectorKey> keys{};
  Vec2 Sample(float time) const;
};

struct ColorTimeline {
  int slot = -1;
  std::vector<ColorKey> keys{};
  Color Sample(float time) const;
};

struct AttachmentTimeline {
  int slot = -1;
  std::vector<AttachmentKey> keys{};
  /// The key in force at `time`; before the first key the first one holds.
  const std::string& Sample(float time) const;
};

}  // namespace engine
