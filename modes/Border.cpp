/*
 * Passes shots that touch the field's edge on to the feeding mode, and ignores them when there is
 * none.
 */
#include "modes/Border.h"

#include "engine/core/Node.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Tag.h"
#include "modes/Feeding.h"

namespace grainfall {

void Border::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!engine::HasTag(other.GetNode(), "Bullet")) return;
  if (Feeding* feeding = Feeding::Instance()) feeding->BorderHit(other.GetAttachedRigidbody());
}

}  // namespace grainfall
