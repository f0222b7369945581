#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "play/bot/AutoplayStriker.h"
#include "play/flow/Gameplay.h"

namespace grainfall {

/// A skilled player at the keyboard: between frames it looks at the main scene and queues the
/// taps and key presses a player would make. In a live level it strikes (Space) only when the
/// strike takes a good or special seed, a worm or a good insect, never a bad or closed seed or a
/// bad insect, and no faster than a quick finger can tap; it taps tutorial cards away, starts
/// play from the start screen and goes on to the next level from the final screen. It reads
/// only what the screen shows and draws no random numbers, so a run is fixed by the clock second.
class Autoplay {
 public:
  /// How one level went.
  struct LevelResult {
    int level = 0;           ///< zero-based level number
    int second = 0;          ///< the wall-clock second the layout was seeded from
    bool won = false;
    bool timedOut = false;   ///< the bot gave up: the level ran past `maxLevelSeconds`
    float seconds = 0;       ///< star clock at the end (game seconds)
    int stars = 0;           ///< stars this play earned (0 when lost)
    int coins = 0;           ///< the coin balance after the level
    int strikes = 0;         ///< taps made during the level
    float danger = 0;        ///< share of the live frames in which a tap would have lost the level
    std::string summary;     ///< a scene bot's own line for this end; Describe answers it when set
  };
  struct Options {
    int levelsToPlay = 0;          ///< stop after this many level ends (0: never stop by count)
    double tapInterval = 0.125;    ///< real seconds between two taps at the quickest (8 a second)
    double thinkSeconds = 0.6;     ///< real seconds a card or a menu is looked at before a tap
    double maxLevelSeconds = 300;  ///< star-clock seconds after which a level is given up
    bool retryLostLevels = true;   ///< after a loss, play the same level again (else stop)
    std::function<void(const LevelResult&)> onLevelEnd;  ///< called once per level end
  };

  /// The bot of a scene of its own (a game mode): it looks at its scene before each frame, queues
  /// the input a player would give and counts its ends (a stage cleared, a run over) through
  /// Autoplay::Report. Made afresh each time its scene is loaded.
  class SceneBot {
   public:
    virtual ~SceneBot() = default;
    virtual void BeforeFrame(Autoplay& owner) = 0;
  };
  using SceneBotFactory = std::function<std::unique_ptr<SceneBot>()>;

  explicit Autoplay(Options options);
  ~Autoplay();
  Autoplay(Autoplay&&) noexcept;

  /// Has the bot made by `make` play the scene named `scene` (call at start-up; a later
  /// registration for the same scene replaces the earlier one).
  static void RegisterSceneBot(const std::string& scene, SceneBotFactory make);
  /// Counts one end that a scene bot saw, as a level end: printed, and the count may end the run.
  void Report(const LevelResult& result);

  /// Looks at the game and queues this frame's input; call once before each frame.
  void BeforeFrame();
  /// The count of levels is reached, the last level is won, or a level was given up.
  bool Done() const { return done_; }
  /// The last level is won: nothing is left to play.
  bool GamePassed() const { return gamePassed_; }
  const std::vector<LevelResult>& Results() const { return results_; }
  /// Every level played so far was won.
  bool AllWon() const;
  /// One line describing a result: "level 12 (second 7): won in 8.4 s, 3 stars, 15 coins, 9 taps".
  static std::string Describe(const LevelResult& result);

 private:
  void PlayLive(Gameplay& gameplay, Level& level);
  void WaitForLevel();
  void LeaveFinalScreen(Gameplay& gameplay);
  void StartFromMenu(Gameplay& gameplay);
  void Record(Gameplay& gameplay, bool won, bool timedOut);
  void Tap();
  void Strike();
  /// Presses the shown button bound to `handler`, as a tap on it would; false when none shows.
  static bool PressButton(const char* handler);
  bool Waited(double seconds) const;
  /// The bot of the loaded scene, made when the scene changed; null in a scene without one.
  SceneBot* BotForScene();
  static bool IsLastLevelWon(Gameplay& gameplay);
  void Count(const LevelResult& result, bool gamePassed);

  Options options_;
  AutoplayStriker striker_;
  engine::Ref<Gameplay> gameplay_;  ///< the controller of the scene being looked at
  engine::Ref<Level> level_;        ///< the level being played
  bool recorded_ = false;           ///< this scene's level end is counted
  bool actionTaken_ = false;        ///< the menu or final-screen tap of this scene is done
  bool cardTapped_ = false;         ///< this level's tutorial card is tapped away
  double since_ = 0;                ///< real time the present screen was first seen
  double lastStrike_ = -1e9;
  double lastLaser_ = -1e9;  ///< game time of the last laser the bot took
  int second_ = 0;
  float star3_ = 0, star2_ = 0;
  int strikes_ = 0;
  int liveFrames_ = 0, dangerFrames_ = 0;
  bool done_ = false;
  bool gamePassed_ = false;
  bool sawLevel_ = false;  ///< this bot has seen the level of this scene in play
  std::vector<LevelResult> results_;
  std::unique_ptr<SceneBot> sceneBot_;
  uint64_t botScene_ = 0;  ///< the scene load the bot was made for
};

}  // namespace grainfall
