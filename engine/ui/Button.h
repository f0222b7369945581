#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

/// A control that runs one named handler when clicked (a press and a release on it). The name
/// ("StartScreen.Play") lets scripts press it by name. While held it darkens the graphic on its
/// node; when not interactable it is greyed and ignores the pointer.
class Button : public Component, public PointerHandler {
 public:
  /// Sets the handler and its name, replacing any earlier one.
  void Bind(std::string name, std::function<void()> handler);
  const std::string& handlerName() const { return name_; }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);

  /// Runs the handler as a click would. False (and a log line) when the button is hidden,
  /// disabled or not interactable.
  bool Press();

  /// The topmost active, enabled button bound to that name, or null with the reason in *error:
  /// no such button is shown, or it lies under the open dialog.
  static Button* FindActive(const std::string& name, std::string* error = nullptr);

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;

 protected:
  void OnEnable() override { ApplyTint(); }
  void OnDisable() override;

 private:
  void ApplyTint();

  std::string name_;
  std::function<void()> handler_;
  bool interactable_ = true;
  bool held_ = false;
};

}  // namespace engine
