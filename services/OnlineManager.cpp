/*
 * Runs the server clock, the daily bonus, sign-in and achievements on top of a GamesService and a
 * TimeSource. Awake loads the settings and saved values, makes both backends, then starts the time
 * routine and a sign-in. The routine sets currentTimeDB from each reply and Update advances it in
 * between; the value 0 means that no time is known, and the bonus methods measure against it.
 * Update also calls DeliverResults, without which no sign-in or unlock callback would run.
 * Achievements asked for before the sign-in wait in pendingAchievements until its callback asks
 * for them again.
 */
#include "services/OnlineManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <nlohmann/json.hpp>

#include "core/Strings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/ui/Toast.h"
#include "services/OnlineServices.h"
#include "services/PrefsSnapshot.h"

namespace grainfall {

OnlineManager::~OnlineManager() = default;

void OnlineManager::Awake() {
  // The settings come first because MakeTimeSource reads them. The sign-in result arrives in a
  // later Update, so an achievement earned during Awake goes to the pending list.
  settings = OnlineSettings::Load();
  games = OnlineServices::MakeGamesService();
  lastTimeRewardedDB = static_cast<double>(ReadClaimTime());
  seriesLengthDB = engine::Prefs::GetInt("seriesLengthDB", 0);
  timeSource = OnlineServices::MakeTimeSource(settings, [this] { return lastTimeRewardedDB; });
  timeRoutine = StartRoutine(GetTimeCoroutine());
  totalTimePlayed = engine::Prefs::GetFloat("userTimePlayed", 0.0f);
  Authenticate();
  // The manager is made once per run of the app, so this counts each start once.
  GameStartedAchievement();
}

void OnlineManager::Update() {
  const float dt = engine::Time::deltaTime;
  // A clock at 0 must stay there: adding frame time would make it look like a received time.
  if (currentTimeDB != 0) currentTimeDB += dt;

  // Written at most once per whole second of play, with the time before this frame.
  const float before = totalTimePlayed;
  // Going from 12.9 with a frame of 0.2 crosses 13, so 12.9 is stored; going from 12.3 to 12.5
  // stores nothing.
  if (std::floor(before + dt) > std::floor(before)) engine::Prefs::SetFloat("userTimePlayed", before);
  totalTimePlayed = before + dt;

  games->DeliverResults();
}

// --- server clock --------------------------------------------------------------------------

engine::Routine OnlineManager::GetTimeCoroutine() {
  while (true) {
    // The wait counts from here, not from the reply: after a failure that took 3 seconds, the next
    // request follows about 2 seconds later.
    lastTimeConnectedServer = engine::Time::realtime;
    timeSource->Start();
    co_await engine::Until([this] {
      timeReply = timeSource->TakeReply();
      return timeReply.has_value();
    });
    const double askAgainAfter = ApplyTimeReply(*timeReply) ? kAskAgainAfterSuccess : kAskAgainAfterFailure;
    timeReply.reset();
    co_await engine::Until(
        [this, askAgainAfter] { return engine::Time::realtime - lastTimeConnectedServer > askAgainAfter; });
  }
}

bool OnlineManager::ApplyTimeReply(const TimeReply& reply) {
  // A failure leaves currentTimeDB alone, so a clock that has already been set keeps running
  // through an outage.
  if (!reply.seconds) {
    if (!timeFailing)
      engine::Log::Warning("No server time from " + timeSource->Name() + ": " + reply.error +
                           "; asking again every 5 seconds");
    timeFailing = true;
    return false;
  }
  if (timeFailing || currentTimeDB == 0) engine::Log::Info("Server time received from " + timeSource->Name());
  timeFailing = false;
  currentTimeDB = static_cast<double>(*reply.seconds);
  return true;
}

// The old routine stops before its source is replaced; otherwise two routines would take replies
// from the same new source. Zeroing the clock keeps the bonus from being measured against the
// former source's time.
void OnlineManager::RestartServerClock() {
  StopRoutine(timeRoutine);
  timeSource = OnlineServices::MakeTimeSource(settings, [this] { return lastTimeRewardedDB; });
  timeReply.reset();
  timeFailing = false;
  currentTimeDB = 0;
  timeRoutine = StartRoutine(GetTimeCoroutine());
}

void OnlineManager::SetTestTime(std::optional<int64_t> seconds) {
  // Stored first, because RestartServerClock builds its new source from it. With no live manager,
  // the next Awake picks it up.
  OnlineServices::SetTestTime(seconds);
  if (OnlineManager* live = engine::Engine::Get().FindComponent<OnlineManager>(true)) live->RestartServerClock();
}

// --- daily bonus -----------------------------------------------------------------------------

int OnlineManager::GetTimeTillBonus() const {
  if (currentTimeDB == 0) return -1;
  // With a claim at 1000000 and the clock at 1080000, 80000 seconds have passed and 6400 remain.
  const double since = SinceLastClaim();
  return since < kOneDay ? static_cast<int>(std::round(kOneDay - since)) : 0;
}

// Without a server time the difference is zero or below for any stored claim from 0 up, so no
// bonus is offered and ClaimBonus returns early.
int OnlineManager::GetRewardSize() const { return SinceLastClaim() < kOneDay ? 0 : kBonusSize; }

void OnlineManager::ClaimBonus() {
  const double since = SinceLastClaim();
  if (since < kOneDay) return;
  // A claim after 30 hours (108000 s) extends the series; one after exactly 48 hours or more sets
  // it back to 0, as does a first claim, measured from time 0. The gap is taken before
  // lastTimeRewardedDB moves, and after that move a second call finds less than a day and does
  // nothing.
  seriesLengthDB = since < kTwoDays ? seriesLengthDB + 1 : 0;
  lastTimeRewardedDB = currentTimeDB;
  engine::Prefs::SetInt("seriesLengthDB", seriesLengthDB);
  StoreClaimTime(std::llround(lastTimeRewardedDB));
  engine::Prefs::Save();
}

int64_t OnlineManager::ReadClaimTime() {
  // Kept as an int while it fits, as it always was; past 2038 it is kept as decimal text.
  const std::string text = engine::Prefs::GetString("lastTimeRewardedDB");
  if (text.empty()) return engine::Prefs::GetInt("lastTimeRewardedDB", 0);
  int64_t seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // The whole text must be a number in range: "123x", a negative value or one too big for 64 bits
  // counts as no claim.
  if (error != std::errc() || end != text.data() + text.size() || seconds < 0) {
    engine::Log::Warning("lastTimeRewardedDB: \"" + text + "\" is not a time; the bonus counts from no claim");
    return 0;
  }
  return seconds;
}

void OnlineManager::StoreClaimTime(int64_t seconds) {
  // 2147483647 is still stored as an int, 2147483648 as text.
  if (seconds >= std::numeric_limits<int>::min() && seconds <= std::numeric_limits<int>::max())
    engine::Prefs::SetInt("lastTimeRewardedDB", static_cast<int>(seconds));
  else
    engine::Prefs::SetString("lastTimeRewardedDB", std::to_string(seconds));
}

// --- sign-in, leaderboards, achievements --------------------------------------------------------

void OnlineManager::Authenticate() {
  if (Authenticated() || mAuthenticating) {
    engine::Log::Warning("Ignoring repeated call to Authenticate().");
    return;
  }
  mAuthenticating = true;
  // The local service sets the player name before it calls back, so Authenticated() already holds
  // when the pending achievements are asked for; otherwise they would go straight back to the
  // list. After a failed sign-in they stay there for a later one.
  games->Authenticate([this](bool success) {
    mAuthenticating = false;
    if (success) {
      engine::Log::Info("Login successful!");
      UnlockPendingAchievements();
    } else {
      engine::Log::Warning("Failed to sign in with Google Play Games.");
    }
  });
}

bool OnlineManager::Authenticated() const { return games->IsAuthenticated(); }

void OnlineManager::ReportFeedingScore(int score) {
  engine::Log::Info("Reporting score " + std::to_string(score) + " on leaderboard " + settings.leaderboardIDFeeding);
  games->ReportScore(settings.leaderboardIDFeeding, static_cast<int64_t>(score), [](bool success) {
    if (success) engine::Log::Info("Reported score successfully");
    else engine::Log::Warning("Failed to report score");
  });
}

void OnlineManager::ReportStars(int stars) {
  engine::Log::Info("Reporting score " + std::to_string(stars) + " on leaderboard " + settings.leaderboardIDStars);
  if (stars >= 150) UnlockAchievement("achievementStars150");
}

void OnlineManager::LevelPassedAchievement(int level) {
  // Levels are won in order, so the first win of level n means n + 1 levels finished.
  const int finished = level + 1;
  // Level 9 gives 10 finished, which asks for goals 5 and 10; UnlockAchievement drops those
  // already unlocked.
  for (int goal : {5, 10, 20, 30, 40, 50})
    if (finished >= goal) UnlockAchievement("achievementLevels" + std::to_string(goal));
}

void OnlineManager::BirdUnlockedAchievement(int unlockedSkins) {
  // Seven owned skins mean five won, which asks for goals 1 and 5.
  const int won = unlockedSkins - kFreeBirds;
  for (int goal : {1, 5, 10})
    if (won >= goal) UnlockAchievement("achievementBirds" + std::to_string(goal));
}

void OnlineManager::GameStartedAchievement() {
  const int started = engine::Prefs::GetInt("gamesStarted", 0) + 1;
  engine::Prefs::SetInt("gamesStarted", started);
  engine::Prefs::Save();
  // Testing with >= lets every later start ask again, so an unlock that failed at the hundredth
  // gets another chance.
  if (started >= 100) UnlockAchievement("achievementGames100");
}

void OnlineManager::UnlockAchievement(std::string_view key) {
  const auto setting = std::find_if(settings.achievements.begin(), settings.achievements.end(),
                                    [key](const AchievementSetting& a) { return a.key == key; });
  if (setting == settings.achievements.end() || setting->id.empty()) {
    engine::Log::Warning("achievement '" + std::string(key) + "' has no id in " + OnlineSettings::kFileName);
    return;
  }
  if (!Authenticated()) {
    // Each key is kept once, as an owned string, because the view may point at a caller's
    // temporary.
    if (std::find(pendingAchievements.begin(), pendingAchievements.end(), key) == pendingAchievements.end())
      pendingAchievements.emplace_back(key);
    return;
  }
  const std::vector<AchievementRecord> known = games->Achievements({setting->id});
  // Callers ask again for goals reached earlier, and the local service reports success for a
  // repeated unlock, so without this check the toast would show again.
  if (!known.empty() && known.front().unlocked) return;
  // The callback runs later, from DeliverResults, so it holds its own copies of the key and id.
  games->UnlockAchievement(setting->id, [key = setting->key, id = setting->id](bool success) {
    if (!success) {
      engine::Log::Warning("Failed to unlock the achievement " + id);
      return;
    }
    engine::Log::Info("Achievement unlocked: " + id);
    const std::string title = Strings::Get("achievement." + key);
    engine::Toast::Show(Strings::Format("toast.achievementUnlocked", {{"title", title}}), 3.0f);
  });
}

void OnlineManager::UnlockPendingAchievements() {
  // Moved to a local list because UnlockAchievement can append to pendingAchievements during the
  // loop. The clear() is needed since a moved-from vector has no guaranteed content.
  std::vector<std::string> pending = std::move(pendingAchievements);
  pendingAchievements.clear();
  for (const std::string& key : pending) UnlockAchievement(key);
}

void OnlineManager::ShowLeaderboards() { OnlineServices::OpenScreen(OnlineScreen::Leaderboards); }
void OnlineManager::ShowAchievements() { OnlineServices::OpenScreen(OnlineScreen::Achievements); }

void OnlineManager::ShowLeaderboardUI() {
  if (Authenticated()) ShowLeaderboards();
}

void OnlineManager::ShowAchievementsUI() {
  if (Authenticated()) ShowAchievements();
}

void OnlineManager::SaveToGP() { SaveToCloud(); }

void OnlineManager::SaveToCloud() {
  if (Authenticated()) engine::Log::Info("Saving progress to the cloud...");
}

std::vector<LeaderboardEntry> OnlineManager::GetFeedingLeaderboard(int limit) const {
  return games->TopScores(settings.leaderboardIDFeeding, limit);
}

std::vector<AchievementStatus> OnlineManager::GetAchievements() const {
  std::vector<std::string> ids;
  for (const AchievementSetting& a : settings.achievements) ids.push_back(a.id);
  const std::vector<AchievementRecord> records = games->Achievements(ids);
  std::vector<AchievementStatus> shown;
  // Records match settings by position; stopping at the shorter list keeps both indexes in range.
  for (size_t i = 0; i < settings.achievements.size() && i < records.size(); ++i)
    shown.push_back({settings.achievements[i].id, settings.achievements[i].title, records[i].unlocked,
                     records[i].unlockedAt, settings.achievements[i].key});
  return shown;
}

std::string OnlineManager::GetPlayerName() const { return games->PlayerName(); }

// --- snapshot ----------------------------------------------------------------------------------

std::vector<uint8_t> OnlineManager::PlayerprefsToBinary() const { return PrefsSnapshot::Write(); }

bool OnlineManager::BinaryToPlayerPrefs(std::span<const uint8_t> data) { return PrefsSnapshot::Read(data); }

void OnlineManager::WriteSnapshot(nlohmann::json& root) const {
  root["online"] = {{"currentTimeDB", currentTimeDB},       {"lastTimeRewardedDB", lastTimeRewardedDB},
                    {"seriesLengthDB", seriesLengthDB},     {"authenticated", Authenticated()},
                    {"timeTillBonus", GetTimeTillBonus()},  {"rewardSize", GetRewardSize()},
                    {"totalTimePlayed", totalTimePlayed}};
}

void OnlineManager::RegisterResource() {
  Resources::Register(kTypeName, engine::Template{kTypeName, [](engine::Node* parent) {
                                                    engine::Node* node = engine::Node::Create(kTypeName, parent);
                                                    node->AddComponent<OnlineManager>();
                                                    return node;
                                                  }});
}

}  // namespace grainfall
