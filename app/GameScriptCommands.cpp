#include "app/GameScriptCommands.h"

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/ScriptCommands.h"

namespace app {

void GameScriptCommands::Register() {
  // The pause button sits in the top-left corner; the lower middle of the screen is always
  // further than its 200-pixel zone, on any screen size.
  engine::ScriptCommands::Register("strike", {}, [](engine::ScriptContext& context, const engine::ScriptCall&) {
    engine::Vec2 at{engine::Screen::width * 0.5f, engine::Screen::height * 0.25f};
    engine::Input::QueuePointerDown(at);
    context.RunFrames(1);
    engine::Input::QueuePointerUp(at);
    context.RunFrames(1);
  });
}

}  // namespace app
