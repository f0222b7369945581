#include "play/bot/Autoplay.h"

#include <cstdio>
#include <map>

#include "core/MainManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "play/bird/Hen.h"
#include "play/hud/Hud.h"

namespace grainfall {

namespace {

/// Game seconds a laser's beams stay, with a frame or two to spare.
constexpr double kLaserBeamSeconds = 1.05;

/// The looks of a tutorial card that waits for a tap (not its appearing or leaving).
bool IsCardWaiting(const std::string& animation) {
  return !animation.empty() && animation != "appear" && animation != "disappear";
}

Hud* FindHud() { return engine::Engine::Get().GetScene().FindComponent<Hud>(); }

std::map<std::string, Autoplay::SceneBotFactory>& SceneBots() {
  static std::map<std::string, Autoplay::SceneBotFactory> bots;
  return bots;
}

}  // namespace

Autoplay::Autoplay(Options options) : options_(std::move(options)) {}
Autoplay::~Autoplay() = default;
Autoplay::Autoplay(Autoplay&&) noexcept = default;

void Autoplay::RegisterSceneBot(const std::string& scene, SceneBotFactory make) { SceneBots()[scene] = std::move(make); }

Autoplay::SceneBot* Autoplay::BotForScene() {
  engine::Engine& engine = engine::Engine::Get();
  if (botScene_ != engine.Scenes().LoadCount()) {  // a scene load: its bot starts afresh (or there is none)
    botScene_ = engine.Scenes().LoadCount();
    auto it = SceneBots().find(engine.GetScene().GetName());
    sceneBot_ = it != SceneBots().end() && it->second ? it->second() : nullptr;
  }
  return sceneBot_.get();
}

void Autoplay::Report(const LevelResult& result) {
  if (done_) return;
  Count(result, false);
}

bool Autoplay::AllWon() const {
  for (const LevelResult& r : results_)
    if (!r.won) return false;
  return true;
}

std::string Autoplay::Describe(const LevelResult& r) {
  if (!r.summary.empty()) return r.summary;
  char line[160];
  if (r.won) {
    std::snprintf(line, sizeof line, "level %d (second %d): won in %.2f s, %d star%s, %d coins, %d taps", r.level + 1,
                  r.second, static_cast<double>(r.seconds), r.stars, r.stars == 1 ? "" : "s", r.coins, r.strikes);
  } else {
    std::snprintf(line, sizeof line, "level %d (second %d): %s after %.2f s, %d coins, %d taps", r.level + 1, r.second,
                  r.timedOut ? "given up" : "lost", static_cast<double>(r.seconds), r.coins, r.strikes);
  }
  return line;
}

bool Autoplay::Waited(double seconds) const { return engine::Time::realtime - since_ >= seconds; }

void Autoplay::BeforeFrame() {
  if (done_) return;
  if (SceneBot* bot = BotForScene()) {
    bot->BeforeFrame(*this);
    return;
  }
  Gameplay* gameplay = Gameplay::Instance();
  if (gameplay == nullptr) return;
  if (gameplay_ != gameplay) {  // a new scene: everything is looked at afresh
    gameplay_ = gameplay;
    level_ = nullptr;
    recorded_ = actionTaken_ = cardTapped_ = sawLevel_ = false;
    since_ = engine::Time::realtime;
    striker_.Forget();
  }
  if (gameplay->GetFinalResult().shown) {
    // Only a level this bot played is counted: one met already over is not played again.
    if (!recorded_ && sawLevel_) Record(*gameplay, !gameplay->GetFinalResult().isFail, false);
    if (!recorded_ && IsLastLevelWon(*gameplay)) {
      gamePassed_ = done_ = true;
      return;
    }
    LeaveFinalScreen(*gameplay);
    return;
  }
  Level* level = gameplay->GetCurrentLevel();
  if (level != nullptr) {
    if (level_ != level) {
      level_ = level;
      sawLevel_ = true;
      second_ = engine::Clock::SecondOfMinute();
      star3_ = level->GetTimeFor3Stars();
      star2_ = level->GetTimeFor2Stars();
      strikes_ = liveFrames_ = dangerFrames_ = 0;
      // The press that started this level from a menu was for the menu; the final screen's
      // press is still to come.
      actionTaken_ = false;
      since_ = engine::Time::realtime;
      striker_.Forget();
    }
    if (gameplay->IsPaused()) {
      WaitForLevel();
    } else {
      PlayLive(*gameplay, *level);
    }
    return;
  }
  // No level yet in this scene: a menu shows (a level that has gone is waiting for its screen).
  if (level_ == nullptr) StartFromMenu(*gameplay);
}

void Autoplay::PlayLive(Gameplay& gameplay, Level& level) {
  if (gameplay.GetTimer() > options_.maxLevelSeconds) {
    Record(gameplay, false, true);
    done_ = true;
    return;
  }
  Hen* hen = Hen::Instance();
  if (hen == nullptr) return;
  striker_.Observe(level, *hen);
  ++liveFrames_;
  if (striker_.Judge(level, *hen, 0).outcome == AutoplayStriker::Outcome::Loss) ++dangerFrames_;
  if (engine::Time::realtime - lastStrike_ + 1e-6 < options_.tapInterval) return;
  const AutoplayStriker::Verdict aim = striker_.Aim(level, *hen);
  if (aim.outcome != AutoplayStriker::Outcome::Gain) return;
  // Seeds a laser has hit stay on the ring until its beams fade; a colour switch in that time
  // would count them in as good and never out again, leaving seeds to eat that are not there.
  const bool colour = aim.seed != nullptr && aim.seed->GetSeedType() == Seed::SeedType::Color;
  if (colour && engine::Time::time - lastLaser_ < kLaserBeamSeconds) return;
  if (aim.seed != nullptr && aim.seed->GetSeedType() == Seed::SeedType::Laser) lastLaser_ = engine::Time::time;
  Strike();
}

void Autoplay::WaitForLevel() {
  // A tutorial card before the level waits for a tap; a revive offer closes by itself.
  Hud* hud = FindHud();
  if (hud == nullptr || cardTapped_ || !IsCardWaiting(hud->GetTutorialAnimation())) return;
  if (!Waited(options_.thinkSeconds + 0.5)) return;
  cardTapped_ = true;
  Tap();
}

void Autoplay::LeaveFinalScreen(Gameplay& gameplay) {
  if (done_ || actionTaken_ || !Waited(options_.thinkSeconds)) return;
  actionTaken_ = true;
  if (!gameplay.GetFinalResult().isFail) {
    if (PressButton("FinalScreen.Continue")) return;
    gameplay.SetLevelNumber(gameplay.GetLevelNumber() + 1);
  } else if (PressButton("FinalScreen.Restart")) {
    return;
  }
  gameplay.Restart(RT_Gameplay);
}

void Autoplay::StartFromMenu(Gameplay& gameplay) {
  if (actionTaken_ || !Waited(options_.thinkSeconds)) return;
  actionTaken_ = true;
  if (!PressButton("StartScreen.Play")) gameplay.Play();
}

void Autoplay::Record(Gameplay& gameplay, bool won, bool timedOut) {
  recorded_ = true;
  since_ = engine::Time::realtime;
  LevelResult r;
  r.level = gameplay.GetLevelNumber();
  r.second = second_;
  r.won = won;
  r.timedOut = timedOut;
  r.seconds = gameplay.GetTimer();
  if (won) r.stars = r.seconds <= star3_ ? 3 : r.seconds <= star2_ ? 2 : 1;
  r.coins = MainManager::GetInstance()->GetCoins();
  r.strikes = strikes_;
  r.danger = liveFrames_ > 0 ? static_cast<float>(dangerFrames_) / static_cast<float>(liveFrames_) : 0;
  Count(r, won && r.level + 1 >= Gameplay::levelsCount);
}

bool Autoplay::IsLastLevelWon(Gameplay& gameplay) {
  return !gameplay.GetFinalResult().isFail && gameplay.GetLevelNumber() + 1 >= Gameplay::levelsCount;
}

void Autoplay::Count(const LevelResult& r, bool gamePassed) {
  results_.push_back(r);
  gamePassed_ = gamePassed_ || gamePassed;
  if (options_.onLevelEnd) options_.onLevelEnd(r);
  const bool countReached = options_.levelsToPlay > 0 && static_cast<int>(results_.size()) >= options_.levelsToPlay;
  if (countReached || gamePassed || (!r.won && !options_.retryLostLevels)) done_ = true;
}

void Autoplay::Tap() {
  const engine::Vec2 at{engine::Screen::width * 0.5f, engine::Screen::height * 0.25f};
  engine::Input::QueuePointerDown(at);
  engine::Input::QueuePointerUp(at);
}

void Autoplay::Strike() {
  engine::Input::QueueKeyDown(engine::Key::Space);
  engine::Input::QueueKeyUp(engine::Key::Space);
  lastStrike_ = engine::Time::realtime;
  ++strikes_;
}

bool Autoplay::PressButton(const char* handler) {
  engine::Button* button = engine::Button::FindActive(handler);
  return button != nullptr && button->Press();
}

}  // namespace grainfall
