/*
 * Turns pointer events and presses by name into calls of one bound handler. Pointer events set
 * held_, and ApplyTint derives the graphic's tint from held_ and interactable_, so whatever
 * changes either flag calls it afterwards. Clicks and scripts both end in Press, which checks the
 * button's state before running the handler.
 */
#include "engine/ui/Button.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dialog.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1};
constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

// A node counts as its own descendant, so a button on the dialog's own node passes.
bool IsDescendantOf(const Node& node, const Node& ancestor) {
  for (const Node* n = &node; n != nullptr; n = n->GetParent())
    if (n == &ancestor) return true;
  return false;
}
}  // namespace

void Button::Bind(std::string name, std::function<void()> handler) {
  name_ = std::move(name);
  handler_ = std::move(handler);
}

void Button::SetInteractable(bool interactable) {
  interactable_ = interactable;
  // Otherwise a button greyed while held would look pressed once made interactable again.
  if (!interactable) held_ = false;
  ApplyTint();
}

// Not interactable wins over held; a node without a Graphic is left alone.
void Button::ApplyTint() {
  if (auto* graphic = GetNode().GetComponent<Graphic>())
    graphic->SetStateTint(!interactable_ ? kDisabledTint : held_ ? kPressedTint : Color::White());
}

void Button::OnDisable() {
  held_ = false;
  ApplyTint();
}

// True means the press was accepted, even when no handler is bound. No member may be touched after
// the handler has run.
bool Button::Press() {
  if (!IsActiveAndEnabled() || IsDestroyPending() || !interactable_) {
    Log::Warning("button \"" + name_ + "\" cannot be pressed: it is " +
                 (!interactable_ ? "not interactable" : "hidden or disabled"));
    return false;
  }
  // A copy: the handler may bind a new handler or destroy this button.
  std::function<void()> handler = handler_;
  if (handler) handler();
  return true;
}

Button* Button::FindActive(const std::string& name, std::string* error) {
  Button* found = nullptr;
  // Canvases come in ascending sorting order, so a match on a later one replaces an earlier match.
  for (Canvas* canvas : Canvas::ActiveRootCanvases()) {
    std::vector<Button*> buttons;
    canvas->GetNode().GetComponentsInChildren<Button>(buttons);
    for (Button* b : buttons)
      if (b->name_ == name && b->IsEnabled() && !b->IsDestroyPending()) found = b;  // the last drawn is on top
  }
  if (found == nullptr) {
    if (error != nullptr) *error = "no button \"" + name + "\" is shown";
    return nullptr;
  }
  if (Dialog* dialog = Dialog::Current(); dialog != nullptr && !IsDescendantOf(found->GetNode(), dialog->GetNode())) {
    if (error != nullptr) *error = "button \"" + name + "\" is under the open dialog \"" + dialog->title() + "\"";
    return nullptr;
  }
  return found;
}

void Button::OnPointerDown(const PointerEvent&) {
  if (!interactable_) return;
  held_ = true;
  ApplyTint();
}

void Button::OnPointerUp(const PointerEvent&) {
  held_ = false;
  ApplyTint();
}

// Leaving ends the held look even if the pointer is still down.
void Button::OnPointerExit(const PointerEvent&) {
  held_ = false;
  ApplyTint();
}

void Button::OnPointerClick(const PointerEvent&) {
  // Checked here too, so that clicking a greyed button does not log Press's warning.
  if (interactable_) Press();
}

}  // namespace engine
