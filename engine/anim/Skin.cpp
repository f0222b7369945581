/*
 * Stores attachments in nested maps, by slot index and then by name, and looks them up the same
 * way.
 */
#include "engine/anim/Skin.h"

namespace engine {

void Skin::Add(int slot, Attachment attachment) {
  // Copied first, because the attachment that holds the name is moved from in the next statement.
  std::string key = attachment.name;
  attachments_[slot].insert_or_assign(std::move(key), std::move(attachment));
}

const Attachment* Skin::Find(int slot, std::string_view name) const {
  auto bySlot = attachments_.find(slot);
  if (bySlot == attachments_.end()) return nullptr;
  auto found = bySlot->second.find(name);
  return found == bySlot->second.end() ? nullptr : &found->second;
}

}  // namespace engine
