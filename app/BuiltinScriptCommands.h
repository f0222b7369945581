#pragma once

namespace app {

/// The script commands every run has: wait, frames, tap, down, move, up, key, hold, press,
/// set-pref, dump (expect, until, repeat and while are part of the language itself).
class BuiltinScriptCommands {
 public:
  static void Register();
};

}  // namespace app
