/*
 * Runs the end-of-level screen on node references handed over at construction, any of which may be
 * null. Init shows the win or the fail parts, resets the rigs and, when new stars were earned,
 * starts StarsShow, which ends by checking the rating milestones. The ways out act on Gameplay,
 * which holds the level number, so this class keeps no copy of it. The presence of a Prefs key,
 * not its value, tells that a rating prompt was shown or the share bonus paid.
 */
#include "screens/FinalScreen.h"

#include <nlohmann/json.hpp>

#include "core/MainManager.h"
#include "core/Strings.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/ui/Dialog.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "play/flow/Gameplay.h"
#include "play/looks/Looks.h"
#include "play/ui/LocalizedText.h"
#include "screens/FinalScreenKit.h"
#include "screens/SkinManager.h"
#include "screens/StorePage.h"
#include "services/SDKManager.h"

namespace grainfall {

using engine::Node;
using engine::Prefs;

namespace {

using Kit = FinalScreenKit;

// Asks for activity in the hierarchy, so a part under a hidden parent counts as not shown.
bool Shown(const engine::Ref<Node>& n) {
  Node* node = n.Get();
  return node != nullptr && node->IsActiveInHierarchy();
}
void SetText(const engine::Ref<Node>& n, const Phrase& text) {
  if (Node* node = n.Get()) LocalizedText::Show(*node, text);
}

// Sets both keys, so one answer settles both milestones, even when it was given at the first.
void MarkRatingDone() {
  Prefs::SetInt("rate12Shown", 1);
  Prefs::SetInt("rate32Shown", 1);
  Prefs::Save();
}

}  // namespace

FinalScreen::FinalScreen(const Parts& p)
    : levelFailed(p.levelFailed), failed(p.failed), levelCompleted(p.levelCompleted), completed(p.completed),
      bird(p.bird), birdButton(p.birdButton), restartButtonFail(p.restartButtonFail),
      restartButtonWin(p.restartButtonWin), continueButton(p.continueButton), backLoser(p.backLoser),
      backWinner(p.backWinner), skipButton(p.skipButton), shareButton(p.shareButton),
      shareAnimation(p.shareAnimation) {
  // Copied one by one because the element types differ: plain pointers in Parts, Refs here.
  for (size_t i = 0; i < 3; ++i) {
    starSkeletons[i] = p.starSkeletons[i];
    glowSkeletons[i] = p.glowSkeletons[i];
  }
}

// ---------------------------------------------------------------- laying out

void FinalScreen::Init(bool isFail, int starsBefore, int stars) {
  isFailScreen = isFail;
  LayOutScreens(isFail, stars);
  DressBird(isFail);
  Kit::DressSkinsButton(birdButton);
  DressStars(isFail, starsBefore);
  // Comes after DressBird, which reinitialises the same rig, so the dance starts on the fresh
  // state.
  if (engine::SkeletonAnimation* b = Kit::Skeleton(bird)) {
    const int r = engine::Random::Range(1, 6);
    b->GetAnimationState().SetAnimation(0, (isFail ? "fail" : "dance") + std::to_string(r), true);
  }
  Gameplay* gameplay = Gameplay::Instance();
  // The controller counts levels from 0 and the player from 1: index 11 reads as level 12.
  const int shownNumber = (gameplay != nullptr ? gameplay->GetLevelNumber() : 0) + 1;
  SetText(isFail ? levelFailed : levelCompleted, Phrase::Of("final.level", {{"level", std::to_string(shownNumber)}}));
  // A win that adds no stars skips the routine, and with it the rating check at its end.
  if (!isFail && starsBefore < stars) StartRoutine(StarsShow(starsBefore, stars));
  if (gameplay != nullptr) gameplay->SetMoneyColor(engine::Color::Black());
  if (!isFail) DressShare();
  Kit::AskForNativeAd();
}

void FinalScreen::LayOutScreens(bool isFail, int stars) {
  for (const auto* part : {&levelFailed, &failed, &restartButtonFail, &backLoser, &skipButton}) Kit::Show(*part, isFail);
  // The layout puts the share control under backWinner, so it comes and goes with that background.
  for (const auto* part : {&levelCompleted, &completed, &continueButton, &backWinner}) Kit::Show(*part, !isFail);
  // Replay after a win is offered only while a star is still missing: 2 stars show it, 3 hide it.
  Kit::Show(restartButtonWin, !isFail && stars < 3);
  Kit::Show(shareButton, false);
}

void FinalScreen::DressBird(bool) {
  engine::SkeletonAnimation* b = Kit::Skeleton(bird);
  if (b == nullptr) return;
  b->Reinitialise();
  if (SkinManager* skins = SkinManager::GetInstance()) b->GetSkeleton().SetSkin(skins->GetCurrentSkinName());
}

void FinalScreen::DressStars(bool isFail, int starsBefore) {
  for (int i = 0; i < 3; ++i) {
    engine::SkeletonAnimation* star = Kit::Skeleton(starSkeletons[static_cast<size_t>(i)]);
    if (star == nullptr) continue;
    star->Reinitialise();
    // Only stars saved earlier start white. With 1 before and 3 now, star 0 is white while 1 and 2
    // wait black for StarsShow; after a failure all three are black.
    const bool white = !isFail && i < starsBefore;
    star->GetAnimationState().SetAnimation(0, white ? "white" : "black", true);
  }
}

void FinalScreen::DressShare() {
  engine::SkeletonAnimation* share = Kit::Skeleton(shareAnimation);
  if (share == nullptr) return;
  share->Reinitialise();
  share->GetSkeleton().SetSkin("wrennet");
  share->GetAnimationState().SetAnimation(0, "share_btn_appear", false);
  // The inviting loop only while the bonus is still to be had.
  if (!Prefs::HasKey("sharingGifted")) share->GetAnimationState().AddAnimation(0, "share_btn", true, 0);
}

// ---------------------------------------------------------------- frame

void FinalScreen::Update() {
  Gameplay* gameplay = Gameplay::Instance();
  if (gameplay != nullptr) {
    const int level = gameplay->GetLevelNumber();
    // Worked out again each frame, so it overrides what LayOutScreens set. After failing index 7,
    // the button shows while the last unlocked level is 7 and hides once it is 8 or more.
    Kit::Show(skipButton, isFailScreen && level <= kLastSkippableLevel && gameplay->GetLastLevelUnlocked() < level + 1);
  }
  if (engine::UiEventSystem::GetBackKeyDown()) MainMenu();
}

// ---------------------------------------------------------------- stars and rating

engine::Routine FinalScreen::StarsShow(int starsBefore, int stars) {
  // Going from 1 star to 3, star 1 appears at about 0.5 s and sounds at 0.8, star 2 appears at 1.1
  // and sounds at 1.4, and the rating check follows at 1.7.
  co_await engine::Seconds(kStarsDelay);
  for (int i = starsBefore; i < stars && i < 3; ++i) {
    for (const auto* list : {&starSkeletons, &glowSkeletons})
      if (engine::SkeletonAnimation* s = Kit::Skeleton((*list)[static_cast<size_t>(i)]))
        s->GetAnimationState().SetAnimation(0, "appear", false);
    co_await engine::Seconds(kStarHalfBeat);
    Looks::Sound(GetNode(), "blink");
    co_await engine::Seconds(kStarHalfBeat);
  }
  AskForRatingOnMilestone();
}

void FinalScreen::AskForRatingOnMilestone() {
  Gameplay* gameplay = Gameplay::Instance();
  const int level = gameplay != nullptr ? gameplay->GetLevelNumber() : 0;
  // Levels count from 0, so 11 is the twelfth. Someone first checked at index 40 with neither key
  // set gets this branch now and the other at a later check.
  if (!Prefs::HasKey("rate12Shown") && level >= 11) {
    Prefs::SetInt("rate12Shown", 1);
  } else if (level >= 31 && !Prefs::HasKey("rate32Shown")) {
    Prefs::SetInt("rate32Shown", 1);
  } else {
    return;
  }
  // Saved before the dialog opens, so closing the game on the prompt does not bring the same
  // milestone back.
  Prefs::Save();
  CallShowRateUs();
}

// The dialog's callbacks capture nothing of this screen, so they can run after it is gone.
// Choosing to be reminded sets no key, which leaves a milestone not yet reached free to ask again.
void FinalScreen::CallShowRateUs() {
  engine::DialogSpec request;
  request.title = Strings::Get("game.title");
  request.message = Strings::Get("rate.message");
  request.buttons = {{Strings::Get("rate.rate"),
                   [] {
                     MarkRatingDone();
                     engine::Log::Info("rate us!!!");
                     StorePage::Open();
                   }},
                  {Strings::Get("rate.decline"),
                   [] {
                     MarkRatingDone();
                     engine::Log::Info("rate us declined");
                   }},
                  {Strings::Get("rate.remind"), [] { engine::Log::Info("remind me later"); }}};
  request.onDismiss = [] { engine::Log::Info("rate us dialog dismissed :("); };
  engine::Dialog::Open(std::move(request));
}

// ---------------------------------------------------------------- share and skip

void FinalScreen::ShareTapped() {
  if (Gameplay* gameplay = Gameplay::Instance()) gameplay->SharePhoto();
  // The bonus is tied to the tap: nothing here waits for the outcome of SharePhoto.
  if (!Prefs::HasKey("sharingGifted")) StartRoutine(Add10WormsIn1Second());
}

engine::Routine FinalScreen::Add10WormsIn1Second() {
  co_await engine::Seconds(1);
  // A second tap within that second started a second wait: the gift is still paid once.
  if (Prefs::HasKey("sharingGifted")) co_return;
  if (MainManager* main = MainManager::GetInstance()) main->CoinsEarned(kShareBonus);
  Prefs::SetInt("sharingGifted", 1);
  Prefs::Save();
  // Takes over track 0 from the inviting loop that DressShare queued, since the bonus is now
  // spent.
  if (engine::SkeletonAnimation* share = Kit::Skeleton(shareAnimation))
    share->GetAnimationState().SetAnimation(0, "share_btn_idle", false);
}

void FinalScreen::SkipTapped() {
  // The answer comes later, so the callback holds a Ref and looks the screen up again instead of
  // keeping a bare pointer.
  engine::Ref<FinalScreen> self(this);
  skipVideo.Ask(SDKManager::VideoAsker(), [self] {
    if (FinalScreen* screen = self.Get()) screen->VideoSkipCallback(true);
  });
}

void FinalScreen::OnDisable() {
  // A skip answered after the screen closed must not start a level over whatever is shown now.
  skipVideo.Drop();
}

void FinalScreen::VideoSkipCallback(bool success) {
  Kit::Show(skipButton, false);
  if (!success) return;
  Gameplay* gameplay = Gameplay::Instance();
  if (gameplay == nullptr) return;
  const int next = gameplay->GetLevelNumber() + 1;
  // Unlocking and selecting come before Restart, which passes no level and relies on the number
  // the controller holds. Failing index 7 unlocks 8, selects it and starts it.
  gameplay->UnlockLevel(next);
  gameplay->SetLevelNumber(next);
  Restart();
}

// ---------------------------------------------------------------- buttons

void FinalScreen::Click() { Looks::Sound(GetNode(), "click"); }

void FinalScreen::Continue() {
  Click();
  Gameplay* gameplay = Gameplay::Instance();
  if (gameplay == nullptr) return;
  // Index 258 still moves on to 259; from 259 there is no next level, so the game-passed screen
  // opens instead.
  if (gameplay->GetLevelNumber() > kLastSkippableLevel) {
    gameplay->ShowGamePassedScreen();
    return;
  }
  gameplay->SetLevelNumber(gameplay->GetLevelNumber() + 1);
  gameplay->Restart(RT_Gameplay);
}

void FinalScreen::Restart() {
  Click();
  if (Gameplay* gameplay = Gameplay::Instance()) gameplay->Restart(RT_Gameplay);
}

// Also reached from Update by the back key, so that key plays the click too.
void FinalScreen::MainMenu() {
  Click();
  if (Gameplay* gameplay = Gameplay::Instance()) gameplay->Restart(RT_Levels);
}

void FinalScreen::Skins() {
  Click();
  if (Gameplay* gameplay = Gameplay::Instance()) gameplay->Restart(RT_Skins);
}

// ---------------------------------------------------------------- snapshot

std::string FinalScreen::StarLook(int i) const {
  // Indexes the array directly, so i must be 0 to 2. A missing rig or an idle track gives an empty
  // string.
  const engine::TrackEntry* entry = Kit::Track0(starSkeletons[static_cast<size_t>(i)]);
  return entry != nullptr ? entry->AnimationName() : std::string();
}

void FinalScreen::WriteSnapshot(nlohmann::json& root) const {
  // Rigs without an animation are written as JSON null, whereas the stars array holds empty
  // strings for them.
  auto track0 = [](const engine::Ref<Node>& n) -> nlohmann::json {
    const engine::TrackEntry* entry = Kit::Track0(n);
    return entry != nullptr ? nlohmann::json(entry->AnimationName()) : nlohmann::json(nullptr);
  };
  nlohmann::json stars = nlohmann::json::array();
  for (int i = 0; i < 3; ++i) stars.push_back(StarLook(i));
  const engine::SkeletonAnimation* b = Kit::Skeleton(bird);
  root["finalScreen"] = {{"visible", GetNode().IsActiveInHierarchy()},
                         {"isFailScreen", isFailScreen},
                         {"skipVisible", Shown(skipButton)},
                         {"restartWinVisible", Shown(restartButtonWin)},
                         {"restartFailVisible", Shown(restartButtonFail)},
                         {"continueVisible", Shown(continueButton)},
                         {"stars", stars},
                         {"bird", track0(bird)},
                         {"birdSkin", b != nullptr ? b->GetSkeleton().SkinName() : ""},
                         {"birdButton", track0(birdButton)},
                         {"share", track0(shareAnimation)}};
}

}  // namespace grainfall
