/*
 * Shows a running level's state by switching nodes on and off, setting image fills and playing
 * animations. Gameplay and the buttons call in; Update itself only watches the back key and the
 * revive countdown. Whether the pause menu or the revive panel is showing is read from the nodes,
 * and that decides what the back key, the tutorial and the revive timeout do. Pausing and resuming
 * swap the menu inside a FadeOutIn callback. The revive offer leads back to Gameplay, either to
 * Revive or to the final screen.
 */
#include "play/hud/Hud.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "play/flow/Gameplay.h"
#include "play/looks/Looks.h"

namespace grainfall {

using engine::Node;

namespace {
constexpr const char* kTutorialSoundGood = "star";
constexpr const char* kTutorialSoundBad = "fail";
// Shared by the closing routine and the ring, so the ring runs empty as the offer closes.
constexpr float kReviveSeconds = 5;

void Show(const engine::Ref<Node>& part, bool visible) {
  if (Node* n = part.Get()) n->SetActive(visible);
}
bool Shown(const engine::Ref<Node>& part) {
  Node* n = part.Get();
  return n != nullptr && n->IsActiveSelf();
}
void Fill(const engine::Ref<Node>& part, float amount) {
  Node* n = part.Get();
  if (auto* image = n != nullptr ? n->GetComponent<engine::UiImage>() : nullptr) image->SetFillAmount(amount);
}
}  // namespace

Hud::Hud(const Parts& p)
    : pauseMenu(p.pauseMenu), revive(p.revive), tutorial(p.tutorial), tap(p.tap), tapToContinue(p.tapToContinue),
      powerupBar(p.powerupBar), completed(p.completed), failed(p.failed), starsAnimator(p.starsAnimator),
      birdButton(p.birdButton), star2(p.star2), star3(p.star3), color(p.color), ice(p.ice), fire(p.fire),
      reviveRing(p.reviveRing), reviveSeconds(p.reviveSeconds) {}

void Hud::Awake() {
  Gameplay* gameplay = Gameplay::Instance();
  // Level numbers start at 0, so number 0 is captioned 1, as is a HUD without gameplay.
  caption = Phrase::Of("hud.level", {{"level", std::to_string((gameplay != nullptr ? gameplay->GetLevelNumber() : 0) + 1)}});
  Looks::SetText(GetNode(), "level", caption);
}

void Hud::Update() {
  // Stays above the back-key return, or the ring would move only on frames when that key is
  // pressed.
  if (Shown(revive)) ShowReviveCountdown();
  // Escape is the device's back key (an ad over the game takes it first).
  if (!engine::UiEventSystem::GetBackKeyDown()) return;
  if (Shown(pauseMenu)) {
    UnPause();
  } else {
    Pause();
  }
}

void Hud::Click() { Looks::Sound(GetNode(), "click"); }

void Hud::PlayError() {
  ++errorSounds;
  Looks::Sound(GetNode(), "error");
}

void Hud::Completed() {
  if (Node* n = completed.Get()) Looks::PlayState(*n, "Base Layer.Completed");
}

void Hud::Failed() {
  // Both banners carry the same animator from HudBuilder, so the fail banner also pops in through
  // the state called Completed.
  if (Node* n = failed.Get()) Looks::PlayState(*n, "Base Layer.Completed");
}

void Hud::SetStarsProgress(int stars, float progress) {
  auto playState = [&](const char* state) {
    starsState = state;
    if (Node* n = starsAnimator.Get()) Looks::PlayState(*n, state);
  };
  // A lost star is found by comparing with the count shown last. The animation and error sound
  // therefore play once, on the first call with the lower count; later calls with that count only
  // move the fill.
  if (stars == 2 && currentlyStars == 3) {
    playState("Base Layer.NoThirdStar");
    PlayError();
    currentlyStars = 2;
    star2Fill = progress;
  } else if (stars == 1 && currentlyStars == 2) {
    playState("Base Layer.NoSecondStar");
    PlayError();
    currentlyStars = 1;
  } else {
    currentlyStars = stars;
    if (stars == 3) star3Fill = progress;
    if (stars == 2) star2Fill = progress;
  }
  ShowFills();
}

void Hud::ShowFills() {
  Fill(star2, star2Fill);
  Fill(star3, star3Fill);
  Fill(color, colorFill);
  Fill(ice, iceFill);
  Fill(fire, fireFill);
}

void Hud::SetPowerups(float c, float i, float f) {
  const bool any = c > 0 || i > 0 || f > 0;
  // The bar is up only while at least one of the three fills is above 0.
  Show(powerupBar, any);
  colorFill = c;
  iceFill = i;
  fireFill = f;
  ShowFills();
}

void Hud::SetTapVisible(bool visible) { Show(tap, visible); }

// Runs the card through appear, a wait and disappear. The routine ends only after the card is
// hidden, so a caller that awaits it continues with the card gone.
engine::Routine Hud::ShowTutorialCoroutine(TutorialType tutorialType) {
  Show(tutorial, true);
  tutorialAnimation = "appear";
  if (Node* card = tutorial.Get()) {
    Looks::Restart(*card);
    Looks::Animate(*card, 0, "appear", false);
  }
  // Input is not read during this half second; a tap can close the card only once the hint is up.
  co_await engine::Seconds(0.5);
  Show(tapToContinue, true);
  float timer = 8.267f;
  const char* animation = "corn";
  const char* sound = nullptr;
  switch (tutorialType) {
    case TT_Worm: animation = "worm"; sound = kTutorialSoundGood; break;
    case TT_Bomb: animation = "tnt"; sound = kTutorialSoundBad; break;
    case TT_GoodAndBad: animation = "corn2"; sound = kTutorialSoundGood; break;
    // Keeps the defaults set above: the corn animation and no sound.
    case TT_None: break;
  }
  // On a child source of its own, so closing the card can cut it short.
  if (sound != nullptr) Looks::SoundStoppable(GetNode(), sound);
  tutorialAnimation = animation;
  if (Node* card = tutorial.Get()) Looks::Animate(*card, 0, animation, false);
  // Ends at the first tap or after 8.267 seconds, counting only frames without the pause menu.
  while (timer > 0) {
    // The card waits under the pause menu; taps there belong to the menu.
    if (!Shown(pauseMenu)) {
      timer -= engine::Time::deltaTime;
      if (engine::Input::GetPointerDown() || Gameplay::IsTapKeyDown()) break;
    }
    co_await engine::NextFrame();
  }
  // Stops both sounds, whichever the type started, so a tap also cuts the sound short.
  Looks::StopSound(GetNode(), kTutorialSoundGood);
  Looks::StopSound(GetNode(), kTutorialSoundBad);
  Show(tapToContinue, false);
  tutorialAnimation = "disappear";
  if (Node* card = tutorial.Get()) Looks::Animate(*card, 0, "disappear", false);
  co_await engine::Seconds(0.5333);
  Show(tutorial, false);
  tutorialAnimation.clear();
}

void Hud::Pause() {
  Gameplay* gameplay = Gameplay::Instance();
  // Once the level has ended (the victory second, a failure) there is nothing left to pause.
  if (gameplay == nullptr || !gameplay->CanPause()) return;
  Click();
  // The menu opens in the callback, some time after the press, which is why PauseAction asks
  // CanPause again.
  gameplay->FadeOutIn([this] { PauseAction(); });
}

void Hud::PauseAction() {
  Gameplay* gameplay = Gameplay::Instance();
  // The level may have ended while the screen went dark.
  if (gameplay == nullptr || !gameplay->CanPause()) return;
  gameplay->Pause();
  Show(pauseMenu, true);
  if (Node* bird = birdButton.Get()) {
    Looks::Restart(*bird);
    Looks::Animate(*bird, 0, "birds_appear", false);
    // The idle animation is queued behind the appearing one, so it takes over when that ends.
    Looks::Queue(*bird, 0, "birds_idle", true);
  }
}

void Hud::UnPause() {
  Click();
  if (Gameplay* gameplay = Gameplay::Instance()) gameplay->FadeOutIn([this] { UnPauseAction(); });
}

void Hud::UnPauseAction() {
  // Undoes PauseAction in reverse: the menu goes first, then the game runs on.
  Show(pauseMenu, false);
  if (Gameplay* gameplay = Gameplay::Instance()) gameplay->UnPause();
}

void Hud::MyBirds() {
  Click();
  // The three exits from the pause menu differ only in the RT_ value given to Restart.
  if (Gameplay* gameplay = Gameplay::Instance()) gameplay->Restart(RT_Skins);
}

void Hud::Levels() {
  Click();
  if (Gameplay* gameplay = Gameplay::Instance()) gameplay->Restart(RT_Levels);
}

void Hud::Home() {
  Click();
  if (Gameplay* gameplay = Gameplay::Instance()) gameplay->Restart(RT_None);
}

void Hud::ShowRevive() {
  Click();
  Show(revive, true);
  reviveShownAt = engine::Time::time;
  // 0 means no figure shown yet, so the first countdown call writes 5 without a tick. The panel
  // must be visible and the opening time set before that call, or ReviveSecondsLeft would return
  // 0.
  reviveSecondsShown = 0;
  ShowReviveCountdown();
  StartRoutine(CloseReviveIn5Sec());
}

engine::Routine Hud::CloseReviveIn5Sec() {
  co_await engine::Seconds(kReviveSeconds);
  // Once the player has answered, the panel is hidden and the timeout does nothing.
  if (Shown(revive)) SkipRevive();
}

float Hud::ReviveFill() const {
  const Node* n = reviveRing.Get();
  const auto* image = n != nullptr ? n->GetComponent<engine::UiImage>() : nullptr;
  return image != nullptr ? image->fillAmount() : 0.0f;
}

float Hud::ReviveSecondsLeft() const {
  if (!Shown(revive) || reviveShownAt < 0) return 0;
  return std::max(0.0f, kReviveSeconds - static_cast<float>(engine::Time::time - reviveShownAt));
}

// Opened at 12.0 and read at 14.5, the offer has 2.5 seconds left: the ring is half full and the
// figure is 3. The small subtraction keeps a rounding error such as 3.00001 from showing as 4, and
// the lower bound holds the figure at 1 when no time is left.
void Hud::ShowReviveCountdown() {
  const float left = ReviveSecondsLeft();
  Fill(reviveRing, left / kReviveSeconds);
  // Whole seconds, counted down from 5 to 1; each new one ticks.
  const int seconds = std::max(1, static_cast<int>(std::ceil(left - 1e-4f)));
  if (seconds == reviveSecondsShown) return;
  if (reviveSecondsShown != 0) Looks::Sound(GetNode(), "countdown_tick");
  reviveSecondsShown = seconds;
  if (Node* n = reviveSeconds.Get())
    if (auto* text = n->GetComponent<engine::Text>()) text->SetText(std::to_string(seconds));
}

// Serves the close button and the timeout alike, so the click sounds in both cases.
void Hud::SkipRevive() {
  Click();
  Show(revive, false);
  if (Gameplay* gameplay = Gameplay::Instance()) gameplay->ShowFinalScreen(true);
}

void Hud::Revive() {
  Click();
  // Hidden before the video is asked for, so the five-second routine finds the offer closed and
  // does not bring up the final screen during the video.
  Show(revive, false);
  if (!rewardedVideo) {
    engine::Log::Warning("no rewarded video service: the revive cannot be shown");
    return;
  }
  // The answer may come after this HUD is destroyed; the callbacks then find an empty reference
  // and do nothing.
  engine::Ref<Hud> self(this);
  // A video that fails or is closed early answers the offer with a no: the fail screen follows.
  reviveVideo.Ask(
      rewardedVideo,
      [self] {
        if (Hud* hud = self.Get()) hud->ReviveCallback(true);
      },
      [self] {
        if (Hud* hud = self.Get()) hud->ReviveCallback(false);
      });
}

void Hud::ReviveCallback(bool success) {
  Gameplay* gameplay = Gameplay::Instance();
  if (gameplay == nullptr) return;
  if (success) {
    gameplay->Revive();
  } else {
    gameplay->ShowFinalScreen(true);
  }
}

bool Hud::IsPauseMenuVisible() const { return Shown(pauseMenu); }
bool Hud::IsReviveVisible() const { return Shown(revive); }

void Hud::WriteSnapshot(nlohmann::json& root) const {
  root["hud"] = {{"currentlyStars", currentlyStars},
                 {"star2Fill", star2Fill},
                 {"star3Fill", star3Fill},
                 {"powerupBarVisible", Shown(powerupBar)},
                 {"reviveVisible", Shown(revive)},
                 {"reviveCountdown", {{"seconds", reviveSecondsShown}, {"left", ReviveSecondsLeft()}, {"ring", ReviveFill()}}},
                 {"pauseMenuVisible", Shown(pauseMenu)},
                 {"tapVisible", Shown(tap)},
                 {"tutorialVisible", Shown(tutorial)},
                 {"caption", caption.Text()},
                 {"colorFill", colorFill},
                 {"iceFill", iceFill},
                 {"fireFill", fireFill}};
}

}  // namespace grainfall
