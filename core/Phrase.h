#pragma once
#include <string>

#include "core/Strings.h"

namespace grainfall {

/// A text as a key of the string tables and the values of its placeholders: what a label keeps
/// so it can show itself again in another language.
struct Phrase {
  std::string key;
  Strings::Args args;

  static Phrase Of(std::string key, Strings::Args args = {}) { return Phrase{std::move(key), std::move(args)}; }
  /// The text in the language in use; "" for the empty phrase (a label not filled yet).
  std::string Text() const {
    if (key.empty()) return {};
    return args.empty() ? Strings::Get(key) : Strings::Format(key, args);
  }
  bool operator==(const Phrase&) const = default;
};

}  // namespace grainfall
