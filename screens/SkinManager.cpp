/*
 * Keeps the skin catalogue, the player's ownership and the video counters in memory, and mirrors
 * each change to the preference store. RegisterResource wraps a catalogue in a node template; when
 * a node built from it wakes, LoadFromSaves fills in the saved state, and ownership queries rely
 * on that having run. The catalogue is forced to skinsCount entries, so one index check guards the
 * lookups that take a skin number. Bought skins go straight to UnlockSkin, while video skins get
 * there through VideoWatchedForVideoSkin once their counter runs out.
 */
#include "screens/SkinManager.h"

#include <climits>
#include <nlohmann/json.hpp>

#include "core/MainManager.h"
#include "engine/core/DataReader.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "screens/OnlinePort.h"

namespace grainfall {

using engine::Prefs;

namespace {

constexpr const char* kCatalogueFile = "skins.json";
/// The one skin owned from the start besides skin 0.
constexpr int kFreeSkin = 18;

// Loading and saving both build their keys here, so skin 7 is stored as "skinUnlocked7" on either
// side. Changing the format would orphan the ownership already saved on players' devices.
std::string UnlockKey(int i) { return "skinUnlocked" + std::to_string(i); }

}  // namespace

SkinManager::SkinManager(std::vector<Entry> catalogue) {
  if (catalogue.size() != static_cast<size_t>(skinsCount)) {
    engine::Log::Error("skins: the catalogue must hold " + std::to_string(skinsCount) + " skins (got " +
                       std::to_string(catalogue.size()) + "); missing ones are unbuyable default birds");
    // The resize pads a short list and cuts a long one, so both vectors below end up with exactly
    // skinsCount elements. The index checks elsewhere depend on that length.
    catalogue.resize(skinsCount, Entry{"default", INT_MAX});
  }
  for (Entry& e : catalogue) {
    animationNames.push_back(std::move(e.name));
    prices.push_back(e.price);
  }
}

std::vector<SkinManager::Entry> SkinManager::LoadCatalogue() {
  const engine::DataFile file = engine::DataFile::Load(kCatalogueFile);
  const engine::DataReader reader = file.Reader();
  std::vector<Entry> catalogue;
  for (const engine::DataReader& skin : reader.Array("skins"))
    catalogue.push_back(Entry{skin.String("name"), skin.Int("price", 0)});
  // The count is checked only if reading went well, so a broken file is not also blamed for
  // holding too few skins.
  if (reader.Ok() && catalogue.size() != static_cast<size_t>(skinsCount))
    reader.Fail("`skins` must hold exactly " + std::to_string(skinsCount) + " skins (got " +
                std::to_string(catalogue.size()) + ")");
  for (const Entry& e : catalogue)
    if (reader.Ok() && e.name.empty()) reader.Fail("every skin needs a non-empty `name`");
  if (!reader.Ok()) {
    reader.LogErrors();
    engine::Log::Error("skins: using unbuyable default birds until the skin data is fixed");
    return std::vector<Entry>(skinsCount, Entry{"default", INT_MAX});
  }
  return catalogue;
}

void SkinManager::RegisterResource() { RegisterResource(LoadCatalogue()); }

void SkinManager::RegisterResource(std::vector<Entry> catalogue) {
  // The lambda holds its own copy of the catalogue, so building a node later neither reads the
  // file again nor needs the caller's list.
  Resources::Register(kTypeName, engine::Template{kTypeName, [catalogue](engine::Node* parent) {
                                                    engine::Node* node = engine::Node::Create(kTypeName, parent);
                                                    node->AddComponent<SkinManager>(catalogue);
                                                    return node;
                                                  }});
}

// Sizes skinsUnlocked, which is empty until this runs. Methods that index it must not be called
// earlier.
void SkinManager::LoadFromSaves() {
  currentSkin = Prefs::GetInt("currentSkin", 0);
  if (!IsIndex(currentSkin)) {
    engine::Log::Warning("skins: saved currentSkin " + std::to_string(currentSkin) + " is out of range; wearing skin 0");
    // Only the value in memory is corrected; the stored one stays until SetCurrentSkin next writes
    // it.
    currentSkin = 0;
  }
  weaponType = GetWeaponType(currentSkin);
  skinsUnlocked.assign(skinsCount, false);
  skinsUnlocked[0] = true;
  // Skin 0 has no key of its own because it was granted just above. The free skin counts as owned
  // whatever the store says.
  for (int i = 1; i < skinsCount; ++i)
    skinsUnlocked[i] = (Prefs::HasKey(UnlockKey(i)) && Prefs::GetInt(UnlockKey(i)) == 1) || i == kFreeSkin;
  watchesLeftFor1Video = Prefs::GetInt("watchesLeftFor1Video", 1);
  watchesLeftFor3Video = Prefs::GetInt("watchesLeftFor3Video", 3);
  watchesLeftFor5Video = Prefs::GetInt("watchesLeftFor5Video", 5);
  watchesLeftFor3_1Video = Prefs::GetInt("watchesLeftFor3_1Video", 3);
}

// The weapon hangs on the exact skin name, so renaming one of these four in the catalogue turns
// its bird into a beak bird.
SkinManager::WeaponType SkinManager::GetWeaponTypeOfName(const std::string& skinName) {
  if (skinName == "army_chick") return WT_Rifle;
  if (skinName == "army_seagull") return WT_Pistol;
  if (skinName == "army_wrennet") return WT_ShotGun;
  if (skinName == "army_chicken") return WT_Knife;
  return WT_Beak;
}

SkinManager::WeaponType SkinManager::GetWeaponType(int skinNumber) const {
  return IsIndex(skinNumber) ? GetWeaponTypeOfName(animationNames[skinNumber]) : WT_Beak;
}

const std::string& SkinManager::GetAnimationName(int skinNumber) const {
  return animationNames[IsIndex(skinNumber) ? skinNumber : 0];
}

bool SkinManager::IsSkinUnlocked(int n) const { return IsIndex(n) && skinsUnlocked[n]; }

void SkinManager::UnlockSkin(int n) {
  if (!IsIndex(n)) return;
  skinsUnlocked[n] = true;
  // Rewrites the keys of skins 1 to 21, not just that of n, so the free skin also gets a stored 1
  // at the first unlock.
  for (int i = 1; i < skinsCount; ++i) Prefs::SetInt(UnlockKey(i), skinsUnlocked[i] ? 1 : 0);
  Prefs::Save();
  OnlinePort::Get().SaveToGP();
}

void SkinManager::SetCurrentSkin(int n) {
  if (!IsIndex(n)) return;
  currentSkin = n;
  weaponType = GetWeaponType(n);
  Prefs::SetInt("currentSkin", n);
  Prefs::Save();
}

int SkinManager::GetSkinPrice(int n) const { return IsIndex(n) ? prices[n] : INT_MAX; }

int SkinManager::GetUnlockedSkinsAmount() const {
  int owned = 0;
  for (bool unlocked : skinsUnlocked) owned += unlocked ? 1 : 0;
  return owned;
}

// Compares skin numbers, not prices. With 5 remembered and skins 3 and 7 affordable, the loop ends
// on 7, stores it and answers true; the next call finds 7 >= 7 and answers false. Zero can stand
// for "nothing affordable" because skin 0 is owned from the start.
bool SkinManager::CanBuyNewBird() {
  const MainManager* main = MainManager::GetInstance();
  const int coins = main != nullptr ? main->GetCoins() : 0;
  int highestAffordable = 0;
  for (int i = 0; i < skinsCount; ++i)
    if (!skinsUnlocked[i] && !IsVideoSkin(i) && prices[i] <= coins) highestAffordable = i;
  if (Prefs::GetInt("couldBuyEver", 0) >= highestAffordable) return false;
  Prefs::SetInt("couldBuyEver", highestAffordable);
  Prefs::Save();
  return true;
}

bool SkinManager::IsVideoSkin(int n) {
  return n == skinFor1Video || n == skinFor3Video || n == skinFor5Video || n == skinFor3_1Video;
}

int* SkinManager::VideoCounter(int n) {
  // Casting const away is legal here because this overload runs only on a non-const object, whose
  // counters may be written.
  return const_cast<int*>(static_cast<const SkinManager*>(this)->VideoCounter(n));
}

const int* SkinManager::VideoCounter(int n) const {
  switch (n) {
    case skinFor1Video: return &watchesLeftFor1Video;
    case skinFor3Video: return &watchesLeftFor3Video;
    case skinFor5Video: return &watchesLeftFor5Video;
    case skinFor3_1Video: return &watchesLeftFor3_1Video;
    default: return nullptr;
  }
}

int SkinManager::GetVideosLeftForVideoSkin(int n) const {
  const int* counter = VideoCounter(n);
  return counter != nullptr ? *counter : -1;
}

// Skin 12 starts with three videos to watch: two calls bring the counter to 1, and the third
// reaches 0 and unlocks it. The counter is saved on each call, so progress survives a restart.
void SkinManager::VideoWatchedForVideoSkin(int n) {
  int* counter = VideoCounter(n);
  if (counter == nullptr) return;
  *counter -= 1;
  // The last branch can only mean skinFor3_1Video, since other numbers had no counter and returned
  // above. A further video skin needs a case both here and in VideoCounter.
  const char* key = n == skinFor1Video   ? "watchesLeftFor1Video"
                    : n == skinFor3Video ? "watchesLeftFor3Video"
                    : n == skinFor5Video ? "watchesLeftFor5Video"
                                         : "watchesLeftFor3_1Video";
  Prefs::SetInt(key, *counter);
  Prefs::Save();
  if (*counter <= 0) UnlockSkin(n);
}

int SkinManager::GetRandomUnlockedSkin() const {
  std::vector<int> owned;
  for (int i = 0; i < skinsCount; ++i)
    if (skinsUnlocked[i]) owned.push_back(i);
  // The list has at least one element once the saves are loaded, because skin 0 is then owned.
  return owned[engine::Random::Range(0, static_cast<int>(owned.size()))];
}

void SkinManager::WriteSnapshot(nlohmann::json& root) const {
  nlohmann::json& skins = root["skins"];
  skins["currentSkin"] = currentSkin;
  skins["currentSkinName"] = GetCurrentSkinName();
  skins["weaponType"] = static_cast<int>(weaponType);
  // Merged by index: the skins screen adds each bird's tag to the same entries.
  nlohmann::json& list = skins["skins"];
  for (int i = 0; i < skinsCount; ++i) {
    nlohmann::json& entry = list[static_cast<size_t>(i)];
    entry["name"] = animationNames[i];
    entry["owned"] = static_cast<bool>(skinsUnlocked[i]);
    entry["price"] = prices[i];
    entry["videosLeft"] = GetVideosLeftForVideoSkin(i);
  }
}

}  // namespace grainfall
