/*
 * Ties a Text to a phrase: Show stores the phrase and applies it, and Refresh, run on enable or by
 * ShowLanguageEverywhere, applies it again only when the string tables' revision differs from the
 * one last shown.
 */
#include "play/ui/LocalizedText.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"

namespace grainfall {

void LocalizedText::Show(engine::Node& node, Phrase phrase) {
  auto* text = node.GetComponent<engine::Text>();
  if (text == nullptr) return;
  auto* localized = node.GetComponent<LocalizedText>();
  if (localized == nullptr) localized = node.AddComponent<LocalizedText>();
  localized->phrase_ = std::move(phrase);
  // Set after the phrase, so a Refresh during AddComponent finds it false and returns.
  localized->following_ = true;
  localized->Apply(*text);
}

void LocalizedText::Forget(engine::Node& node) {
  // The phrase stays stored; a later Show turns following on again.
  if (auto* localized = node.GetComponent<LocalizedText>()) localized->following_ = false;
}

void LocalizedText::ShowLanguageEverywhere() {
  engine::Engine& engine = engine::Engine::Get();
  const auto refresh = [](LocalizedText& label) { label.Refresh(); };
  engine.GetScene().ForEachComponent<LocalizedText>(refresh, true);
  engine.KeptScene().ForEachComponent<LocalizedText>(refresh, true);
}

void LocalizedText::Refresh() {
  if (!following_ || shownRevision_ == Strings::Revision()) return;
  if (auto* text = GetNode().GetComponent<engine::Text>()) Apply(*text);
}

void LocalizedText::Apply(engine::Text& text) {
  text.SetText(phrase_.Text());
  shownRevision_ = Strings::Revision();
}

}  // namespace grainfall
