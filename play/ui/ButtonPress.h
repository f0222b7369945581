#pragma once
#include "engine/core/Component.h"

namespace grainfall {

/// The press shrink of a menu button: while the pointer holds it down the button sits a little
/// smaller, and springs back when let go.
class ButtonPress : public engine::Component {
 public:
  static constexpr float kPressedScale = 0.9f;

 protected:
  void Update() override;

 private:
  float scale_ = 1;
};

}  // namespace grainfall
