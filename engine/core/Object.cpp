/*
 * Maps index-plus-generation ids to object pointers through one slot table, recycling freed slots
 * through a free list and bumping a slot's generation on release so that ids handed out earlier
 * stop resolving.
 */
#include "engine/core/Object.h"

namespace engine {

std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
  static std::vector<Slot> slots(1);  // slot 0 is never used, so a zero id is always empty
  return slots;
}

std::vector<uint32_t>& ObjectRegistry::FreeList() {
  static std::vector<uint32_t> freeList;
  return freeList;
}

ObjectId ObjectRegistry::Register(Object* object) {
  auto& slots = Slots();
  auto& freeList = FreeList();
  uint32_t index;
  if (!freeList.empty()) {
    index = freeList.back();
    freeList.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.push_back({});
  }
  slots[index].object = object;
  return {index, slots[index].generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
  auto& slots = Slots();
  if (id.index == 0 || id.index >= slots.size()) return;
  Slot& slot = slots[id.index];
  if (slot.generation != id.generation) return;
  slot.object = nullptr;
  // An object freed in slot 3 at generation 1 leaves the slot at 2, so id {3, 1} resolves to null
  // even after Register reuses index 3.
  ++slot.generation;
  FreeList().push_back(id.index);
}

Object* ObjectRegistry::Resolve(ObjectId id) {
  auto& slots = Slots();
  if (id.index == 0 || id.index >= slots.size()) return nullptr;
  const Slot& slot = slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace engine
