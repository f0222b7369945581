#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

/// One answer of a dialog.
struct DialogButton {
  std::string label{};
  std::function<void()> onClick{};
};

/// What a dialog shows and what its answers do.
struct DialogSpec {
  std::string title{};
  std::string message{};
  std::vector<DialogButton> buttons{};  ///< one to three
  std::function<void()> onDismiss{};     ///< the back key or a tap beside it closed it without an answer
};

/// A modal alert over the whole UI: a title, a message and one to three buttons, on a shade that
/// takes every pointer event meant for what lies under it. The back key and a tap on the shade
/// beside the panel dismiss it. Each answer closes the dialog and then runs its callback, once.
/// Its buttons are named "Dialog.<label>", the shade "Dialog.Outside".
class Dialog : public Component {
 public:
  static constexpr int kSortingOrder = 30000;
  static constexpr const char* kOutsideHandler = "Dialog.Outside";

  /// Builds and shows a dialog on top of everything (it closes with the scene).
  static Dialog* Open(DialogSpec request);
  /// The topmost open dialog, or null.
  static Dialog* Current();
  /// Answers the current dialog with the button of that label; false when none matches.
  static bool Answer(const std::string& label);
  /// {title, message, buttons: [labels]} of the current dialog, or null.
  static nlohmann::json Snapshot();

  const std::string& title() const { return spec_.title; }
  const std::string& message() const { return spec_.message; }
  std::vector<std::string> ButtonLabels() const;
  bool IsOpen() const { return !closed_; }

  /// Closes the dialog and runs the answer's callback; false when closed or no such label.
  bool Choose(const std::string& label);
  /// Closes the dialog and runs the dismiss callback; nothing when already closed.
  void Dismiss();

 protected:
  void Update() override;

 private:
  void Build();
  void Close();

  DialogSpec spec_;
  bool closed_ = false;
};

}  // namespace engine
