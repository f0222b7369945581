#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/anim/Attachment.h"

namespace engine {

/// A named set of attachments, keyed by slot index and attachment name. Switching skins swaps the
/// look of every slot whose attachment name the new skin also defines.
class Skin {
 public:
  explicit Skin(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  /// Adds or replaces the attachment named `attachment.name` for the slot.
  void Add(int slot, Attachment attachment);
  /// The attachment, or nullptr when this skin has none of that name for the slot.
  const Attachment* Find(int slot, std::string_view name) const;

 private:
  std::string name_;
  std::map<int, std::map<std::string, Attachment, std::less<>>> attachments_;
};

}  // namespace engine
