/*
 * Fills the callback slots of the shared MainSceneParts object, through which the main scene
 * reaches the screens, skins and online services without naming their classes. Install only stores
 * functions; nothing is built or looked up until a slot is called. The screen-building slot first
 * dresses the world's backgrounds and the bird, then attaches the menus and the remaining screens
 * to the canvas.
 */
#include "screens/MainSceneScreens.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "play/flow/MainSceneParts.h"
#include "play/ui/UiKit.h"
#include "screens/AchievementsScreen.h"
#include "screens/DailyBonus.h"
#include "screens/DialogScriptCommand.h"
#include "screens/DoNotRotate.h"
#include "screens/FinalScreen.h"
#include "screens/FillScaler.h"
#include "screens/FinalScreenLayout.h"
#include "screens/Footprints.h"
#include "screens/GameSettingsLayout.h"
#include "screens/LeaderboardScreen.h"
#include "screens/MenuScreens.h"
#include "screens/MoneyBar.h"
#include "screens/OnlinePort.h"
#include "screens/PauseOnFocusLoss.h"
#include "screens/SkinManager.h"
#include "services/SDKManager.h"
#include "services/photo/PhotoLab.h"

namespace grainfall {
namespace {

// The screen is switched off before its content is built, so it stays hidden until something opens
// it.
engine::Node* HiddenScreen(const char* name, engine::Node& canvas) {
  engine::Node* n = UiKit::Stretch(name, &canvas);
  n->SetActive(false);
  return n;
}

/// The world's full-screen backgrounds stretch to screens that are not 9:16.
void StretchBackgrounds() {
  // Inactive nodes are searched too, and a scene without this node is left alone. Only the direct
  // children get the scaler.
  engine::Node* backgrounds = engine::Engine::Get().GetScene().FindIncludingInactive("Backgrounds");
  if (backgrounds == nullptr) return;
  for (const auto& child : backgrounds->Children()) child->AddComponent<FillScaler>();
}

/// The bird leaves footprints where it runs, and the mist over it on foggy levels stays level
/// (thicker below) however the bird turns round the fruit.
void DressTheBird() {
  engine::Node* hen = engine::Engine::Get().GetScene().FindIncludingInactive("Hen");
  if (hen == nullptr) return;
  Footprints::Attach(*hen);
  // The mist is optional: a bird without that child just gets the footprints.
  if (engine::Node* fog = hen->FindChild("fog")) fog->AddComponent<DoNotRotate>();
}

// The menus go first because attaching them also registers the screen looks, ahead of the other
// builders. MenuScreens::Attach skips menu nodes that are null, but the hud, final screen,
// settings, daily bonus and money bar are dereferenced here and must exist.
void BuildScreens(engine::Node& canvas, Gameplay::SceneObjects& o) {
  StretchBackgrounds();
  DressTheBird();
  MenuScreens::Attach(canvas, o);
  o.hud->AddComponent<PauseOnFocusLoss>();
  FinalScreenLayout::Build(*o.finalScreen);
  GameSettingsLayout::Build(*o.settings);
  DailyBonus::Build(*o.dailyBonus);
  MoneyBar::Build(*o.moneyBar);
  // These two screens have no node among the scene objects, so they get new ones on the canvas.
  LeaderboardScreen::Build(*HiddenScreen("leaderboardScreen", canvas));
  AchievementsScreen::Build(*HiddenScreen("achievementsScreen", canvas));
}

void RegisterResources() {
  DialogScriptCommand::Register();
  SkinManager::RegisterResource();
  SDKManager::InitSDk();
}

// A node without a FinalScreen is passed over silently.
void InitFinalScreen(engine::Node& node, bool isFail, int starsBefore, int stars) {
  if (auto* screen = node.GetComponent<FinalScreen>()) screen->Init(isFail, starsBefore, stars);
}

// Needs the studio that MenuScreens::Attach builds; without one it logs a warning and shares
// nothing. The studio's node is switched on before the sharing call, which runs on it.
void SharePhoto(int levelNumber, int stars, const std::string& text) {
  auto* lab = engine::Engine::Get().FindComponent<PhotoLab>(true);
  if (lab == nullptr) {
    engine::Log::Warning("no photo studio in the scene: nothing to share");
    return;
  }
  lab->GetNode().SetActive(true);
  lab->SharePhotoLevels(levelNumber, stars, text);
}

}  // namespace

void MainSceneScreens::Install() {
  MainSceneParts& parts = MainSceneParts::Get();
  parts.registerResources = RegisterResources;
  parts.buildScreens = BuildScreens;
  parts.initFinalScreen = InitFinalScreen;
  parts.sharePhoto = SharePhoto;
  // The manager is asked for at each call, so the answer follows the current skin; before one
  // exists the skin is "default" and, below, the weapon is the beak.
  parts.currentSkinName = [] {
    SkinManager* skins = SkinManager::GetInstance();
    return skins != nullptr ? skins->GetCurrentSkinName() : std::string("default");
  };
  parts.currentWeapon = [] {
    SkinManager* skins = SkinManager::GetInstance();
    return skins != nullptr ? skins->GetCurrentWeaponType() : WT_Beak;
  };
  parts.levelPassed = [](int level) { OnlinePort::Get().LevelPassedAchievement(level); };
  parts.reportStars = [](int total) { OnlinePort::Get().ReportStars(total); };
  parts.saveToCloud = [] { OnlinePort::Get().SaveToGP(); };
}

}  // namespace grainfall
