#pragma once

namespace grainfall {

/// Script commands of the online services, for headless runs:
/// `server-time SECONDS` makes the time server answer SECONDS (a time since 1970, running on
/// from there), `server-time none` makes it answer nothing. Register once at start-up.
class OnlineScriptCommands {
 public:
  static void Register();
};

}  // namespace grainfall
