#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/ContactListener2D.h"

namespace grainfall {

class Chick;

/// The proximity area around a chick: tells it which shots are near enough to run toward.
class ChickHelper : public engine::Component, public engine::ContactListener2D {
 public:
  explicit ChickHelper(Chick* chick);

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 private:
  engine::Ref<Chick> chick;
};

}  // namespace grainfall
