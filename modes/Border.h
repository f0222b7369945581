#pragma once
#include "engine/core/Component.h"
#include "engine/physics/ContactListener2D.h"

namespace grainfall {

/// An invisible edge of the feeding field: a shot (tagged "Bullet") that reaches it is reported
/// to the feeding mode. Sits on the node of its trigger collider.
class Border : public engine::Component, public engine::ContactListener2D {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace grainfall
