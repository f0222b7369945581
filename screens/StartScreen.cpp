/*
 * Sets up the start screen each time it is shown and passes its buttons on to Gameplay or
 * OnlinePort. OnShown writes the level line, dresses the bird in the worn skin and starts a
 * routine that keeps asking whether a daily reward is waiting. The button handlers sound a click
 * before anything else and change no screen themselves. The back key opens a dialog that asks
 * whether to quit.
 */
#include "screens/StartScreen.h"

#include <nlohmann/json.hpp>

#include "art/screens/MenuPictures.h"
#include "art/screens/ScreenLooks.h"
#include "core/Strings.h"
#include "engine/core/Random.h"
#include "engine/ui/Dialog.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "play/flow/Gameplay.h"
#include "play/looks/Looks.h"
#include "screens/OnlinePort.h"
#include "play/ui/LocalizedText.h"
#include "play/ui/RigView.h"
#include "screens/SkinManager.h"
#include "services/SDKManager.h"

namespace grainfall {

namespace {
// Answers null for an empty Ref, so callers can test and use the view in one step.
RigView* ViewOf(const engine::Ref<engine::Node>& node) { return node ? &RigView::Of(*node.Get()) : nullptr; }
}  // namespace

StartScreen::StartScreen(const Parts& p) : level(p.level), bird(p.bird), birdButton(p.birdButton), dailyBonus(p.dailyBonus) {}

std::string StartScreen::IdleAnimation(WeaponType weapon) {
  switch (weapon) {
    case WT_Rifle: return "idle_ak47";
    case WT_Pistol: return "idle_glock";
    case WT_ShotGun: return "idle_shotgun";
    case WT_Knife: return "idle_knife";
    case WT_Beak: break;
  }
  // Unarmed birds have several idles and one is drawn at random, so the animation can differ from
  // one showing to the next.
  return "idle" + std::to_string(engine::Random::Range(1, 3));
}

void StartScreen::OnShown() {
  const Gameplay* gameplay = Gameplay::Instance();
  // Level numbers count from 0 inside the game and from 1 on screen, so level 0 reads as 1.
  // Without a Gameplay the line also shows 1.
  if (engine::Node* n = level.Get())
    LocalizedText::Show(*n, Phrase::Of("hud.level", {{"level", std::to_string((gameplay != nullptr ? gameplay->GetLevelNumber() : 0) + 1)}}));
  if (RigView* view = ViewOf(bird)) {
    const SkinManager* skins = SkinManager::GetInstance();
    const std::string skin = skins != nullptr ? skins->GetCurrentSkinName() : "default";
    view->Reinitialise();
    view->SetSkin(skin);
    view->SetStillLook(ScreenLooks::Bird(skin));
    view->SetAnimation(0, IdleAnimation(skins != nullptr ? skins->GetCurrentWeaponType() : WT_Beak), true);
  }
  if (RigView* view = ViewOf(birdButton)) {
    view->Reinitialise();
    // The entrance plays once, and the looping idle is queued behind it on the same track.
    view->SetAnimation(0, "birds_appear", false);
    view->AddAnimation(0, "birds_idle", true);
  }
  StartRoutine(DailyBonusCoroutine());
}

// Asks for the reward size once a second and acts only when the answer disagrees with
// dailyBonusActive. Without that flag the looping animation would be set again on every pass.
engine::Routine StartScreen::DailyBonusCoroutine() {
  if (RigView* view = ViewOf(dailyBonus)) {
    view->Reinitialise();
    view->SetStillLook(ScreenLooks::kIconGift);
  }
  while (true) {
    const int reward = OnlinePort::Get().GetRewardSize();
    RigView* view = ViewOf(dailyBonus);
    if (reward > 0 && !dailyBonusActive) {
      if (view != nullptr) {
        view->SetAnimation(0, "daily_bonus_active", true);
        view->SetStillLook(ScreenLooks::kIconGiftActive);
      }
      // The flag changes even when there is no view, so the snapshot still reports whether a
      // reward is waiting.
      dailyBonusActive = true;
    } else if (reward <= 0 && dailyBonusActive) {
      if (view != nullptr) {
        view->SetAnimation(0, "daily_bonus", true);
        view->SetStillLook(ScreenLooks::kIconGift);
      }
      dailyBonusActive = false;
    }
    co_await engine::Seconds(1);
  }
}

void StartScreen::OnFrame() {
  if (!engine::UiEventSystem::GetBackKeyDown()) return;
  Click();
  ShowQuitDialog();
}

// Only the "yes" button carries an action; the other ways out of the dialog have empty handlers.
void StartScreen::ShowQuitDialog() {
  engine::Dialog::Open(engine::DialogSpec{
      .title = Strings::Get("game.title"),
      .message = Strings::Get("start.quit.message"),
      // "NO", the back key and a tap beside the dialog all leave the player where they were.
      .buttons = {engine::DialogButton{.label = Strings::Get("start.quit.yes"), .onClick = [] { SDKManager::QuitApplication(); }},
                  engine::DialogButton{.label = Strings::Get("start.quit.no"), .onClick = {}}},
      .onDismiss = {}});
}

void StartScreen::Click() { Looks::Sound(GetNode(), "click"); }

// Like the handlers below that go through Gameplay, this does no more than click when there is no
// Gameplay instance.
void StartScreen::Play() {
  Click();
  if (Gameplay* g = Gameplay::Instance()) g->Play();
}
void StartScreen::OpenSkins() {
  Click();
  if (Gameplay* g = Gameplay::Instance()) g->OpenSkins();
}
void StartScreen::OpenLevels() {
  Click();
  if (Gameplay* g = Gameplay::Instance()) g->OpenLevels();
}
void StartScreen::OpenSettings() {
  Click();
  if (Gameplay* g = Gameplay::Instance()) g->OpenSettings();
}
void StartScreen::OpenModes() {
  Click();
  if (Gameplay* g = Gameplay::Instance()) g->OpenModes();
}
void StartScreen::OpenDailyBonus() {
  Click();
  if (Gameplay* g = Gameplay::Instance()) g->OpenDailyBonus();
}
void StartScreen::CloseUpdate() {
  Click();
  if (Gameplay* g = Gameplay::Instance()) g->CloseUpdate();
}
// Leaderboards and achievements go to OnlinePort directly, with no change of screen through
// Gameplay.
void StartScreen::ShowLeaderboards() {
  Click();
  OnlinePort::Get().ShowLeaderboards();
}
void StartScreen::ShowAchievements() {
  Click();
  OnlinePort::Get().ShowAchievements();
}

// Assigns the whole "startScreen" object at once, so anything put under that key earlier is
// replaced. Parts that are absent are written as empty strings, which keeps the set of keys the
// same.
void StartScreen::WriteSnapshot(nlohmann::json& root) const {
  std::string line;
  if (const engine::Node* n = level.Get())
    if (const auto* text = n->GetComponent<engine::Text>()) line = text->text();
  const RigView* birdView = bird ? bird->GetComponent<RigView>() : nullptr;
  const RigView* bonusView = dailyBonus ? dailyBonus->GetComponent<RigView>() : nullptr;
  root["startScreen"] = {{"level", line},
                         {"dailyBonusActive", dailyBonusActive},
                         {"birdSkin", birdView != nullptr ? birdView->Skin() : ""},
                         {"birdAnimation", birdView != nullptr ? birdView->Animation() : ""},
                         {"dailyBonusAnimation", bonusView != nullptr ? bonusView->Animation() : ""}};
}

}  // namespace grainfall
