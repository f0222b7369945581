#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {
class TextureCache;
}

namespace grainfall {

/// The looks of the menu screens, the house ads and the photo studio, drawn as flat vector
/// cartoon: rounded buttons with a drop shadow, gold stars, coins drawn as worms.
class ScreenLooks {
 public:
  static constexpr const char* kBackground = "screens.background";
  static constexpr const char* kPanel = "screens.panel";
  static constexpr const char* kPill = "screens.pill";
  static constexpr const char* kButtonGreen = "screens.button_green";
  static constexpr const char* kButtonBlue = "screens.button_blue";
  static constexpr const char* kButtonOrange = "screens.button_orange";
  static constexpr const char* kButtonRound = "screens.button_round";
  static constexpr const char* kButtonRoundOrange = "screens.button_round_orange";
  static constexpr const char* kButtonClose = "screens.button_close";
  static constexpr const char* kIconPlay = "screens.icon_play";
  static constexpr const char* kIconLevels = "screens.icon_levels";
  static constexpr const char* kIconSettings = "screens.icon_settings";
  static constexpr const char* kIconModes = "screens.icon_modes";
  static constexpr const char* kIconGift = "screens.icon_gift";
  static constexpr const char* kIconGiftActive = "screens.icon_gift_active";
  static constexpr const char* kIconTrophy = "screens.icon_trophy";
  static constexpr const char* kIconMedal = "screens.icon_medal";
  static constexpr const char* kIconBack = "screens.icon_back";
  static constexpr const char* kIconVideo = "screens.icon_video";
  static constexpr const char* kStarGold = "screens.star_gold";
  static constexpr const char* kStarEmpty = "screens.star_empty";
  static constexpr const char* kCoinWorm = "screens.coin_worm";
  static constexpr const char* kLevelActive = "screens.level_active";
  static constexpr const char* kLevelPassed = "screens.level_passed";
  static constexpr const char* kLevelLocked = "screens.level_locked";
  static constexpr const char* kVideoBadge = "screens.video_badge";
  static constexpr const char* kFog = "screens.fog";
  static constexpr const char* kHeader = "screens.header";
  static constexpr const char* kYellowBack = "screens.yellow_back";
  static constexpr const char* kPriceTag = "screens.price_tag";
  static constexpr const char* kRays = "screens.rays";
  static constexpr const char* kCard = "screens.card";
  static constexpr const char* kPage = "screens.page";
  static constexpr const char* kSign = "screens.sign";
  static constexpr const char* kTitle = "screens.title";
  static constexpr const char* kAdFeeding = "screens.ad_feeding";
  static constexpr const char* kAdFootball = "screens.ad_football";
  static constexpr const char* kAdSkins = "screens.ad_skins";
  static constexpr const char* kPhotoBack = "screens.photo_back";

  /// The still look of the bird wearing `skin` ("screens.bird/pirate"); the chick for unknown skins.
  static std::string Bird(const std::string& skin);
  /// The mark of a block header's fruit ("screens.fruit/3"), by fruit type number.
  static std::string FruitMark(int fruitType);
  /// The tint of a passed level icon for each fruit type number (13 fruits).
  static engine::Color FruitColor(int fruitType);
  static constexpr engine::Color kInk = engine::Color::Hex(0x3a2a1e);
  static constexpr engine::Color kLockedHeader = engine::Color::Hex(0x8a8f9c);

  /// Adds every look to the cache.
  static void Register(engine::TextureCache& cache);
  /// Registers the looks with the running render system once (no render system: nothing to do).
  static void EnsureRegistered();
};

}  // namespace grainfall
