/*
 * Registers the commands with which a script steers a run: passing time, pointer and key input,
 * button presses, preferences and state dumps. Each one is stored in ScriptCommands under its
 * name, with its argument kinds, a run function and in some cases a check. Input commands queue an
 * event and then run a frame, so the game can act on it before the next command. Checks throw
 * ScriptError for bad arguments, while a command that fails as it runs throws ScriptFailure.
 * Application::StartGame registers them before Drive parses the script.
 */
#include "app/BuiltinScriptCommands.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>

#include "app/SnapshotPath.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/platform/ScriptCommands.h"
#include "engine/platform/ScriptError.h"

namespace app {
namespace {

using engine::ScriptArgKind;
using engine::ScriptCall;
using engine::ScriptCommands;
using engine::ScriptCommandSpec;
using engine::ScriptContext;

// Reads two neighbouring arguments, X at `first` and Y right after it, so both must be present.
engine::Vec2 PixelAt(const ScriptCall& call, size_t first) {
  return {static_cast<float>(call.Number(first)), static_cast<float>(call.Number(first + 1))};
}

// Zero passes: "wait 0" and "frames 0" are allowed.
void RequireNotNegative(const ScriptCall& call, size_t index) {
  if (call.Number(index) < 0) throw engine::ScriptError(call.Name() + ": \"" + call.Word(index) + "\" is negative");
}

void RegisterTime() {
  ScriptCommandSpec wait;
  wait.args = {ScriptArgKind::Number};
  wait.required = 1;
  wait.check = [](const ScriptCall& call) { RequireNotNegative(call, 0); };
  wait.run = [](ScriptContext& context, const ScriptCall& call) { context.RunSeconds(call.Number(0)); };
  ScriptCommands::Register("wait", std::move(wait));

  ScriptCommandSpec frames;
  frames.args = {ScriptArgKind::Integer};
  frames.required = 1;
  frames.check = [](const ScriptCall& call) { RequireNotNegative(call, 0); };
  frames.run = [](ScriptContext& context, const ScriptCall& call) { context.RunFrames(call.Integer(0)); };
  ScriptCommands::Register("frames", std::move(frames));
}

void RegisterPointer() {
  // Pointer positions are screen pixels with y up from the bottom-left, as the game reads them.
  ScriptCommandSpec tap;
  tap.args = {ScriptArgKind::Number, ScriptArgKind::Number};
  // No argument is required, which alone would let a lone X through; the check refuses exactly
  // that case.
  tap.required = 0;
  tap.check = [](const ScriptCall& call) {
    if (call.ArgCount() == 1) throw engine::ScriptError("tap takes X and Y, or nothing for the screen centre");
  };
  tap.run = [](ScriptContext& context, const ScriptCall& call) {
    // The size is read when the command runs: a 1080x1920 screen gives (540, 960). Dividing by
    // 2.0f keeps the half pixel of an odd size.
    engine::Vec2 at = call.Has(1) ? PixelAt(call, 0)
                                  : engine::Vec2{engine::Screen::width / 2.0f, engine::Screen::height / 2.0f};
    engine::Input::QueuePointerDown(at);
    // Press and release get a frame each, so the game has a frame with the pointer down before it
    // goes up.
    context.RunFrames(1);
    engine::Input::QueuePointerUp(at);
    context.RunFrames(1);
  };
  ScriptCommands::Register("tap", std::move(tap));

  ScriptCommands::Register("down", {ScriptArgKind::Number, ScriptArgKind::Number},
                           [](ScriptContext& context, const ScriptCall& call) {
                             // The pointer stays down after this command, so a drag is written as
                             // down, one or more moves, then up.
                             engine::Input::QueuePointerDown(PixelAt(call, 0));
                             context.RunFrames(1);
                           });
  ScriptCommands::Register("move", {ScriptArgKind::Number, ScriptArgKind::Number},
                           [](ScriptContext& context, const ScriptCall& call) {
                             engine::Input::QueuePointerMove(PixelAt(call, 0));
                             context.RunFrames(1);
                           });
  ScriptCommands::Register("up", std::vector<ScriptArgKind>{}, [](ScriptContext& context, const ScriptCall&) {
    // "up" takes no position: it lets go wherever the pointer is at that moment.
    engine::Input::QueuePointerUp(engine::Input::PointerPosition());
    context.RunFrames(1);
  });
}

void RegisterKeys() {
  ScriptCommands::Register("key", {ScriptArgKind::Key}, [](ScriptContext& context, const ScriptCall& call) {
    engine::Input::QueueKeyDown(call.KeyAt(0));
    context.RunFrames(1);
    engine::Input::QueueKeyUp(call.KeyAt(0));
    context.RunFrames(1);
  });

  ScriptCommandSpec hold;
  hold.args = {ScriptArgKind::Key, ScriptArgKind::Number};
  hold.required = 2;
  hold.check = [](const ScriptCall& call) { RequireNotNegative(call, 1); };
  hold.run = [](ScriptContext& context, const ScriptCall& call) {
    engine::Input::QueueKeyDown(call.KeyAt(0));
    // The key stays down for the whole time asked; the one frame after the release lets the game
    // notice it.
    context.RunSeconds(call.Number(1));
    engine::Input::QueueKeyUp(call.KeyAt(0));
    context.RunFrames(1);
  };
  ScriptCommands::Register("hold", std::move(hold));
}

/// Why no tap on `button` would reach it ("" when one would): a script presses only what a
/// player's finger could, so nothing under an overlay such as an ad, nor off the screen. A
/// finger may land anywhere on the button's visible part: its centre and a grid over the part
/// of its rectangle on the screen are tried.
std::string WhyATapMisses(engine::Button& button) {
  const auto* rect = button.GetNode().GetComponent<engine::RectTransform>();
  if (rect == nullptr) return "it has no place on the screen";
  // Layouts are brought up to date before the rectangle is read, so the test uses the button's
  // present place.
  engine::Canvas::SyncAllLayouts();
  const engine::UiRect area = rect->GetScreenRect();
  const engine::UiRect screen{{0, 0}, {static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height)}};
  // Only the part on the screen can be tapped. A button that is partly outside still passes if a
  // point of that part reaches it.
  const engine::UiRect shown = engine::UiRect::Intersect(area, screen);
  const engine::Vec2 centre = area.Center();
  const std::string at = " at (" + std::to_string(std::lround(centre.x)) + ", " + std::to_string(std::lround(centre.y)) + ")";
  if (shown.size.x <= 0 || shown.size.y <= 0) return "it lies off the screen" + at;
  // A point counts only when the tap would be handled by this very button, not by something drawn
  // over it.
  auto reaches = [&](engine::Vec2 point) { return engine::UiEventSystem::HandlerAt(point) == &button; };
  // The centre goes first, as it usually settles the matter without the grid.
  if (reaches(centre)) return "";
  // Eight steps with both ends included make a grid of 9 by 9 points.
  constexpr int kSteps = 8;
  for (int i = 0; i <= kSteps; ++i)
    for (int j = 0; j <= kSteps; ++j) {
      // f runs from 0 to 1 and is squeezed into 0.02 to 0.98. For a visible part 200 pixels wide
      // starting at x = 100, the columns run from 104 through 200 to 296.
      const engine::Vec2 f{static_cast<float>(i) / kSteps, static_cast<float>(j) / kSteps};
      // Just inside the edges: a tap on the very border may fall to the neighbour.
      const engine::Vec2 inset{0.02f + 0.96f * f.x, 0.02f + 0.96f * f.y};
      if (reaches({shown.min.x + shown.size.x * inset.x, shown.min.y + shown.size.y * inset.y})) return "";
    }
  // Every point has failed by now; the centre alone is used to name what is in the way.
  const engine::Graphic* top = engine::UiEventSystem::RaycastTopmost(centre);
  if (top == nullptr) return "nothing at its centre" + at + " takes a tap";
  return "it is covered" + at + " by \"" + top->GetNode().GetName() + "\"";
}

void RegisterUi() {
  // The steps go from finding the button to testing whether a finger could reach it, and only then
  // to pressing. Press() is called directly, with no pointer event queued, so the reach test has
  // to come before it.
  ScriptCommands::Register("press", {ScriptArgKind::Word}, [](ScriptContext& context, const ScriptCall& call) {
    std::string why;
    engine::Button* button = engine::Button::FindActive(call.Word(0), &why);
    if (button == nullptr) throw engine::ScriptFailure("press: " + why);
    if (const std::string misses = WhyATapMisses(*button); !misses.empty())
      throw engine::ScriptFailure("press: button \"" + call.Word(0) + "\" cannot be tapped: " + misses);
    if (!button->Press()) throw engine::ScriptFailure("button \"" + call.Word(0) + "\" cannot be pressed");
    context.RunFrames(1);
  });
}

void RegisterPrefs() {
  // set-pref KEY int|float|string VALUE: written and saved at once, as the game itself would.
  ScriptCommandSpec setPref;
  // The value is declared as a plain word because its kind depends on the second argument; the
  // check below does the typed test.
  setPref.args = {ScriptArgKind::Word, ScriptArgKind::Word, ScriptArgKind::Word};
  setPref.required = 3;
  setPref.check = [](const ScriptCall& call) {
    const std::string& type = call.Word(1);
    if (type == "int") {
      // Read as 64 bits first, since run narrows it to int: 2147483648 is refused here rather than
      // changed by the cast.
      int64_t v = call.Integer(2);
      if (v < INT32_MIN || v > INT32_MAX) throw engine::ScriptError("set-pref: " + call.Word(2) + " does not fit an int");
    } else if (type == "float") {
      // The result is not used; the word is only put through the conversion that run will rely on.
      call.Number(2);
    } else if (type != "string") {
      throw engine::ScriptError("set-pref: the type is int, float or string, not \"" + type + "\"");
    }
  };
  setPref.run = [](ScriptContext&, const ScriptCall& call) {
    const std::string& key = call.Word(0);
    const std::string& type = call.Word(1);
    if (type == "int") engine::Prefs::SetInt(key, static_cast<int>(call.Integer(2)));
    else if (type == "float") engine::Prefs::SetFloat(key, static_cast<float>(call.Number(2)));
    else engine::Prefs::SetString(key, call.Word(2));
    // The new value is already set when the save fails, so the failure concerns only what is kept
    // on disk.
    if (!engine::Prefs::Save()) throw engine::ScriptFailure("set-pref: the preferences could not be saved");
  };
  ScriptCommands::Register("set-pref", std::move(setPref));
}

void RegisterSnapshot() {
  ScriptCommandSpec dump;
  dump.args = {ScriptArgKind::Word};
  dump.required = 0;
  dump.run = [](ScriptContext& context, const ScriptCall& call) {
    nlohmann::json snapshot = engine::Engine::Get().BuildSnapshot();
    // Without a path the whole snapshot is printed, otherwise only the part the path leads to.
    // dump() with no indent keeps it on one line.
    context.Print((call.Has(0) ? SnapshotPath::Lookup(snapshot, call.Word(0)) : snapshot).dump());
  };
  ScriptCommands::Register("dump", std::move(dump));
}

}  // namespace

void BuiltinScriptCommands::Register() {
  RegisterTime();
  RegisterPointer();
  RegisterKeys();
  RegisterUi();
  RegisterPrefs();
  RegisterSnapshot();
}

}  // namespace app
