#pragma once

namespace grainfall {

/// The script command `answer BUTTON TEXT`: presses the button of the open dialog whose label is
/// the rest of the line ("answer No, thanks"), then runs one frame. The run fails when no dialog
/// is open or none of its buttons reads so.
class DialogScriptCommand {
 public:
  static void Register();
};

}  // namespace grainfall
