#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "core/BaseGameManager.h"
#include "play/bird/WeaponType.h"

namespace grainfall {

/// The game-wide owner of the bird skins: their skeleton skin names and prices, which ones the
/// player owns, the worn skin and its weapon, and the video counters of the four video skins.
/// Everything it changes is written to the preference store and saved at once.
class SkinManager : public BaseGameManager<SkinManager> {
 public:
  static constexpr const char* kTypeName = "SkinManager";
  using WeaponType = grainfall::WeaponType;

  static constexpr int skinsCount = 22;
  static constexpr int skinFor1Video = 2;
  static constexpr int skinFor3Video = 12;
  static constexpr int skinFor5Video = 4;
  static constexpr int skinFor3_1Video = 14;

  /// One skin of the catalogue: the bird skeleton's skin name and its coin price.
  struct Entry {
    std::string name;
    int price = 0;
  };

  /// `catalogue` must hold skinsCount entries (shorter lists are padded, longer ones cut; logged).
  explicit SkinManager(std::vector<Entry> catalogue);

  /// Reads data/skins.json; on a missing or broken file logs why and answers an unbuyable
  /// catalogue of default birds so the game still runs.
  static std::vector<Entry> LoadCatalogue();
  /// Registers the "SkinManager" resource built from data/skins.json.
  static void RegisterResource();
  /// Registers the resource with a catalogue in hand (tests with their own prices).
  static void RegisterResource(std::vector<Entry> catalogue);

  void LoadFromSaves();
  static WeaponType GetWeaponTypeOfName(const std::string& skinName);
  WeaponType GetWeaponType(int skinNumber) const;
  WeaponType GetCurrentWeaponType() const { return weaponType; }
  const std::string& GetAnimationName(int skinNumber) const;
  int GetCurrentSkin() const { return currentSkin; }
  const std::string& GetCurrentSkinName() const { return GetAnimationName(currentSkin); }
  bool IsSkinUnlocked(int n) const;
  void UnlockSkin(int n);
  void SetCurrentSkin(int n);
  int GetSkinPrice(int n) const;
  int GetUnlockedSkinsAmount() const;
  /// True once for every new, higher bird the coins can buy (remembered in "couldBuyEver").
  bool CanBuyNewBird();
  static bool IsVideoSkin(int n);
  /// Videos still to watch for video skin n; -1 for any other skin.
  int GetVideosLeftForVideoSkin(int n) const;
  /// Counts one watched video toward video skin n and unlocks it when none is left.
  void VideoWatchedForVideoSkin(int n);
  /// An owned skin, drawn uniformly from the shared generator.
  int GetRandomUnlockedSkin() const;

  void WriteSnapshot(nlohmann::json& root) const override;
  std::string_view SnapshotSection() const override { return "skins"; }

 protected:
  void Awake() override { LoadFromSaves(); }

 private:
  static bool IsIndex(int n) { return n >= 0 && n < skinsCount; }
  int* VideoCounter(int n);
  const int* VideoCounter(int n) const;

  std::vector<std::string> animationNames;
  std::vector<int> prices;
  int currentSkin = 0;
  std::vector<bool> skinsUnlocked;
  int watchesLeftFor1Video = 1;
  int watchesLeftFor3Video = 3;
  int watchesLeftFor5Video = 5;
  int watchesLeftFor3_1Video = 3;
  WeaponType weaponType = WT_Beak;
};

}  // namespace grainfall
