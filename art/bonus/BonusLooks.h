#pragma once

namespace engine {
class TextureCache;
}

namespace art {

/// The looks of the daily-bonus screen, the money bar and the leaderboard and achievement
/// screens, in units of the 1080×1920 canvas. Coins are drawn as worms.
class BonusLooks {
 public:
  static constexpr const char* kSunburst = "bonus.sunburst";        ///< 1100 × 1100, rays and glow
  static constexpr const char* kFlowers = "bonus.flowers";          ///< 1080 × 200, a strip of flowers
  static constexpr const char* kTimerPanel = "bonus.timer_panel";   ///< 760 × 300
  static constexpr const char* kClock = "bonus.clock";              ///< 140 × 140
  static constexpr const char* kNoSignal = "bonus.no_signal";       ///< 360 × 260
  static constexpr const char* kWorm = "bonus.worm";                ///< 110 × 260, upright
  static constexpr const char* kRibbon = "bonus.ribbon";            ///< 300 × 170, a bow
  static constexpr const char* kMound = "bonus.mound";              ///< 900 × 260
  static constexpr const char* kPrizeBadge = "bonus.prize_badge";   ///< 300 × 150
  static constexpr const char* kMoneyPill = "bonus.money_pill";     ///< 400 × 130
  static constexpr const char* kListRow = "bonus.list_row";         ///< 900 × 150
  static constexpr const char* kListRowMine = "bonus.list_row_mine";
  static constexpr const char* kMedalLocked = "bonus.medal_locked"; ///< 120 × 130
  static constexpr const char* kMedalGold = "bonus.medal_gold";
  static constexpr const char* kCrumb = "bonus.crumb";              ///< 40 × 40, the bite's splash
  /// Confetti pieces, 30 × 46, by colour.
  static constexpr const char* kConfetti[4] = {"bonus.confetti_red", "bonus.confetti_yellow", "bonus.confetti_blue",
                                               "bonus.confetti_green"};

  static void Register(engine::TextureCache& cache);
  /// Registers these looks, the menus' looks and the world looks the bird rig wears with the
  /// running render system, once each (headless without a renderer: nothing to do).
  static void EnsureRegistered();
};

}  // namespace art
