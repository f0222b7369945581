/*
 * Runs the bonus as one routine that OnShown starts and that ends with the screen. It waits for
 * the server time, counts down, lets the player eat the bundle, waits for the collect button, pays
 * out and returns to the countdown. The button handler only raises `getClicked`, which the routine
 * polls; `phase` and `eaten` tell the snapshot where it stands. The claim is made in PayOut alone,
 * so every earlier exit leaves the bonus due.
 */
#include "screens/DailyBonus.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/MainManager.h"
#include "engine/core/Prefs.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "play/flow/Gameplay.h"
#include "play/looks/Looks.h"
#include "play/ui/RigView.h"
#include "screens/SkinManager.h"
#include "services/OnlineManager.h"

namespace grainfall {

using engine::Node;

namespace {

void Show(const engine::Ref<Node>& node, bool shown) {
  if (Node* n = node.Get()) n->SetActive(shown);
}

void SetText(const engine::Ref<Node>& node, const std::string& text) {
  if (Node* n = node.Get())
    if (auto* label = n->GetComponent<engine::Text>()) label->SetText(text);
}

std::string TextOf(const engine::Ref<Node>& node) {
  if (const Node* n = node.Get())
    if (const auto* label = n->GetComponent<engine::Text>()) return label->text();
  return "";
}

}  // namespace

DailyBonus::DailyBonus(const Parts& p)
    : bird(p.bird), wormBound(p.wormBound), connection(p.connection), timeLeft(p.timeLeft), timeLeftText(p.timeLeftText),
      getButton(p.getButton), playEveryDay(p.playEveryDay), prize(p.prize), prizeText(p.prizeText),
      tapToEat(p.tapToEat), pshik(p.pshik), konfeti(p.konfeti) {}

std::string DailyBonus::FormatTimeLeft(int seconds) {
  // Example: 3725 seconds give 3725 / 3600 = 1, 3725 / 60 % 60 = 2 and 3725 % 60 = 5, so
  // "01:02:05".
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

RigView* DailyBonus::View(const engine::Ref<Node>& node) const { return node ? &RigView::Of(*node.Get()) : nullptr; }

OnlineManager* DailyBonus::Online() { return OnlineManager::GetInstance(); }

void DailyBonus::OnShown() {
  // The last showing may have ended in any phase, so each part a phase can switch on is hidden
  // first.
  for (const auto* part : {&tapToEat, &wormBound, &connection, &timeLeft, &getButton, &playEveryDay, &prize})
    Show(*part, false);
  if (RigView* view = View(bird)) {
    const SkinManager* skins = SkinManager::GetInstance();
    view->Reinitialise();
    // Read on each showing, so a skin changed since the last visit is picked up; without a
    // SkinManager the bird wears "default".
    view->SetSkin(skins != nullptr ? skins->GetCurrentSkinName() : "default");
    view->SetAnimation(0, "bonus_idle", true);
    view->UpdateOnce();
  }
  Show(konfeti, true);
  Show(pshik, true);
  // A click made just before the screen closed may not have been used up; cleared here, it can't
  // collect the next bundle unasked.
  getClicked = false;
  StartRoutine(DailyBonusScenario());
}

void DailyBonus::OnFrame() {
  if (engine::UiEventSystem::GetBackKeyDown()) CloseDailyBonus();
}

void DailyBonus::OnDisable() {
  // The routine stops with the screen; a bonus eaten but not collected stays due.
  phase = Phase::Hidden;
  // EatWorms starts from 0 as well; resetting here keeps the snapshot from reporting bites while
  // the screen is hidden.
  eaten = 0;
  Show(konfeti, false);
  Show(pshik, false);
}

engine::Routine DailyBonus::DailyBonusScenario() {
  phase = Phase::Connection;
  // The notice stays until a manager exists and its time is something other than -1, the value
  // taken as "not known yet".
  Show(connection, true);
  while (Online() == nullptr || Online()->GetTimeTillBonus() == -1) co_await engine::NextFrame();
  Show(connection, false);
  Show(playEveryDay, true);
  Show(timeLeft, true);
  // The next bonus can come due without reopening the screen. EatWorms hides the countdown parts
  // and PayOut shows them again, so only the first pass needs the two lines above.
  while (true) {
    co_await Countdown();
    co_await EatWorms();
    Show(getButton, true);
    phase = Phase::Collect;
    co_await engine::Until([this] { return getClicked; });
    PayOut();
  }
}

engine::Routine DailyBonus::Countdown() {
  phase = Phase::Countdown;
  // The time is asked for anew each frame instead of being counted down here. At 0 the body is
  // skipped and the worms come at once. The manager is used unchecked because the scenario has
  // already waited for it.
  for (int s = Online()->GetTimeTillBonus(); s > 0; s = Online()->GetTimeTillBonus()) {
    SetText(timeLeftText, FormatTimeLeft(s));
    co_await engine::NextFrame();
  }
}

engine::Routine DailyBonus::EatWorms() {
  Show(playEveryDay, false);
  Show(timeLeft, false);
  phase = Phase::Appearing;
  Show(wormBound, true);
  if (RigView* view = View(wormBound)) {
    view->Reinitialise();
    // Played once, not looped, so that the track can complete and end the wait below. A bundle
    // without a view ends that wait too, instead of stalling the routine.
    view->SetAnimation(0, "appear", false);
    view->UpdateOnce();
  }
  // Taps while the bundle is still landing do not count.
  co_await engine::Until([this] { return View(wormBound) == nullptr || View(wormBound)->IsTrackComplete(0); });

  if (RigView* view = View(wormBound)) view->SetAnimation(0, "idle", true);
  Show(tapToEat, true);
  phase = Phase::Eating;
  // Read once, so the goal can't move during the meal: a reward of 3 takes three taps, a reward of
  // 0 goes straight to hiding.
  const int reward = Online()->GetRewardSize();
  eaten = 0;
  while (eaten < reward) {
    // Input is polled once per frame, so a frame yields one bite at most.
    if (TapWentDown()) Bite();
    co_await engine::NextFrame();
  }

  phase = Phase::Hiding;
  if (RigView* view = View(wormBound)) view->SetAnimation(0, "hide", false);
  co_await engine::Until([this] { return View(wormBound) == nullptr || View(wormBound)->IsTrackComplete(0); });
  Show(wormBound, false);  // popped away: nothing of it is left to draw
}

bool DailyBonus::TapWentDown() {
  // The press counts wherever it lands, as its position isn't looked at.
  return engine::Input::GetPointerDown() || engine::Input::GetKeyDown(engine::Key::Space);
}

void DailyBonus::Bite() {
  if (RigView* view = View(bird)) {
    // The idle loop is queued behind the bite, so the bird returns to it unaided; the bundle below
    // does the same after its hit.
    view->SetAnimation(0, "bonus_eat", false);
    view->AddAnimation(0, "bonus_idle", true);
  }
  if (RigView* view = View(wormBound)) {
    view->SetAnimation(0, "hit", false);
    view->AddAnimation(0, "idle", true);
  }
  Looks::Sound(GetNode(), "peck");
  PlayAll(pshik);
  eaten += 1;
  Show(tapToEat, false);
  Show(prize, true);
  // The badge counts bites. The coins paid are kPayout, whatever the reward size.
  SetText(prizeText, std::to_string(eaten));
}

void DailyBonus::PayOut() {
  // Lowered before the scenario loops, or the next bundle would be collected without a click.
  getClicked = false;
  Show(getButton, false);
  Show(prize, false);
  PlayAll(konfeti);
  Looks::Sound(GetNode(), "fireworks");
  {
    engine::PrefsBatch claim;  // the claim and its coins are saved together or not at all
    if (OnlineManager* online = Online()) online->ClaimBonus();
    if (MainManager* main = MainManager::GetInstance()) main->CoinsEarned(kPayout);
  }
  // The countdown takes the place of the button again; the scenario goes back to Countdown right
  // after this.
  Show(playEveryDay, true);
  Show(timeLeft, true);
}

void DailyBonus::PlayAll(const engine::Ref<Node>& holder) {
  Node* n = holder.Get();
  if (n == nullptr) return;
  std::vector<engine::ParticleSystem*> systems;
  // The systems sit on child nodes of the holder, so one call fires them together: two for a bite,
  // eight for the confetti.
  n->GetComponentsInChildren(systems);
  for (engine::ParticleSystem* system : systems) {
    // A bite during the last bite's splash starts a fresh one.
    system->Stop();
    system->Play();
  }
}

void DailyBonus::GetClicked() {
  Looks::Sound(GetNode(), "click");
  // Nothing is paid here; the waiting scenario sees the flag and calls PayOut.
  getClicked = true;
}

void DailyBonus::CloseDailyBonus() {
  Looks::Sound(GetNode(), "click");
  // Hiding the screen is left to Gameplay; without one, only the click is heard.
  if (Gameplay* gameplay = Gameplay::Instance()) gameplay->CloseDailyBonus();
}

const char* DailyBonus::PhaseName(Phase p) {
  // With no default label, compilers that check enum switches can point out a phase added without
  // a name.
  switch (p) {
    case Phase::Hidden: return "hidden";
    case Phase::Connection: return "connection";
    case Phase::Countdown: return "countdown";
    case Phase::Appearing: return "appearing";
    case Phase::Eating: return "eating";
    case Phase::Hiding: return "hiding";
    case Phase::Collect: return "collect";
  }
  return "hidden";
}

void DailyBonus::WriteSnapshot(nlohmann::json& root) const {
  const RigView* bundle = wormBound ? wormBound->GetComponent<RigView>() : nullptr;
  const RigView* birdView = bird ? bird->GetComponent<RigView>() : nullptr;
  // A missing label or rig gives an empty string instead of dropping its key, so readers find the
  // same keys in every phase.
  root["dailyBonus"] = {{"phase", PhaseName(phase)},
                        {"timeLeftText", TextOf(timeLeftText)},
                        {"eaten", eaten},
                        {"prizeText", TextOf(prizeText)},
                        {"collectShown", getButton && getButton->IsActiveSelf()},
                        {"bundleAnimation", bundle != nullptr ? bundle->Animation() : ""},
                        {"birdAnimation", birdView != nullptr ? birdView->Animation() : ""},
                        {"birdSkin", birdView != nullptr ? birdView->Skin() : ""}};
}

}  // namespace grainfall
