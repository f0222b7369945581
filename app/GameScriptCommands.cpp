#include "app/GameScriptCommands.h"

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/ScriptCommands.h"
#include "play/bot/Autoplay.h"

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
  // autoplay SECONDS: the bot plays for that much real time, printing each level end.
  engine::ScriptCommands::Register("autoplay", {engine::ScriptArgKind::Number},
                                   [](engine::ScriptContext& context, const engine::ScriptCall& call) {
    grainfall::Autoplay::Options options;
    options.onLevelEnd = [&context](const grainfall::Autoplay::LevelResult& r) {
      context.Print("autoplay: " + grainfall::Autoplay::Describe(r));
    };
    grainfall::Autoplay bot(std::move(options));
    const double end = engine::Time::realtime + call.Number(0) - 1e-9;
    while (engine::Time::realtime < end) {
      bot.BeforeFrame();
      if (bot.GamePassed()) {
        context.Print("autoplay: the last level is won: nothing is left to play, the bot stops");
        return;
      }
      context.RunFrames(1);
    }
  });
}

}  // namespace app
