#pragma once
#include <cstdint>

#include "core/Phrase.h"
#include "engine/core/Component.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace grainfall {

/// Keeps the Text on its node showing a phrase of the string tables in the language in use: when
/// the player switches language, ShowLanguageEverywhere has every label made from a phrase show
/// itself again at once, hidden ones too; a label that missed it (built in another scene) catches
/// up when it is next enabled. Nothing runs per frame.
class LocalizedText : public engine::Component {
 public:
  /// Shows `phrase` on the node's Text from now on (adds this component when missing). Nothing
  /// happens on a node without a Text.
  static void Show(engine::Node& node, Phrase phrase);
  /// The Text's own text wins from now on: the label no longer follows the language.
  static void Forget(engine::Node& node);
  /// Every label of the loaded scene and of the kept nodes, shown or hidden, takes the language in
  /// use. Called after the language changes.
  static void ShowLanguageEverywhere();

  const Phrase& phrase() const { return phrase_; }

 protected:
  void OnEnable() override { Refresh(); }

 private:
  void Refresh();
  void Apply(engine::Text& text);

  Phrase phrase_;
  uint64_t shownRevision_ = 0;
  bool following_ = false;
};

}  // namespace grainfall
