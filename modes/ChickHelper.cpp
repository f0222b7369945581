/*
 * Passes trigger contacts on to a chick: a collider whose node is tagged "Bullet" becomes a target
 * when it enters and stops being one when it leaves, while other colliders are ignored.
 */
#include "modes/ChickHelper.h"

#include "engine/core/Node.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Tag.h"
#include "modes/Chick.h"

namespace grainfall {

ChickHelper::ChickHelper(Chick* c) : chick(c) {}

void ChickHelper::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!engine::HasTag(other.GetNode(), "Bullet")) return;
  if (Chick* c = chick.Get()) c->AddTarget(&other.GetNode());
}

void ChickHelper::OnTriggerExit2D(engine::Collider2D& other) {
  if (!engine::HasTag(other.GetNode(), "Bullet")) return;
  if (Chick* c = chick.Get()) c->RemoveTarget(&other.GetNode());
}

}  // namespace grainfall
