/*
 * Registers a script command that presses a button of the open dialog by its label.
 */
#include "screens/DialogScriptCommand.h"

#include <nlohmann/json.hpp>

#include "engine/platform/ScriptCommands.h"
#include "engine/platform/ScriptError.h"
#include "engine/ui/Dialog.h"

namespace grainfall {

void DialogScriptCommand::Register() {
  engine::ScriptCommandSpec answer;
  // A label may have any number of words, so only an empty call is refused.
  answer.anyArgs = true;
  answer.check = [](const engine::ScriptCall& call) {
    if (call.ArgCount() == 0) throw engine::ScriptError("answer: name the button to press (answer Rate it)");
  };
  answer.run = [](engine::ScriptContext& context, const engine::ScriptCall& call) {
    std::string label;
    // The words are joined again with single spaces: "No," and "thanks" become "No, thanks".
    for (const std::string& word : call.Args()) label += (label.empty() ? "" : " ") + word;
    // Checked first, so that this failure reads differently from a wrong label.
    if (engine::Dialog::Current() == nullptr) throw engine::ScriptFailure("answer: no dialog is open");
    if (!engine::Dialog::Answer(label))
      throw engine::ScriptFailure("answer: the dialog has no button \"" + label + "\" (it has " +
                                  engine::Dialog::Snapshot()["buttons"].dump() + ")");
    context.RunFrames(1);
  };
  engine::ScriptCommands::Register("answer", std::move(answer));
}

}  // namespace grainfall
