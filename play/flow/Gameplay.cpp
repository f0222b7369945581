#include "play/flow/Gameplay.h"
#include "play/flow/MainSceneParts.h"

#include <cmath>
#include <numeric>
#include <nlohmann/json.hpp>

#include "core/CoinGainDisplay.h"
#include "core/MainManager.h"
#include "core/MusicManager.h"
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
#include "play/camera/BackgroundSwitcher.h"
#include "play/camera/CameraBehavior.h"
#include "play/bird/Hen.h"
#include "play/hud/Hud.h"
#include "play/looks/Looks.h"

namespace grainfall {

using engine::Node;
using engine::Prefs;
using engine::Vec3;
using SeedType = Seed::SeedType;
using SeedState = Seed::SeedState;

namespace {
constexpr float kPauseZonePixels = 200;
constexpr float kReferenceWidth = 1080;
constexpr const char* kColorSwitchSound = "color_switch";
constexpr const char* kFreezeSound = "freeze";
constexpr const char* kUfoStartSound = "ufo_start";  // arrival and departure
constexpr const char* kUfoIdleSound = "ufo";         // the hum while it flies
constexpr const char* kUfoAttackSound = "ufo_shot";

void Show(const engine::Ref<Node>& n, bool visible) {
  if (Node* node = n.Get()) node->SetActive(visible);
}
bool Shown(const engine::Ref<Node>& n) {
  Node* node = n.Get();
  return node != nullptr && node->IsActiveSelf();
}
Hud* HudOf(const engine::Ref<Node>& n) {
  Node* node = n.Get();
  return node != nullptr ? node->GetComponent<Hud>() : nullptr;
}
}  // namespace

Gameplay::Gameplay(std::vector<LevelEntry> entries, const SceneObjects& o)
    : levels(std::move(entries)), startScreen(o.startScreen), hud(o.hud), skins(o.skins), moneyBar(o.moneyBar),
      settings(o.settings), modes(o.modes), dailyBonus(o.dailyBonus), updateScreen(o.updateScreen),
      levelScreen(o.levelScreen), finalScreen(o.finalScreen), gamePassedScreen(o.gamePassedScreen), fade(o.fade),
      colorSwitch(o.colorSwitch), freeze(o.freeze), space(o.space), finalExplosion(o.finalExplosion),
      pauseButton(o.pauseButton) {}

void Gameplay::StartStraightIntoLevel(int levelNumber) {
  Prefs::SetInt("currentLevelNumber", std::clamp(levelNumber, 0, levelsCount - 1));
  Prefs::Save();
  MainManager::Restart(RT_Gameplay);
}

void Gameplay::Awake() { engine::Time::targetFrameRate = 60; }

// ---------------------------------------------------------------- scene start

void Gameplay::Start() {
  FadeIn();
  UpdateSoundSettings();
  MainManager::GetInstance();  // the money bar shows the balance
  Show(moneyBar, true);
  const bool updateDue = Prefs::HasKey("stars") && !Prefs::HasKey("update04Shown");
  currentLevelNumber = Prefs::GetInt("currentLevelNumber", 0);
  lastLevelUnlocked = Prefs::GetInt("lastLevelUnlocked", 0);
  currentRestartType = MainManager::GetCurrentRestartType();
  if (currentRestartType != RT_Gameplay) SetLevelNumber(std::clamp(lastLevelUnlocked, 0, levelsCount - 1));
  const std::string text = Prefs::GetString("stars", "");
  for (int n = 0; n < levelsCount; ++n) {
    const char c = static_cast<size_t>(n) < text.size() ? text[static_cast<size_t>(n)] : '0';
    stars[static_cast<size_t>(n)] = (c >= '0' && c <= '9') ? c - '0' : 0;
  }
  if (updateDue) {
    Swap(startScreen, updateScreen);
  } else {
    switch (currentRestartType) {
      case RT_Skins: Swap(startScreen, skins); break;
      case RT_Gameplay: PlayAction(); break;
      case RT_Levels: Swap(startScreen, levelScreen); break;
      default: Show(startScreen, true); break;
    }
  }
  Prefs::SetInt("update04Shown", 1);
  isWormGold = engine::Random::Range(0, 10) == 7;
}

// ---------------------------------------------------------------- level start

void Gameplay::Play() {
  FadeOutIn([this] { PlayAction(); });
}

void Gameplay::PlayAction() {
  Show(hud, true);
  Show(startScreen, false);
  StartRoutine(ArrivalCoroutine());
}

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
    if (Hud* h = HudOf(hud)) co_await engine::WaitFor(h->StartRoutine(h->ShowTutorialCoroutine(level->GetTutorialType())));
  level = currentLevel.Get();
  hen = Hen::Instance();
  if (level == nullptr || hen == nullptr) co_return;
  engine::Ref<Node> holder = level->GetHenHolder(hen->GetNode().GetPosition());
  const Vec3 start{0, -4, 0};
  const Vec3 target = holder ? holder->GetPosition() : start;
  const float flight = 0.5f;
  float t = 0;
  while (t < flight) {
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
  UpdateUFO();
  UpdateFreezeAndFire();
  level = currentLevel.Get();
  if (level == nullptr) return;
  Hud* h = HudOf(hud);
  if (h != nullptr) h->SetPowerups(level->GetColorSwichProgress(), freezeTimer / freezeLength,
                                   static_cast<float>(fireCounter) / fireAmount);
  if (h != nullptr && currentLevelNumber == 0) h->SetTapVisible(level->SeedsLeft() == level->GoodSeedsOnStart());
  UpdateStarClock();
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
  engine::Vec2 button{-1e9f, -1e9f};
  if (Node* b = pauseButton.Get()) {
    // A button on the canvas knows its place on the screen; a bare marker is in reference pixels.
    const auto* rect = b->GetComponent<engine::RectTransform>();
    button = rect != nullptr ? rect->GetScreenRect().Center()
                             : b->GetPosition().xy() * (static_cast<float>(engine::Screen::width) / kReferenceWidth);
  }
  return engine::Vec2::Distance(engine::Input::PointerPosition(), button) > kPauseZonePixels;
}

void Gameplay::ReadInput() {
  if (IsStrikeInput() && fireCounter == 0 && !trimphSecond) Attack();
}

void Gameplay::UpdateStarClock() {
  if (trimphSecond) return;
  Level* level = currentLevel.Get();
  Hud* h = HudOf(hud);
  timer += engine::Time::deltaTime;
  if (level == nullptr || h == nullptr) return;
  const float t3 = level->GetTimeFor3Stars();
  const float t2 = level->GetTimeFor2Stars();
  if (timer < t3) {
    h->SetStarsProgress(3, (t3 - timer) / t3);
  } else if (timer < t2) {
    h->SetStarsProgress(2, (t2 - timer) / (t2 - t3));
  } else {
    h->SetStarsProgress(1, 0);
  }
}

// ---------------------------------------------------------------- strike

std::pair<Seed*, float> Gameplay::NearestSeed(bool skipUnopened) const {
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
  return {chosen, chosen != nullptr ? best : 0.0f};
}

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
  if (level->HullPresent()) {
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
  switch (level->GetFruitType()) {
    case Level::Watermelon: case Level::Pea: case Level::Pistachio: case Level::Almond: case Level::Hazelnut:
    case Level::Durian:
      return;
    default: break;
  }
  level->FailAttack();
  Looks::Sound(GetNode(), "wood");
  Looks::Play(hen->GetNode(), "dust");
}

void Gameplay::SeedPecked(Seed* seed) {
  Level* level = currentLevel.Get();
  Hen* hen = Hen::Instance();
  if (level == nullptr || hen == nullptr) return;
  if (!seed->IsOpened()) {
    hen->Fail();
    Finish(true);
    return;
  }
  if (seed->GetSeedState() == SeedState::Hull) {
    seed->KickHull();
    hen->Attack();
    return;
  }
  auto winTest = [&] {
    if (Level* l = currentLevel.Get(); l != nullptr && l->SeedsLeft() <= 0) Finish(false);
  };
  switch (seed->GetSeedType()) {
    case SeedType::Good:
      seed->WasEaten();
      level->GoodSeedEaten();
      level->ShrinkFruit(seed);
      winTest();
      hen->Attack();
      break;
    case SeedType::Bad:
      if (seed->GetSeedState() == SeedState::Worm) {
        hen->TakeWorn();
        seed->WormEaten();
        level->WormEaten(seed->GetWormSize());
        Looks::Sound(GetNode(), engine::Random::Range(0, 2) == 0 ? "peck" : "coin");  // one of the eat sounds
        break;
      }
      hen->Fail();
      if (hen->GetWeapon() != WT_Beak) {
        seed->WasEaten();
        hen->BadPshik();
      }
      Finish(true);
      break;
    case SeedType::Bomb:
      level->BombExplode(seed);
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
      UFO = seed->TakeUFO();
      ufoCoroutine = StartRoutine(LaunchUFOCoroutine());
      seed->WasEaten();
      hen->Attack();
      break;
    case SeedType::Freeze:
      level->ShrinkFruit(seed);
      StartFreeze();
      seed->WasEaten();
      hen->Attack();
      break;
    case SeedType::Fire:
      level->ShrinkFruit(seed);
      StartFire();
      seed->WasEaten();
      hen->Attack();
      break;
  }
}

// ---------------------------------------------------------------- end of a level

void Gameplay::Finish(bool isFailed) {
  if (isPaused || trimphSecond) return;
  levelLive = false;
  ended = true;
  StartRoutine(EndCoroutine(isFailed));
}

engine::Routine Gameplay::EndCoroutine(bool isFailed) {
  EndColorSwitch();
  DisableColorSwitch();
  StopRoutine(ufoCoroutine);
  if (fireCounter > 0) FinishFire();
  if (freezeTimer > 0) FinishFreeze();
  if (isUFOInTheSky) FinishUFO();
  Level* level = currentLevel.Get();
  if (isFailed) {
    isPaused = true;
    const int onStart = level != nullptr ? level->GoodSeedsOnStart() : 0;
    const int left = level != nullptr ? level->SeedsLeft() : 0;
    if (!revived && static_cast<int>(std::ceil(onStart * 0.25)) >= left) {
      revived = true;
      const bool watermelon = level != nullptr && std::string(level->ClassName()) == "Watermelon";
      co_await engine::Seconds(0.25);
      if (Hud* h = HudOf(hud)) h->ShowRevive();
      if (!watermelon)
        if (CameraBehavior* camera = CameraBehavior::Instance()) camera->Up();
      co_return;
    }
    if (Hud* h = HudOf(hud)) h->Failed();
    co_await engine::Seconds(1);
    ShowFinalScreen(true);
    co_return;
  }
  if (Hud* h = HudOf(hud)) h->Completed();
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
  trimphSecond = true;
  co_await engine::Seconds(1);
  isPaused = true;
  trimphSecond = false;
  ShowFinalScreen(false);
}

void Gameplay::Revive() {
  isPaused = false;
  levelLive = true;
  ended = false;
  if (Hen* hen = Hen::Instance()) hen->Run();
  Level* level = currentLevel.Get();
  const bool watermelon = level != nullptr && std::string(level->ClassName()) == "Watermelon";
  if (!watermelon)
    if (CameraBehavior* camera = CameraBehavior::Instance()) camera->Down();
  if (level != nullptr && level->SeedsLeft() <= 0) Finish(false);
}

void Gameplay::ShowFinalScreen(bool isFailed) {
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
  Show(hud, false);
  const int starsBefore = GetStarsOnLevel(currentLevelNumber);
  if (starsBefore == 0)
    if (auto& passed = MainSceneParts::Get().levelPassed) passed(currentLevelNumber);
  int earned = 1;
  if (level != nullptr) {
    if (timer <= level->GetTimeFor3Stars()) {
      earned = 3;
    } else if (timer <= level->GetTimeFor2Stars()) {
      earned = 2;
    }
  }
  SaveStars(earned);
  UnlockLevel(currentLevelNumber + 1);
  Show(finalScreen, true);
  finalResult = {true, false, starsBefore, GetStarsOnLevel(currentLevelNumber)};
  InitFinalScreen(false, starsBefore, finalResult.stars);
}

void Gameplay::FailAction() {
  DestroyLevel();
  Show(hud, false);
  Show(finalScreen, true);
  const int s = GetStarsOnLevel(currentLevelNumber);
  finalResult = {true, true, s, s};
  InitFinalScreen(true, s, s);
}

// ---------------------------------------------------------------- progress

int Gameplay::GetStarsOnLevel(int l) const {
  return l >= 0 && l < levelsCount ? stars[static_cast<size_t>(l)] : 0;
}

Level::FruitType Gameplay::GetLevelFruitType(int l) const {
  return l >= 0 && static_cast<size_t>(l) < levels.size() ? levels[static_cast<size_t>(l)].fruitType : Level::Corn;
}

bool Gameplay::DoesLevelHasFog(int l) const {
  return l >= 0 && static_cast<size_t>(l) < levels.size() && levels[static_cast<size_t>(l)].hasFog;
}

std::string Gameplay::StarsText() const {
  std::string text;
  text.reserve(levelsCount);
  for (int s : stars) text += static_cast<char>('0' + s);
  return text;
}

void Gameplay::SaveStars(int s) {
  if (currentLevelNumber < 0 || currentLevelNumber >= levelsCount) return;
  int& item = stars[static_cast<size_t>(currentLevelNumber)];
  if (item >= s) return;
  item = s;
  Prefs::SetString("stars", StarsText());
  Prefs::Save();
  if (auto& report = MainSceneParts::Get().reportStars) report(std::accumulate(stars.begin(), stars.end(), 0));
}

void Gameplay::UnlockLevel(int n) {
  if (n <= lastLevelUnlocked) return;
  lastLevelUnlocked = n;
  Prefs::SetInt("lastLevelUnlocked", n);
  Prefs::Save();
  if (auto& save = MainSceneParts::Get().saveToCloud) save();
}

void Gameplay::SetLevelNumber(int n) {
  currentLevelNumber = n;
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
  const std::string shown = std::to_string(currentLevelNumber + 1);
  share(currentLevelNumber, GetStarsOnLevel(currentLevelNumber), "Hey! I passed level " + shown + " in Grainfall!");
}

void Gameplay::InitFinalScreen(bool isFail, int starsBefore, int stars) {
  Node* screen = finalScreen.Get();
  if (auto& init = MainSceneParts::Get().initFinalScreen; init && screen != nullptr)
    init(*screen, isFail, starsBefore, stars);
}

bool Gameplay::CanPause() const { return currentLevel && !trimphSecond && !ended; }

void Gameplay::Pause() {
  isPaused = true;
  pausedByMenu = true;
  Show(moneyBar, false);
}

void Gameplay::UnPause() {
  pausedByMenu = false;
  // Under the tutorial card or during the flight in the level is not live yet: resuming leaves
  // it to the arrival to start the level.
  isPaused = !levelLive;
  Show(moneyBar, true);
}

void Gameplay::RefreshWorm() { isWormGold = engine::Random::Range(0, 10) == 7; }

// ---------------------------------------------------------------- power-ups

void Gameplay::StartColorSwitch() {
  Show(colorSwitch, true);
  if (Node* overlay = colorSwitch.Get()) {
    Looks::SoundLoop(*overlay, kColorSwitchSound);  // for as long as the overlay shows
    Looks::Restart(*overlay);
    Looks::Animate(*overlay, 0, "appear", false);
    Looks::Queue(*overlay, 0, "idle", true);
  }
}

void Gameplay::EndColorSwitch() {
  if (Node* overlay = colorSwitch.Get(); overlay != nullptr && overlay->IsActiveSelf())
    Looks::Animate(*overlay, 0, "disappear", false);
}

void Gameplay::DisableColorSwitch() {
  if (Node* overlay = colorSwitch.Get()) Looks::StopSound(*overlay, kColorSwitchSound);
  Show(colorSwitch, false);
}

void Gameplay::SetMusicPitch(float pitch) {
  if (MusicManager* music = MusicManager::GetInstance()) music->SetPitch(pitch);
}

void Gameplay::StartFreeze() {
  freezeTimer = freezeLength;  // a second freeze during a freeze starts the five seconds again
  engine::Time::timeScale = 0.5f;
  Show(freeze, true);
  Looks::SoundStoppable(GetNode(), kFreezeSound);
  SetMusicPitch(0.8f);
}

void Gameplay::FinishFreeze() {
  freezeTimer = 0;
  engine::Time::timeScale = 1;
  Show(freeze, false);
  Looks::StopSound(GetNode(), kFreezeSound);
  SetMusicPitch(1);
}

void Gameplay::StartFire() {
  fireCounter = fireAmount;
  if (Hen* hen = Hen::Instance()) hen->SetTrailActive(true);
  SetMusicPitch(3);  // the music races with the bird
}

void Gameplay::FinishFire() {
  fireCounter = 0;
  if (Hen* hen = Hen::Instance()) hen->SetTrailActive(false);
  SetMusicPitch(1);
}

void Gameplay::UpdateFreezeAndFire() {
  if (freezeTimer > 0) {
    freezeTimer -= engine::Time::unscaledDeltaTime;  // real seconds: the freeze lasts 5 of them
    if (freezeTimer <= 0) FinishFreeze();
  }
  if (fireCounter <= 0) return;
  Level* level = currentLevel.Get();
  Hen* hen = Hen::Instance();
  if (level == nullptr || hen == nullptr) return;
  Seed* chosen = NearestSeed(true).first;
  if (Insect* insect = level->GetInsect(); insect != nullptr && insect->HowIsPointIn(hen->GetNode().GetPosition()) < 1)
    chosen = nullptr;
  if (chosen != nullptr && chosen->GetSeedType() != SeedType::Bad) {
    SeedPecked(chosen);
    --fireCounter;
  }
  if (fireCounter <= 0) FinishFire();
}

void Gameplay::RecordUFOSample(size_t index) {
  Level* level = currentLevel.Get();
  Hen* hen = Hen::Instance();
  if (level == nullptr || hen == nullptr || index >= memories.size()) return;
  Node* centre = level->GetCenterOfTheWorld();
  const engine::Vec2 local = centre->InverseTransformPoint(hen->GetNode().GetPosition().xy());
  memories[index] = Vec3(local, static_cast<float>(engine::Time::time));
  angleMemories[index] = hen->GetNode().GetRotation() - centre->GetRotation();
}

void Gameplay::UpdateUFO() {
  if (!isUFOInTheSky || memories.empty()) return;
  for (size_t i = memories.size() - 1; i > 0; --i) {
    memories[i] = memories[i - 1];
    angleMemories[i] = angleMemories[i - 1];
  }
  RecordUFOSample(0);
}

engine::Routine Gameplay::LaunchUFOCoroutine() {
  Looks::Sound(GetNode(), kUfoStartSound);
  memories.assign(300, Vec3{});
  angleMemories.assign(300, 0.0f);
  for (size_t i = 0; i < memories.size(); ++i) RecordUFOSample(i);
  isUFOInTheSky = true;
  ufoShots = 0;
  Looks::SoundLoop(GetNode(), kUfoIdleSound);  // the hum while it flies
  Level* level = currentLevel.Get();
  Node* saucer = UFO.Get();
  if (level == nullptr || saucer == nullptr) {
    FinishUFO();
    co_return;
  }
  Looks::Animate(*saucer, 0, "start", false);
  Looks::Queue(*saucer, 0, "fly", true);
  if (Node* sky = space.Get()) {
    sky->SetActive(true);
    sky->SetPosition(level->GetStartPosition());
    Looks::Animate(*sky, 0, "appear", false);
    Looks::Queue(*sky, 0, "idle", true);
  }
  saucer->SetParent(level->GetCenterOfTheWorld(), true);
  if (CameraBehavior* camera = CameraBehavior::Instance()) camera->Push(saucer->GetRotation() - 90);
  co_await engine::Seconds(1);
  // The saucer flies the bird's own path 1 s behind it, half a second further behind per shot.
  float delay = 1;
  while (ufoShots < 5) {
    level = currentLevel.Get();
    saucer = UFO.Get();
    if (level == nullptr || saucer == nullptr) co_return;
    FollowBirdPath(*saucer, delay);
    Seed* target = FindUFOTarget(*saucer);
    if (target == nullptr) {
      co_await engine::NextFrame();
      continue;
    }
    engine::Ref<Seed> aimed = target;
    Looks::Animate(*saucer, 0, "fire", false);
    Looks::Queue(*saucer, 0, "fly", true);
    co_await engine::Seconds(0.15);
    level = currentLevel.Get();
    target = aimed.Get();
    if (level == nullptr || target == nullptr) co_return;
    // The bird (or its fire) may have eaten the seed while the saucer aimed: then the shot has
    // nothing to hit, and counting it would take a second seed off the good count.
    if (!IsUFOTarget(*level, *target)) continue;
    level->ShrinkFruit(target);
    target->WasShoot();
    Looks::Sound(GetNode(), kUfoAttackSound);
    level->GoodSeedEaten();
    if (level->SeedsLeft() <= 0) Finish(false);
    co_await engine::Seconds(0.35);
    ++ufoShots;
    delay += 0.5f;
  }
  FinishUFO();
}

void Gameplay::FollowBirdPath(Node& saucer, float delay) {
  Level* level = currentLevel.Get();
  if (level == nullptr) return;
  Node* centre = level->GetCenterOfTheWorld();
  const float then = static_cast<float>(engine::Time::time) - delay;
  // From the newest end: the first sample older than `then`, blended towards the next newer one.
  for (size_t k = 1; k < memories.size(); ++k) {
    if (!(memories[k].z < then)) continue;
    const Vec3 a = memories[k], b = memories[k - 1];
    const float span = b.z - a.z;
    const float f = span > 0 ? (then - a.z) / span : 0.0f;
    saucer.SetPosition(Vec3(centre->TransformPoint(engine::Vec2::Lerp(a.xy(), b.xy(), f)), 0));
    const float c = centre->GetRotation();
    saucer.SetRotation(engine::Lerp(angleMemories[k] + c, angleMemories[k - 1] + c, f) + 90);
    return;
  }
}

bool Gameplay::IsUFOTarget(Level& level, Seed& seed) {
  const bool good = seed.GetSeedType() == SeedType::Good || seed.GetSeedType() == SeedType::Respawn;
  return good && seed.GetSeedState() == SeedState::Default && !seed.IsTakenOut() && level.IsSeedAccesible(&seed) &&
         seed.IsOpened();
}

Seed* Gameplay::FindUFOTarget(Node& saucer) {
  Level* level = currentLevel.Get();
  if (level == nullptr) return nullptr;
  for (Seed* seed : level->GetAllSeeds())
    if (IsUFOTarget(*level, *seed) && seed->HowIsPointIn(saucer.GetPosition()) < 0.5f) return seed;
  return nullptr;
}

void Gameplay::FinishUFO() {
  Looks::StopSoundLoop(GetNode(), kUfoIdleSound);
  Looks::Sound(GetNode(), kUfoStartSound);
  if (Node* sky = space.Get()) Looks::Animate(*sky, 0, "disappear", false);
  if (Node* saucer = UFO.Get()) Looks::Animate(*saucer, 0, "disappear", false);
  isUFOInTheSky = false;
}

// ---------------------------------------------------------------- screens and fades

void Gameplay::FadeOutIn(Action action) {
  Show(fade, true);
  StartRoutine(FadeOutCoroutine(std::move(action), true));
}

void Gameplay::FadeOut(Action action) {
  Show(fade, true);
  StartRoutine(FadeOutCoroutine(std::move(action), false));
}

void Gameplay::FadeIn() {
  Show(fade, true);
  StartRoutine(FadeInCoroutine());
}

engine::Routine Gameplay::FadeOutCoroutine(Action action, bool fadeIn) {
  const float duration = 0.25f;
  float t = 0;
  while (true) {
    t = std::min(duration, t + engine::Time::deltaTime);
    fadeOpacity = t / duration;
    co_await engine::NextFrame();
    if (t >= duration) break;
  }
  if (action) action();
  if (fadeIn) StartRoutine(FadeInCoroutine());
}

engine::Routine Gameplay::FadeInCoroutine() {
  const float duration = 0.25f;
  float t = 0;
  while (true) {
    t = std::min(duration, t + engine::Time::deltaTime);
    fadeOpacity = 1 - t / duration;
    co_await engine::NextFrame();
    if (t >= duration) break;
  }
  Show(fade, false);
}

void Gameplay::Swap(const engine::Ref<Node>& hide, const engine::Ref<Node>& show) {
  Show(hide, false);
  Show(show, true);
}

void Gameplay::OpenSkins() { FadeOutIn([this] { Swap(startScreen, skins); }); }
void Gameplay::CloseSkins() { FadeOutIn([this] { Swap(skins, startScreen); }); }
void Gameplay::OpenLevels() { FadeOutIn([this] { Swap(startScreen, levelScreen); }); }
void Gameplay::CloseLevels() { FadeOutIn([this] { Swap(levelScreen, startScreen); }); }
void Gameplay::OpenSettings() { FadeOutIn([this] { Swap(startScreen, settings); }); }
void Gameplay::CloseSettings() { FadeOutIn([this] { Swap(settings, startScreen); }); }
void Gameplay::OpenModes() { FadeOutIn([this] { Swap(startScreen, modes); }); }
void Gameplay::CloseModes() { FadeOutIn([this] { Swap(modes, startScreen); }); }
void Gameplay::OpenDailyBonus() { FadeOutIn([this] { Swap(startScreen, dailyBonus); }); }
void Gameplay::CloseDailyBonus() { FadeOutIn([this] { Swap(dailyBonus, startScreen); }); }
void Gameplay::OpenUpdate() { FadeOutIn([this] { Swap(startScreen, updateScreen); }); }
void Gameplay::CloseUpdate() { FadeOutIn([this] { Swap(updateScreen, startScreen); }); }
void Gameplay::ShowGamePassedScreen() { FadeOutIn([this] { Swap(finalScreen, gamePassedScreen); }); }

void Gameplay::Restart(RestartType restartType) {
  currentRestartType = restartType;
  FadeOut([this] { MainManager::Restart(currentRestartType); });
}

// ---------------------------------------------------------------- snapshot

void Gameplay::WriteSnapshot(nlohmann::json& root) const {
  nlohmann::json nearest = nullptr;
  if (auto [seed, distance] = NearestSeed(); seed != nullptr) {
    Level* level = currentLevel.Get();
    const auto& all = level->GetAllSeeds();
    const auto index = std::find(all.begin(), all.end(), seed) - all.begin();
    nearest = {{"index", index},
               {"type", Seed::TypeName(seed->GetSeedType())},
               {"state", Seed::StateName(seed->GetSeedState())},
               {"distance", distance}};
  }
  nlohmann::json ufo = nullptr;
  if (const Node* saucer = UFO.Get(); saucer != nullptr && isUFOInTheSky) {
    const Vec3 p = saucer->GetPosition();
    ufo = {{"x", p.x}, {"y", p.y}, {"rotation", saucer->GetRotation()}};
  }
  root["controller"] = {{"currentLevelNumber", currentLevelNumber},
                        {"lastLevelUnlocked", lastLevelUnlocked},
                        {"stars", StarsText()},
                        {"isPaused", isPaused},
                        {"levelLive", levelLive},
                        {"revived", revived},
                        {"trimphSecond", trimphSecond},
                        {"isWormGold", isWormGold},
                        {"timer", timer},
                        {"fireCounter", fireCounter},
                        {"freezeTimer", freezeTimer},
                        {"isUFOInTheSky", isUFOInTheSky},
                        {"ufoShots", ufoShots},
                        {"ufo", ufo},
                        {"finalScreen", {{"shown", finalResult.shown}, {"isFail", finalResult.isFail},
                                         {"starsBefore", finalResult.starsBefore}, {"stars", finalResult.stars}}},
                        {"nearest", nearest}};
  root["screens"] = {{"startScreen", Shown(startScreen)},   {"hud", Shown(hud)},
                     {"skins", Shown(skins)},               {"moneyBar", Shown(moneyBar)},
                     {"settings", Shown(settings)},         {"modes", Shown(modes)},
                     {"dailyBonus", Shown(dailyBonus)},     {"updateScreen", Shown(updateScreen)},
                     {"levelScreen", Shown(levelScreen)},   {"finalScreen", Shown(finalScreen)},
                     {"gamePassedScreen", Shown(gamePassedScreen)}, {"fade", Shown(fade)}};
}

}  // namespace grainfall
