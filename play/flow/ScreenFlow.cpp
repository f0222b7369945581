/*
 * Switches the main scene's screens by turning their nodes on and off, and runs the fades that
 * cover a change. A fade request turns the fade node on and starts a coroutine on the controller,
 * which steps the shared fadeOpacity once a frame. A fade-out calls its action once dark, then
 * either starts the fade-in or stays dark. A missing screen node is skipped.
 */
#include "play/flow/ScreenFlow.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "play/flow/Gameplay.h"
#include "play/hud/Hud.h"

namespace grainfall {

using engine::Node;

namespace {
constexpr float kFadeSeconds = 0.25f;
}  // namespace

ScreenFlow::ScreenFlow(Gameplay& controller, const MainSceneObjects& o)
    : controller(controller), startScreen(o.startScreen), hud(o.hud), skins(o.skins), moneyBar(o.moneyBar),
      settings(o.settings), modes(o.modes), dailyBonus(o.dailyBonus), updateScreen(o.updateScreen),
      levelScreen(o.levelScreen), finalScreen(o.finalScreen), gamePassedScreen(o.gamePassedScreen), fade(o.fade) {}

// A due update outranks the restart type. The change happens at once, without a fade, and a
// restart type with no case here opens the start screen.
void ScreenFlow::OpenAtSceneStart(bool updateDue, RestartType restartType) {
  if (updateDue) {
    Swap(startScreen, updateScreen);
    return;
  }
  switch (restartType) {
    case RT_Skins: Swap(startScreen, skins); break;
    case RT_Levels: Swap(startScreen, levelScreen); break;
    case RT_Modes: Swap(startScreen, modes); break;
    default: Show(startScreen, true); break;
  }
}

void ScreenFlow::FadeOutIn(Action action) {
  Show(fade, true);
  controller.StartRoutine(FadeOutRoutine(std::move(action), true));
}

void ScreenFlow::FadeOut(Action action) {
  Show(fade, true);
  controller.StartRoutine(FadeOutRoutine(std::move(action), false));
}

void ScreenFlow::FadeIn() {
  Show(fade, true);
  controller.StartRoutine(FadeInRoutine());
}

engine::Routine ScreenFlow::FadeOutRoutine(Action action, bool fadeIn) {
  float t = 0;
  while (true) {
    t = std::min(kFadeSeconds, t + engine::Time::deltaTime);
    fadeOpacity = t / kFadeSeconds;
    // Waiting before the test holds full opacity for a frame before the action runs. With frames
    // of 0.1 s the opacity goes 0.4, 0.8, 1, and the action follows the third wait.
    co_await engine::NextFrame();
    if (t >= kFadeSeconds) break;
  }
  if (action) action();
  if (fadeIn) controller.StartRoutine(FadeInRoutine());
}

engine::Routine ScreenFlow::FadeInRoutine() {
  float t = 0;
  while (true) {
    t = std::min(kFadeSeconds, t + engine::Time::deltaTime);
    fadeOpacity = 1 - t / kFadeSeconds;
    co_await engine::NextFrame();
    if (t >= kFadeSeconds) break;
  }
  // The fade node is turned off only here, so after a plain FadeOut it stays on at opacity 1.
  Show(fade, false);
}

Hud* ScreenFlow::GetHud() const {
  Node* node = hud.Get();
  return node != nullptr ? node->GetComponent<Hud>() : nullptr;
}

void ScreenFlow::Show(const engine::Ref<Node>& screen, bool shown) {
  if (Node* node = screen.Get()) node->SetActive(shown);
}

// An absent screen reads as not shown, so the snapshot keeps its full set of keys.
bool ScreenFlow::Shown(const engine::Ref<Node>& screen) {
  Node* node = screen.Get();
  return node != nullptr && node->IsActiveSelf();
}

void ScreenFlow::Swap(const engine::Ref<Node>& hide, const engine::Ref<Node>& show) {
  Show(hide, false);
  Show(show, true);
}

void ScreenFlow::WriteSnapshot(nlohmann::json& root) const {
  root["screens"] = {{"startScreen", Shown(startScreen)},   {"hud", Shown(hud)},
                     {"skins", Shown(skins)},               {"moneyBar", Shown(moneyBar)},
                     {"settings", Shown(settings)},         {"modes", Shown(modes)},
                     {"dailyBonus", Shown(dailyBonus)},     {"updateScreen", Shown(updateScreen)},
                     {"levelScreen", Shown(levelScreen)},   {"finalScreen", Shown(finalScreen)},
                     {"gamePassedScreen", Shown(gamePassedScreen)}, {"fade", Shown(fade)}};
}

}  // namespace grainfall
