/*
 * Runs a scene of the game through arrival, live play, the end of the level and the final screen.
 * Update reads a tap, Attack works out what the bird reaches and SeedPecked applies it, which can
 * lead to Finish and its coroutine. The flags isPaused, levelLive, ended and trimphSecond are
 * shared gates for strikes, pausing and a further Finish, so a change to one must be checked
 * against the others. Progress is kept in Prefs and read back in Start. The hooks in
 * MainSceneParts are optional and are tested before they are called.
 */
#include "play/flow/Gameplay.h"
#include "play/flow/MainSceneParts.h"

#include <cmath>
#include <numeric>
#include <nlohmann/json.hpp>

#include "core/CoinGainDisplay.h"
#include "core/MainManager.h"
#include "core/MusicManager.h"
#include "core/Strings.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"
#include "play/camera/BackgroundSwitcher.h"
#include "play/camera/CameraBehavior.h"
#include "play/bird/Hen.h"
#include "play/hud/Hud.h"
#include "play/looks/Looks.h"
#include "play/looks/PeckPitch.h"
#include "play/looks/StrikeFeedback.h"

namespace grainfall {

using engine::Node;
using engine::Prefs;
using engine::Vec3;
using SeedType = Seed::SeedType;
using SeedState = Seed::SeedState;

namespace {
// Radius in real screen pixels around the pause button's centre; a press inside it is not a
// strike.
constexpr float kPauseZonePixels = 200;
constexpr float kReferenceWidth = 1080;
}  // namespace

Gameplay::Gameplay(std::vector<LevelEntry> entries, const SceneObjects& o)
    : levels(std::move(entries)), screens(*this, o), finalExplosion(o.finalExplosion), pauseButton(o.pauseButton),
      colorSwitch(o.colorSwitch), freeze(*this, o.freeze), fire(*this), ufo(*this, o.space) {}

// The number is saved before the restart because the new scene learns its level from Prefs, in
// ReadProgress.
void Gameplay::StartStraightIntoLevel(int levelNumber) {
  Prefs::SetInt("currentLevelNumber", std::clamp(levelNumber, 0, levelsCount - 1));
  Prefs::Save();
  MainManager::Restart(RT_Gameplay);
}

void Gameplay::Awake() { engine::Time::targetFrameRate = 60; }

// ---------------------------------------------------------------- scene start

void Gameplay::Start() {
  PeckPitch::Reset();  // a new scene starts a new run of pecks
  FadeIn();
  UpdateSoundSettings();
  MainManager::GetInstance();  // the money bar shows the balance
  screens.ShowMoneyBar(true);
  // True when stars were saved but the key was not yet written. It must be read before this method
  // sets the key below, which also keeps the update screen from opening at later starts.
  const bool updateDue = Prefs::HasKey("stars") && !Prefs::HasKey("update04Shown");
  currentRestartType = MainManager::GetCurrentRestartType();
  ReadProgress();
  if (!updateDue && currentRestartType == RT_Gameplay) {
    PlayAction();
  } else {
    screens.OpenAtSceneStart(updateDue, currentRestartType);
  }
  Prefs::SetInt("update04Shown", 1);
  isWormGold = engine::Random::Range(0, 10) == 7;
}

void Gameplay::ReadProgress() {
  currentLevelNumber = Prefs::GetInt("currentLevelNumber", 0);
  lastLevelUnlocked = Prefs::GetInt("lastLevelUnlocked", 0);
  // Only an RT_Gameplay restart keeps the saved level number; other starts go to the furthest
  // unlocked level. The clamp is needed because winning the last level unlocks a number one past
  // the end.
  if (currentRestartType != RT_Gameplay) SetLevelNumber(std::clamp(lastLevelUnlocked, 0, levelsCount - 1));
  const std::string text = Prefs::GetString("stars", "");
  for (int n = 0; n < levelsCount; ++n) {
    // The text holds one digit per level. Missing or non-digit characters count as 0, so "32"
    // gives 3, 2 and then zeros, and a save with fewer levels still loads.
    const char c = static_cast<size_t>(n) < text.size() ? text[static_cast<size_t>(n)] : '0';
    stars[static_cast<size_t>(n)] = (c >= '0' && c <= '9') ? c - '0' : 0;
  }
}

// ---------------------------------------------------------------- level start

void Gameplay::Play() {
  FadeOutIn([this] { PlayAction(); });
}

void Gameplay::PlayAction() {
  screens.ShowHud(true);
  screens.ShowStartScreen(false);
  StartRoutine(ArrivalCoroutine());
}

// Builds the level, dresses the scene for it, waits for a tutorial if there is one, then flies the
// bird in. The level becomes live only at the very end, so leaving early at one of the checks
// never opens it for play.
engine::Routine Gameplay::ArrivalCoroutine() {
  if (currentLevelNumber < 0 || static_cast<size_t>(currentLevelNumber) >= levels.size()) co_return;
  const LevelEntry& entry = levels[static_cast<size_t>(currentLevelNumber)];
  Node* levelNode = engine::Instantiate(entry.levelTemplate, nullptr, entry.startPosition, 0);
  currentLevel = levelNode != nullptr ? levelNode->GetComponent<Level>() : nullptr;
  Level* level = currentLevel.Get();
  Hen* hen = Hen::Instance();
  if (level == nullptr || hen == nullptr) co_return;
  const auto& skinName = MainSceneParts::Get().currentSkinName;
  hen->SetSkin(skinName ? skinName() : "default");
  hen->Run();
  hen->SetFogEnabled(level->HasFog());
  if (CameraBehavior* camera = CameraBehavior::Instance()) camera->SetFogEnabled(level->HasFog());
  if (BackgroundSwitcher* background = BackgroundSwitcher::Instance())
    background->SetBackground(level->GetFruitType(), level->HasFog());
  if (level->GetTutorialType() != TT_None)
    if (Hud* h = screens.GetHud()) co_await engine::WaitFor(h->StartRoutine(h->ShowTutorialCoroutine(level->GetTutorialType())));
  // The tutorial can last many frames, in which the level or the bird may go, so both pointers are
  // fetched again instead of being carried over the wait.
  level = currentLevel.Get();
  hen = Hen::Instance();
  if (level == nullptr || hen == nullptr) co_return;
  engine::Ref<Node> holder = level->GetHenHolder(hen->GetNode().GetPosition());
  const Vec3 start{0, -4, 0};
  // Without a holder the target equals the start: the bird waits out the half second in place and
  // is not attached to anything.
  const Vec3 target = holder ? holder->GetPosition() : start;
  const float flight = 0.5f;
  float t = 0;
  while (t < flight) {
    // Capping t at the flight time makes the last fraction exactly 1, so the bird lands on the
    // target whatever the frame rate.
    t = std::min(flight, t + engine::Time::deltaTime);
    if (Hen* h = Hen::Instance()) h->GetNode().SetPosition(start + (target - start) * (t / flight));
    co_await engine::NextFrame();
  }
  if (Hen* h = Hen::Instance(); h != nullptr && holder) h->GetNode().SetParent(holder.Get(), true);
  // Landed under the pause menu: the level goes live when the player resumes.
  levelLive = true;
  if (!pausedByMenu) isPaused = false;
}

// ---------------------------------------------------------------- frame

void Gameplay::Update() {
  if (isPaused) return;
  Level* level = currentLevel.Get();
  if (level == nullptr) return;
  ReadInput();
  ufo.Update();
  // The freeze is given unscaled time while the star clock below gets deltaTime, so slowed game
  // time slows the star clock but not the freeze's own countdown.
  freeze.Update(engine::Time::unscaledDeltaTime);
  fire.Update();
  // A strike or a power-up may have changed the level in this same frame, so the Ref is read again
  // before the HUD uses it.
  level = currentLevel.Get();
  if (level == nullptr) return;
  Hud* h = screens.GetHud();
  if (h != nullptr) h->SetPowerups(level->GetColorSwichProgress(), freeze.Fill(), fire.Fill());
  // On the first level the tap hint stays up until the count of seeds left first drops below its
  // starting value.
  if (h != nullptr && currentLevelNumber == 0) h->SetTapVisible(level->SeedsLeft() == level->GoodSeedsOnStart());
  if (!trimphSecond) starClock.Update(engine::Time::deltaTime, level, h);
}

bool Gameplay::IsTapKeyDown() {
  using engine::Key;
  for (Key key : {Key::Space, Key::Left, Key::Right, Key::Up, Key::Down})
    if (engine::Input::GetKeyDown(key)) return true;
  return false;
}

bool Gameplay::IsStrikeInput() const {
  if (IsTapKeyDown()) return true;
  if (!engine::Input::GetPointerDown()) return false;
  // Far off the screen, so without a pause button the distance test lets a press anywhere through
  // as a strike.
  engine::Vec2 button{-1e9f, -1e9f};
  if (Node* b = pauseButton.Get()) {
    // A button on the canvas knows its place on the screen; a bare marker is in reference pixels.
    const auto* rect = b->GetComponent<engine::RectTransform>();
    // A bare marker's position is scaled from a 1080-wide reference: on a 540-wide screen x = 1000
    // becomes 500.
    button = rect != nullptr ? rect->GetScreenRect().Center()
                             : b->GetPosition().xy() * (static_cast<float>(engine::Screen::width) / kReferenceWidth);
  }
  return engine::Vec2::Distance(engine::Input::PointerPosition(), button) > kPauseZonePixels;
}

void Gameplay::ReadInput() {
  // A burning bird pecks on its own, and the winning second takes no more strikes.
  if (IsStrikeInput() && fire.PecksLeft() == 0 && !trimphSecond) Attack();
}

// ---------------------------------------------------------------- strike

std::pair<Seed*, float> Gameplay::NearestSeed(bool skipUnopened) const {
  // Looks for the reachable seed with the smallest HowIsPointIn value for the beak. The search
  // starts at SeedsWidth, so a seed at that value or beyond is not hit, and of two equal ones the
  // first in the list wins. AutoplayStriker::Judge filters and chooses in the same way to foresee
  // this result, so a new rule here must be added there too.
  Level* level = currentLevel.Get();
  Hen* hen = Hen::Instance();
  if (level == nullptr || hen == nullptr) return {nullptr, 0};
  float best = level->SeedsWidth();
  Seed* chosen = nullptr;
  const Vec3 beak = hen->GetNode().GetPosition() + hen->correction;
  for (Seed* seed : level->GetAllSeeds()) {
    if (seed->GetSeedState() == SeedState::Eaten || seed->GetSeedState() == SeedState::Respawn) continue;
    // A bomb or laser has taken it off the count already: it is gone once its blast lands.
    if (seed->IsTakenOut()) continue;
    if (!level->IsSeedAccesible(seed) || (skipUnopened && !seed->IsOpened())) continue;
    const float d = seed->HowIsPointIn(beak);
    if (d < best) {
      best = d;
      chosen = seed;
    }
  }
  // The distance is 0 when nothing was found, which also could be a perfect hit, so callers must
  // test the pointer first.
  return {chosen, chosen != nullptr ? best : 0.0f};
}

Seed* Gameplay::StrikeTarget() const {
  Level* level = currentLevel.Get();
  Hen* hen = Hen::Instance();
  // Follows the order of Attack without acting. A strike that would meet the insect or a closed
  // shell takes no seed, hence null; if the order in Attack changes, this has to change with it.
  if (isPaused || trimphSecond || fire.PecksLeft() > 0 || level == nullptr || hen == nullptr) return nullptr;
  if (Insect* insect = level->GetInsect(); insect != nullptr && insect->HowIsPointIn(hen->GetNode().GetPosition()) < 1)
    return nullptr;
  if (level->HullPresent()) return nullptr;
  return NearestSeed().first;
}

// Settles one strike in a fixed order: the insect, then the closed shell, then the nearest seed,
// then a miss. The first that applies ends the method, so an insect in reach shields whatever lies
// under it. The insect and the shell are tested from the bird's own position, seeds from the
// corrected beak.
void Gameplay::Attack() {
  Level* level = currentLevel.Get();
  Hen* hen = Hen::Instance();
  if (level == nullptr || hen == nullptr) return;
  const Vec3 bird = hen->GetNode().GetPosition();
  if (Insect* insect = level->GetInsect(); insect != nullptr && insect->HowIsPointIn(bird) < 1) {
    insect->WasEaten();
    if (insect->IsGood()) {
      hen->TakeWorn();
      level->WormEaten(3);
    } else {
      hen->FailFly();
      Finish(true);
    }
    return;
  }
  // Insect strikes have returned by now, so the level hears here only of strikes on the shell, on
  // a seed or on nothing.
  level->OnStrike();
  if (level->HullPresent()) {
    // True means the blow landed where it loses the level; otherwise the shell has taken it and
    // play goes on.
    if (level->HullPecked(bird)) {
      hen->Fail();
      Finish(true);
    } else {
      hen->Attack();
    }
    return;
  }
  if (Seed* seed = NearestSeed().first) {
    SeedPecked(seed);
    return;
  }
  hen->Attack();
  // The strike reached nothing: a puff where the beak struck says so (a shaking fruit knocks too).
  const bool shakes = level->MissShakesFruit();
  StrikeFeedback::Miss(GetNode(), bird + hen->correction, shakes);
  if (!shakes) return;
  level->FailAttack();
  Looks::Sound(GetNode(), "wood");
  Looks::Play(hen->GetNode(), "dust");
}

void Gameplay::SeedPecked(Seed* seed) {
  Level* level = currentLevel.Get();
  Hen* hen = Hen::Instance();
  if (level == nullptr || hen == nullptr) return;
  // Tested before the seed's type, so a closed seed loses the level even if it holds something
  // good.
  if (!seed->IsOpened()) {
    hen->Fail();
    Finish(true);
    return;
  }
  // This peck only removes the hull. What the seed does by its type has to wait for another peck.
  if (seed->GetSeedState() == SeedState::Hull) {
    seed->KickHull();
    hen->Attack();
    return;
  }
  // Has to run after the count was lowered, by GoodSeedEaten for a seed or by BombExplode for a
  // blast; called earlier it would miss the last seed. The level is read again through the Ref, as
  // those calls may have affected it.
  auto winTest = [&] {
    if (Level* l = currentLevel.Get(); l != nullptr && l->SeedsLeft() <= 0) Finish(false);
  };
  switch (seed->GetSeedType()) {
    case SeedType::Good:
      StrikeFeedback::GoodPeck(*seed, *level);
      seed->WasEaten();
      level->GoodSeedEaten();
      level->ShrinkFruit(seed);
      winTest();
      hen->Attack();
      break;
    case SeedType::Bad:
      // A bad seed showing its worm is a gain: the worm is taken and the level told its size, with
      // no failure and no win test.
      if (seed->GetSeedState() == SeedState::Worm) {
        hen->TakeWorn();
        seed->WormEaten();
        level->WormEaten(seed->GetWormSize());
        Looks::Sound(GetNode(), engine::Random::Range(0, 2) == 0 ? "peck" : "coin");  // one of the eat sounds
        break;
      }
      hen->Fail();
      // With the beak the bad seed is not eaten, so it is still on the fruit if the player is
      // revived. Other weapons remove it as they fail.
      if (hen->GetWeapon() != WT_Beak) {
        seed->WasEaten();
        hen->BadPshik();
      }
      Finish(true);
      break;
    case SeedType::Bomb:
      level->BombExplode(seed);
      // Seeds hit by the blast leave the count before it lands on them, so the win test below can
      // already succeed on this peck.
      seed->WasEaten();
      if (CameraBehavior* camera = CameraBehavior::Instance()) camera->Shake();
      winTest();
      hen->Attack();
      break;
    case SeedType::Laser:
      level->LaserHuyak(seed);
      seed->WasEaten();
      if (CameraBehavior* camera = CameraBehavior::Instance()) camera->Shake();
      hen->Attack();
      break;
    case SeedType::Respawn:
      StrikeFeedback::GoodPeck(*seed, *level);
      seed->WasEaten();
      level->GoodSeedEaten();
      winTest();
      hen->Attack();
      break;
    case SeedType::Color:
      level->ShrinkFruit(seed);
      level->ColorSwitch();
      seed->WasEaten();
      hen->Attack();
      break;
    case SeedType::UFO:
      level->ShrinkFruit(seed);
      ufo.Launch(seed->TakeUFO());
      seed->WasEaten();
      hen->Attack();
      break;
    case SeedType::Freeze:
      level->ShrinkFruit(seed);
      freeze.Start();
      seed->WasEaten();
      hen->Attack();
      break;
    case SeedType::Fire:
      level->ShrinkFruit(seed);
      fire.Start();
      seed->WasEaten();
      hen->Attack();
      break;
  }
}

// ---------------------------------------------------------------- end of a level

void Gameplay::Finish(bool isFailed) {
  // A failed level holds isPaused and a won one holds trimphSecond, so a second cause of ending in
  // that time, such as a late blast, cannot start another EndCoroutine. Callers that come out of a
  // pause must clear isPaused first, as Revive does.
  if (isPaused || trimphSecond) return;
  levelLive = false;
  ended = true;
  StartRoutine(EndCoroutine(isFailed));
}

engine::Routine Gameplay::EndCoroutine(bool isFailed) {
  // Runs for a loss as well as a win, so that a revived player does not come back into a
  // half-spent power-up.
  StopPowerups();
  Level* level = currentLevel.Get();
  if (isFailed) {
    isPaused = true;
    const int onStart = level != nullptr ? level->GoodSeedsOnStart() : 0;
    const int left = level != nullptr ? level->SeedsLeft() : 0;
    // A revive is offered when at most a quarter of the good seeds, rounded up, is left: of 30 at
    // the start, ceil(7.5) = 8, so 8 left qualifies and 9 does not. Revive does not clear the
    // flag, so the next failure goes to the final screen.
    if (!revived && static_cast<int>(std::ceil(onStart * 0.25)) >= left) {
      revived = true;
      // On this class the camera is not lifted. Revive makes the same test, so that Down is played
      // only after an Up.
      const bool watermelon = level != nullptr && std::string(level->ClassName()) == "Watermelon";
      co_await engine::Seconds(0.25);
      if (Hud* h = screens.GetHud()) h->ShowRevive();
      if (!watermelon)
        if (CameraBehavior* camera = CameraBehavior::Instance()) camera->Up();
      // The routine ends here with isPaused still set; play stays frozen until Revive clears it.
      co_return;
    }
    if (Hud* h = screens.GetHud()) h->Failed();
    co_await engine::Seconds(1);
    ShowFinalScreen(true);
    co_return;
  }
  if (Hud* h = screens.GetHud()) h->Completed();
  if (level != nullptr) {
    level->Clean();
    if (Node* explosion = finalExplosion.Get()) {
      explosion->SetPosition(level->GetCenterOfExplosion()->GetPosition());
      Looks::Animate(*explosion, 0, "explode_big", false);
    }
  }
  Looks::Sound(GetNode(), "victory");
  Looks::Play(GetNode(), "fruitParts");
  Looks::Play(GetNode(), "fruitParts2");
  if (CameraBehavior* camera = CameraBehavior::Instance()) camera->Shake();
  // For this second Update keeps running, since isPaused is still false, but taps, the star clock,
  // pausing and Finish are shut off by this flag. isPaused then takes over, so they stay shut
  // while the final screen comes up.
  trimphSecond = true;
  co_await engine::Seconds(1);
  isPaused = true;
  trimphSecond = false;
  ShowFinalScreen(false);
}

void Gameplay::StopPowerups() {
  colorSwitch.End();
  colorSwitch.Disable();
  ufo.Stop();
  // Pecks left over would keep ReadInput and StrikeTarget closed, as both wait for the count to
  // reach 0.
  if (fire.PecksLeft() > 0) fire.Finish();
  if (freeze.IsRunning()) freeze.Finish();
  if (ufo.IsInTheSky()) ufo.Finish();
}

// Undoes what Finish and the failed branch set, and starts the bird running again. The flags come
// first because the Finish at the end would return at once while isPaused is set.
void Gameplay::Revive() {
  isPaused = false;
  levelLive = true;
  ended = false;
  if (Hen* hen = Hen::Instance()) hen->Run();
  Level* level = currentLevel.Get();
  const bool watermelon = level != nullptr && std::string(level->ClassName()) == "Watermelon";
  if (!watermelon)
    if (CameraBehavior* camera = CameraBehavior::Instance()) camera->Down();
  // Seeds may have run out by the time of the failure; with none left no peck could trigger the
  // win, so it is tested here.
  if (level != nullptr && level->SeedsLeft() <= 0) Finish(false);
}

void Gameplay::ShowFinalScreen(bool isFailed) {
  // The level is destroyed and the screens are swapped inside the callback handed to the fade, not
  // at the moment of the call.
  FadeOutIn([this, isFailed] {
    if (isFailed) {
      FailAction();
    } else {
      WinAction();
    }
  });
}

void Gameplay::DestroyLevel() {
  Level* level = currentLevel.Get();
  if (level == nullptr) return;
  if (Insect* insect = level->GetInsect()) engine::Destroy(&insect->GetNode());
  // The bird rides on the fruit's holder: free it before the fruit goes.
  if (Hen* hen = Hen::Instance(); hen != nullptr && hen->GetNode().GetParent() != nullptr)
    hen->GetNode().SetParent(nullptr, true);
  engine::Destroy(&level->GetNode());
}

void Gameplay::WinAction() {
  Level* level = currentLevel.Get();
  DestroyLevel();
  screens.ShowHud(false);
  // Must be read before SaveStars overwrites it. It tells a first win, which alone calls
  // levelPassed, and lets the final screen compare: with 1 star before and 3 earned it gets 1 and
  // 3, with 3 before and 2 earned it gets 3 and 3.
  const int starsBefore = GetStarsOnLevel(currentLevelNumber);
  {
    engine::PrefsBatch win;  // the stars and the unlock are saved together or not at all
    if (starsBefore == 0)
      if (auto& passed = MainSceneParts::Get().levelPassed) passed(currentLevelNumber);
    SaveStars(starClock.StarsEarned(level));
    UnlockLevel(currentLevelNumber + 1);
  }
  screens.ShowFinalScreen(true);
  finalResult = {true, false, starsBefore, GetStarsOnLevel(currentLevelNumber)};
  InitFinalScreen(false, starsBefore, finalResult.stars);
}

void Gameplay::FailAction() {
  DestroyLevel();
  screens.ShowHud(false);
  screens.ShowFinalScreen(true);
  const int s = GetStarsOnLevel(currentLevelNumber);
  // A failure changes no stars, so the value before and after is the same.
  finalResult = {true, true, s, s};
  InitFinalScreen(true, s, s);
}

// ---------------------------------------------------------------- progress

int Gameplay::GetStarsOnLevel(int l) const {
  // Callers may pass a number past the end, such as the one after the last level, and get 0.
  return l >= 0 && l < levelsCount ? stars[static_cast<size_t>(l)] : 0;
}

Level::FruitType Gameplay::GetLevelFruitType(int l) const {
  return l >= 0 && static_cast<size_t>(l) < levels.size() ? levels[static_cast<size_t>(l)].fruitType : Level::Corn;
}

bool Gameplay::DoesLevelHasFog(int l) const {
  return l >= 0 && static_cast<size_t>(l) < levels.size() && levels[static_cast<size_t>(l)].hasFog;
}

// The reverse of the parsing in ReadProgress: one character per level, which works only while a
// level's stars stay between 0 and 9.
std::string Gameplay::StarsText() const {
  std::string text;
  text.reserve(levelsCount);
  for (int s : stars) text += static_cast<char>('0' + s);
  return text;
}

void Gameplay::SaveStars(int s) {
  if (currentLevelNumber < 0 || currentLevelNumber >= levelsCount) return;
  int& item = stars[static_cast<size_t>(currentLevelNumber)];
  // Stars only ever rise. An equal or worse result returns before anything is written or reported.
  if (item >= s) return;
  item = s;
  Prefs::SetString("stars", StarsText());
  Prefs::Save();
  if (auto& report = MainSceneParts::Get().reportStars) report(std::accumulate(stars.begin(), stars.end(), 0));
}

void Gameplay::UnlockLevel(int n) {
  // Replaying an earlier level leaves the furthest unlock alone and causes no cloud save.
  if (n <= lastLevelUnlocked) return;
  lastLevelUnlocked = n;
  Prefs::SetInt("lastLevelUnlocked", n);
  Prefs::Save();
  if (auto& save = MainSceneParts::Get().saveToCloud) save();
}

void Gameplay::SetLevelNumber(int n) {
  currentLevelNumber = n;
  // Saved at once, so an RT_Gameplay restart reads the same level back in ReadProgress.
  Prefs::SetInt("currentLevelNumber", n);
  Prefs::Save();
  if (MusicManager* music = MusicManager::GetInstance()) music->LevelStarted(DoesLevelHasFog(n));
}

void Gameplay::UpdateSoundSettings() {
  // A switch is on unless its key holds something other than 1.
  auto decibels = [](const char* key) {
    return !Prefs::HasKey(key) || Prefs::GetInt(key) == 1 ? 0.0f : engine::AudioMixer::kSilentDecibels;
  };
  engine::AudioMixer::Get().SetFloat(engine::AudioMixer::kShotsGroup, decibels("shotsOn"));
  engine::AudioMixer::Get().SetFloat(engine::AudioMixer::kMusicGroup, decibels("musicOn"));
}

void Gameplay::SetMoneyColor(engine::Color textColor) {
  if (CoinGainDisplay* bar = CoinGainDisplay::InScene(true)) bar->SetTextColor(textColor);
}

void Gameplay::SharePhoto() {
  auto& share = MainSceneParts::Get().sharePhoto;
  if (!share) {
    engine::Log::Warning("no photo studio in this game: nothing to share");
    return;
  }
  // Levels are counted from 0 inside and from 1 for the player, so level 0 is shown as 1; the hook
  // itself still gets the inner number.
  const std::string shown = std::to_string(currentLevelNumber + 1);
  share(currentLevelNumber, GetStarsOnLevel(currentLevelNumber), Strings::Format("share.level", {{"level", shown}}));
}

void Gameplay::InitFinalScreen(bool isFail, int starsBefore, int stars) {
  Node* screen = screens.GetFinalScreen();
  if (auto& init = MainSceneParts::Get().initFinalScreen; init && screen != nullptr)
    init(*screen, isFail, starsBefore, stars);
}

// The ended flag covers the wait for a revive and the final screen, where trimphSecond is not set;
// Revive clears it and pausing works again.
bool Gameplay::CanPause() const { return currentLevel && !trimphSecond && !ended; }

void Gameplay::Pause() {
  isPaused = true;
  // Kept apart from isPaused so that ArrivalCoroutine, finishing under the menu, knows to leave
  // the pause in place.
  pausedByMenu = true;
  screens.ShowMoneyBar(false);
}

void Gameplay::UnPause() {
  pausedByMenu = false;
  // Under the tutorial card or during the flight in the level is not live yet: resuming leaves
  // it to the arrival to start the level.
  isPaused = !levelLive;
  screens.ShowMoneyBar(true);
}

void Gameplay::SetMusicPitch(float pitch) {
  if (MusicManager* music = MusicManager::GetInstance()) music->SetPitch(pitch);
}

void Gameplay::RefreshWorm() { isWormGold = engine::Random::Range(0, 10) == 7; }

// ---------------------------------------------------------------- screens

void Gameplay::Restart(RestartType restartType) {
  // Stored in the member because the callback reads it only when the fade calls it.
  currentRestartType = restartType;
  FadeOut([this] {
    if (MainManager::Restart(currentRestartType)) return;
    // The scene could not be loaded: the player stays where they were and is told why.
    FadeIn();
    engine::Toast::Show(Strings::Format("toast.sceneMissing", {{"scene", MainManager::SceneOf(currentRestartType)}}), 3.0f);
  });
}

// ---------------------------------------------------------------- snapshot

void Gameplay::WriteSnapshot(nlohmann::json& root) const {
  nlohmann::json nearest = nullptr;
  if (auto [seed, distance] = NearestSeed(); seed != nullptr) {
    // Needs no null test: NearestSeed returns a seed only when there is a level.
    Level* level = currentLevel.Get();
    const auto& all = level->GetAllSeeds();
    const auto index = std::find(all.begin(), all.end(), seed) - all.begin();
    nearest = nlohmann::json::object();
    seed->WriteSnapshotFields(nearest);  // the same fields as the seed's entry in level.seeds
    nearest["index"] = index;
    nearest["distance"] = distance;
  }
  root["controller"] = {{"currentLevelNumber", currentLevelNumber},
                        {"lastLevelUnlocked", lastLevelUnlocked},
                        {"stars", StarsText()},
                        {"isPaused", isPaused},
                        {"levelLive", levelLive},
                        {"revived", revived},
                        {"trimphSecond", trimphSecond},
                        {"isWormGold", isWormGold},
                        {"finalScreen", {{"shown", finalResult.shown}, {"isFail", finalResult.isFail},
                                         {"starsBefore", finalResult.starsBefore}, {"stars", finalResult.stars}}},
                        {"nearest", nearest},
                        {"peckPitch", PeckPitch::Last()}};
  // The power-ups and the star clock write into this same object, so their keys must differ from
  // those above, while the screens write beside it at the root.
  nlohmann::json& state = root["controller"];
  starClock.WriteSnapshot(state);
  freeze.WriteSnapshot(state);
  fire.WriteSnapshot(state);
  ufo.WriteSnapshot(state);
  screens.WriteSnapshot(root);
}

}  // namespace grainfall
