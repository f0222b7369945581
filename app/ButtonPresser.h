#pragma once
#include <functional>
#include <string>

namespace app {

/// How the script's `press HANDLER` clicks the active UI button bound to a handler name
/// ("StartScreen.Play"). The UI layer supplies the lookup; until it does, no button is active.
class ButtonPresser {
 public:
  /// Clicks the button and answers true, or answers false when none is active for that name.
  using Lookup = std::function<bool(const std::string& handler)>;

  static void SetLookup(Lookup lookup) { lookup_ = std::move(lookup); }
  static bool Press(const std::string& handler) { return lookup_ && lookup_(handler); }

 private:
  static inline Lookup lookup_;
};

}  // namespace app
