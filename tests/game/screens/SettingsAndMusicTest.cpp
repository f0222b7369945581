/*
 * Checks the settings screen and the background music through stored preferences, the mixer's
 * group levels and the state snapshot. Stored values are written before a scene loads, since
 * loading is what applies them; a button press is then checked at once, without a frame in
 * between. The reset tests follow the same progress through the preferences, the live managers and
 * a later scene. The music tests swap in an audio backend that records events, and count track
 * starts to tell a track that plays on from one that was restarted.
 */
#include <memory>

#include "core/MusicManager.h"
#include "core/Strings.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dialog.h"
#include "screens/SkinManager.h"
#include "tests/game/GameFixture.h"

namespace grainfall::test {
namespace {

using engine::AudioMixer;
using engine::Prefs;

class SettingsTest : public GameFixture {
 public:
  // Loads a new main scene first, so a test that needs certain preferences must store them before
  // this call. The wait lets the screen finish opening.
  void OpenSettings() {
    LoadMainScene(CornLevels(Ring(12, 2)));
    Gameplay::Instance()->OpenSettings();
    Seconds(0.6);
    ASSERT_TRUE(Section("screens")["settings"].get<bool>());
  }
  // Runs the button's handler directly and passes no frame, so the checks after it see what the
  // handler itself did.
  static void Press(const std::string& handler) {
    engine::Button* button = engine::Button::FindActive(handler);
    ASSERT_NE(button, nullptr) << handler << " is not shown";
    button->Press();
  }
  static float Decibels(const char* group) {
    // Starts at 1, which no test expects, so a lookup that leaves it untouched cannot pass for 0
    // dB (on) or -80 dB (off).
    float db = 1;
    EXPECT_TRUE(AudioMixer::Get().GetFloat(group, db));
    return db;
  }
};

/// One switch, from one stored value, pressed once.
struct ToggleCase {
  const char* name;
  const char* key;
  const char* button;
  const char* caption;  ///< "settings" snapshot field
  const char* group;
  const char* word;     ///< "SOUNDS" or "MUSIC"
  int stored;           ///< -1: no key (a fresh install)
  bool onBefore;
  // Also gives the expected state after the press: 1 means the caption says ON at 0 dB, 0 means
  // OFF at -80 dB.
  int storedAfter;
};

class SettingsToggleTest : public SettingsTest, public ::testing::WithParamInterface<ToggleCase> {};

// Traced for "soundsOff": 0 is stored, so the screen opens with "SOUNDS OFF" at -80 dB; the press
// stores 1, and the caption turns to "SOUNDS ON" at 0 dB.
TEST_P(SettingsToggleTest, APressFlipsTheSwitchAsStored) {
  const ToggleCase& c = GetParam();
  // With -1 the key stays absent, which is how a fresh install looks and differs from a stored 0.
  if (c.stored >= 0) Prefs::SetInt(c.key, c.stored);
  OpenSettings();
  const std::string word = c.word;
  EXPECT_EQ(Section("settings")[c.caption], word + (c.onBefore ? " ON" : " OFF"));
  EXPECT_EQ(Decibels(c.group), c.onBefore ? 0.0f : -80.0f);
  Press(c.button);
  // The default of -1 makes a key that was never written fail the check, whichever value is
  // expected.
  EXPECT_EQ(Prefs::GetInt(c.key, -1), c.storedAfter);
  EXPECT_EQ(Section("settings")[c.caption], word + (c.storedAfter == 1 ? " ON" : " OFF"));
  EXPECT_EQ(Decibels(c.group), c.storedAfter == 1 ? 0.0f : -80.0f);
  // The snapshot's own mixer section must agree with the level read from the mixer.
  EXPECT_EQ(Section("mixer")[c.group], c.storedAfter == 1 ? 0.0f : -80.0f);
}

// An absent key counts as on, but among stored values only 1 does: the stored 7 opens as OFF, and
// the press replaces it with 1 instead of 0.
INSTANTIATE_TEST_SUITE_P(
    Switches, SettingsToggleTest,
    ::testing::Values(
        ToggleCase{"soundsFresh", "shotsOn", "GameSettings.SoundsClicked", "soundsText", "ShotsVolume", "SOUNDS", -1, true, 0},
        ToggleCase{"soundsOn", "shotsOn", "GameSettings.SoundsClicked", "soundsText", "ShotsVolume", "SOUNDS", 1, true, 0},
        ToggleCase{"soundsOff", "shotsOn", "GameSettings.SoundsClicked", "soundsText", "ShotsVolume", "SOUNDS", 0, false, 1},
        ToggleCase{"musicFresh", "musicOn", "GameSettings.MusicClicked", "musicText", "MusicVolume", "MUSIC", -1, true, 0},
        ToggleCase{"musicOff", "musicOn", "GameSettings.MusicClicked", "musicText", "MusicVolume", "MUSIC", 0, false, 1},
        ToggleCase{"musicStrange", "musicOn", "GameSettings.MusicClicked", "musicText", "MusicVolume", "MUSIC", 7, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The key goes from absent to 0 to 1, so the second press ends with a stored value and not with
// the fresh state. The music caption must stay as it was throughout.
TEST_F(SettingsTest, TheFirstPressOnAFreshInstallTurnsSoundsOffAndTheSecondOnAgain) {
  OpenSettings();
  Press("GameSettings.SoundsClicked");
  Press("GameSettings.SoundsClicked");
  EXPECT_EQ(Prefs::GetInt("shotsOn", -1), 1);
  EXPECT_EQ(Section("settings")["soundsText"], "SOUNDS ON");
  EXPECT_EQ(Section("settings")["musicText"], "MUSIC ON");
  EXPECT_EQ(Decibels("ShotsVolume"), 0.0f);
}

// The settings screen is never opened here: loading the scene has to apply the stored switches by
// itself. Sounds have no key and so stay at full level.
TEST_F(SettingsTest, TheSwitchesReachTheMixerAtEverySceneStart) {
  Prefs::SetInt("musicOn", 0);
  LoadMainScene(CornLevels(Ring(12, 2)));
  Frames(1);
  EXPECT_EQ(Decibels("MusicVolume"), -80.0f);
  EXPECT_EQ(Decibels("ShotsVolume"), 0.0f);
}

TEST_F(SettingsTest, ResetProgressForgetsTheLevelsCoinsAndBirdsAtOnce) {
  PlayLevel(CornLevels(OneSeed()), 6);
  Strike();
  Seconds(2);
  MainManager::GetInstance()->CoinsEarned(60);
  SkinManager::GetInstance()->UnlockSkin(3);
  SkinManager::GetInstance()->SetCurrentSkin(3);
  // Makes sure there is progress to lose: winning level 6 unlocked level 7 and put three stars at
  // index 6 of the star string.
  ASSERT_EQ(Prefs::GetInt("lastLevelUnlocked"), 7);
  ASSERT_EQ(Controller()["stars"].get<std::string>()[6], '3');
  LoadMainScene(CornLevels(OneSeed()));
  Gameplay::Instance()->OpenSettings();
  Seconds(0.6);
  Press("GameSettings.AskResetProgress");
  ASSERT_TRUE(engine::Dialog::Answer(Strings::Get("settings.reset.yes")));
  // Checked straight after the answer, with no frame or scene load between, so the keys must be
  // gone by the time Answer returns.
  for (const char* key : {"coins", "stars", "lastLevelUnlocked", "currentSkin", "skinUnlocked3"})
    EXPECT_FALSE(Prefs::HasKey(key)) << key;
  EXPECT_EQ(Section("coins"), 0);
  // The managers live on after the reset, so their copies in memory must be cleared along with the
  // stored keys.
  EXPECT_EQ(SkinManager::GetInstance()->GetCurrentSkin(), 0);
  EXPECT_FALSE(SkinManager::GetInstance()->IsSkinUnlocked(3));
  // Two is the fresh count: skins 0 and 18 are owned from the start.
  EXPECT_EQ(SkinManager::GetInstance()->GetUnlockedSkinsAmount(), 2);
  EXPECT_EQ(Controller()["lastLevelUnlocked"], 0);
  EXPECT_EQ(Controller()["currentLevelNumber"], 0);
  // The star string in memory keeps its full length, one '0' per level, although its stored key is
  // gone.
  EXPECT_EQ(Controller()["stars"], std::string(Gameplay::levelsCount, '0'));
  // Nothing of the old progress comes back with the next save or the next scene.
  MainManager::GetInstance()->CoinsEarned(1);
  // Unlocking one skin also writes the flags of others, so a flag for skin 3 left in memory would
  // be stored again here.
  SkinManager::GetInstance()->UnlockSkin(5);
  Gameplay::Instance()->Restart(RT_None);
  Seconds(0.6);
  // Exactly the one coin earned since the reset; a balance kept in memory would have added the old
  // coins to it.
  EXPECT_EQ(Prefs::GetInt("coins", 0), 1);
  EXPECT_EQ(Prefs::GetInt("skinUnlocked3", 0), 0);
  EXPECT_EQ(Prefs::GetInt("currentSkin", 0), 0);
  EXPECT_EQ(Controller()["lastLevelUnlocked"], 0);
  EXPECT_EQ(Controller()["stars"], std::string(Gameplay::levelsCount, '0'));
}

/// Every way of saying no to the reset question keeps the progress; only "YES" resets.
TEST_F(SettingsTest, TheResetAsksFirstAndOnlyYesForgetsTheProgress) {
  Prefs::SetInt("lastLevelUnlocked", 12);
  Prefs::SetInt("coins", 40);
  OpenSettings();
  // Opens the question and checks its wording and the order of its buttons. It presses a button of
  // the settings screen, so that screen must still be open each time.
  auto ask = [] {
    Press("GameSettings.AskResetProgress");
    const nlohmann::json dialog = engine::Dialog::Snapshot();
    ASSERT_FALSE(dialog.is_null());
    EXPECT_EQ(dialog["title"], Strings::Get("settings.reset.title"));
    EXPECT_EQ(dialog["buttons"],
              nlohmann::json::array({Strings::Get("settings.reset.yes"), Strings::Get("settings.reset.no")}));
  };
  // The three ways to refuse: the "no" button, a press outside the dialog, and the back key.
  const std::vector<std::function<void()>> refusals = {
      [] { ASSERT_TRUE(engine::Dialog::Answer(Strings::Get("settings.reset.no"))); },
      [] { Press("Dialog.Outside"); },
      [this] {
        // Queued keys are taken in by a frame, so one must pass before the dialog can react.
        engine::Input::QueueKeyDown(engine::Key::Escape);
        engine::Input::QueueKeyUp(engine::Key::Escape);
        Frames(1);
      }};
  for (size_t i = 0; i < refusals.size(); ++i) {
    ask();
    refusals[i]();
    Frames(1);
    EXPECT_TRUE(engine::Dialog::Snapshot().is_null()) << i;
    EXPECT_EQ(Prefs::GetInt("lastLevelUnlocked", 0), 12) << i;
    EXPECT_EQ(Prefs::GetInt("coins", 0), 40) << i;
    // The back key that refused the reset does not also close the settings.
    EXPECT_TRUE(Section("screens")["settings"].get<bool>()) << i;
  }
  // After three refusals the question must still work, and "yes" must still reset.
  ask();
  ASSERT_TRUE(engine::Dialog::Answer(Strings::Get("settings.reset.yes")));
  EXPECT_FALSE(Prefs::HasKey("lastLevelUnlocked"));
  EXPECT_FALSE(Prefs::HasKey("coins"));
  EXPECT_EQ(Controller()["lastLevelUnlocked"], 0);
}

// With no dialog open the same key goes to the settings screen. The wait covers the fade, which
// must be over when the start screen is checked.
TEST_F(SettingsTest, TheBackKeyClosesTheSettings) {
  OpenSettings();
  engine::Input::QueueKeyDown(engine::Key::Escape);
  engine::Input::QueueKeyUp(engine::Key::Escape);
  Seconds(0.6);
  EXPECT_FALSE(Section("screens")["settings"].get<bool>());
  EXPECT_TRUE(Section("screens")["startScreen"].get<bool>());
  EXPECT_FALSE(Section("screens")["fade"].get<bool>());
}

// --------------------------------------------------------------- music

class MusicTest : public GameFixture {
 public:
  void SetUp() override {
    GameFixture::SetUp();
    auto backend = std::make_unique<engine::NullAudioBackend>();
    // The mixer takes ownership of the backend; this plain pointer is kept only to read its events
    // and must not be used once TearDown has replaced the backend.
    audio = backend.get();
    AudioMixer::Get().SetBackend(std::move(backend));
  }
  void TearDown() override {
    // The base fixture is torn down first, while the mixer still has the backend.
    GameFixture::TearDown();
    AudioMixer::Get().SetBackend(nullptr);
  }
  /// Level 0 ordinary, levels 1 and 2 in fog, level 3 ordinary.
  static std::vector<LevelEntry> MixedLevels() {
    std::vector<LevelEntry> levels = CornLevels(Ring(12, 2));
    for (size_t i : {1u, 2u}) levels[i].hasFog = true;
    return levels;
  }
  // Counts all Start events of the clip since SetUp, so the numbers in the tests are running
  // totals.
  int Starts(const std::string& clip) const {
    int n = 0;
    for (const auto& e : audio->Events()) n += e.kind == engine::NullAudioBackend::EventKind::Start && e.clip == clip;
    return n;
  }
  nlohmann::json Music() const { return Section("music"); }

  engine::NullAudioBackend* audio = nullptr;
};

TEST_F(MusicTest, FogLevelsPlayTheFogTrackWhichGoesOnBetweenThem) {
  LoadMainScene(MixedLevels());
  Frames(1);
  EXPECT_EQ(Music()["playing"], "music");
  EXPECT_EQ(Starts("music"), 1);
  // The track changes within the call itself; no frame passes before the checks.
  Gameplay::Instance()->SetLevelNumber(1);
  EXPECT_EQ(Music()["playing"], "fogmusic");
  EXPECT_EQ(Section("audio")["music"]["playing"], false);
  EXPECT_EQ(Section("audio")["fogmusic"]["playing"], true);
  EXPECT_EQ(Section("audio")["fogmusic"]["group"], "MusicVolume");
  Gameplay::Instance()->SetLevelNumber(2);
  EXPECT_EQ(Starts("fogmusic"), 1) << "fog to fog does not restart the track";
  Gameplay::Instance()->SetLevelNumber(3);
  EXPECT_EQ(Music()["playing"], "music");
  // Going back to an ordinary level starts the track anew: once at loading and once here.
  EXPECT_EQ(Starts("music"), 2);
}

TEST_F(MusicTest, TheTrackPlaysOnAcrossSceneLoads) {
  LoadMainScene(MixedLevels());
  Gameplay::Instance()->Restart(RT_Levels);
  Seconds(0.6);
  EXPECT_EQ(Music()["playing"], "music");
  // Still the single start from the first load, so the restart neither stopped the track nor began
  // it again.
  EXPECT_EQ(Starts("music"), 1);
}

TEST_F(MusicTest, PitchReachesBothTracks) {
  LoadMainScene(MixedLevels());
  MusicManager::GetInstance()->SetPitch(0.8f);
  EXPECT_FLOAT_EQ(Music()["pitch"].get<float>(), 0.8f);
  EXPECT_FLOAT_EQ(Section("audio")["music"]["pitch"].get<float>(), 0.8f);
  // Level 0 has no fog, so this track is silent now; it must take the pitch all the same, ready
  // for a change to a fog level.
  EXPECT_FLOAT_EQ(Section("audio")["fogmusic"]["pitch"].get<float>(), 0.8f);
}

}  // namespace
}  // namespace grainfall::test
