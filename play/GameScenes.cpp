/*
 * Builds the main scene from code and registers it as "Scene1", along with the resources the game
 * looks up by name. RegisterGameScenes without arguments loads the levels and passes them to the
 * other overload, which registers the builder. BuildMainScene makes the world first and then the
 * canvas, collecting nodes in Gameplay::SceneObjects; the Gameplay controller comes last, since it
 * takes them all.
 */
#include "play/GameScenes.h"

#include <memory>

#include "core/MainManager.h"
#include "core/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "play/BackgroundSwitcher.h"
#include "play/CameraBehavior.h"
#include "play/Gameplay.h"
#include "play/Hen.h"
#include "play/Hud.h"
#include "play/LevelCatalog.h"
#include "play/LevelClasses.h"
#include "play/Looks.h"
#include "play/SeedTemplate.h"
#include "screens/AchievementsScreen.h"
#include "screens/DailyBonus.h"
#include "screens/LeaderboardScreen.h"
#include "screens/MenuScreens.h"
#include "screens/MoneyBar.h"
#include "screens/SkinManager.h"
#include "services/SDKManager.h"

namespace grainfall {

using engine::Node;

namespace {

/// The reference-canvas position of the pause button: top left, inside the safe margin.
constexpr engine::Vec3 kPauseButtonPosition{110, 1810, 0};

// Screens start hidden unless asked otherwise; in the main scene only startScreen asks.
Node* Screen(const char* name, Node* canvas, bool shown = false) {
  Node* n = Node::Create(name, canvas);
  n->SetActive(shown);
  return n;
}

// A null parent makes a root node, as for `space`; without a rig the node stays bare.
Node* Hidden(const char* name, Node* parent, const char* rig = nullptr) {
  Node* n = Node::Create(name, parent);
  if (rig != nullptr) Looks::AttachRig(*n, rig);
  n->SetActive(false);
  return n;
}

Hud::Parts BuildHud(Node* hud) {
  Hud::Parts p;
  p.pauseMenu = Hidden("pauseMenu", hud, "bird_button");
  p.revive = Hidden("revive", hud);
  p.tutorial = Hidden("tutorial", hud, "tutorial_card");
  p.tap = Hidden("tap", hud, "tap_hint");
  p.tapToContinue = Hidden("tapToContinue", hud);
  p.powerupBar = Hidden("powerupBar", hud);
  // These three stay active, unlike the nodes above, but remain out of sight until the hud screen
  // itself is shown.
  p.completed = Node::Create("completed", hud);
  p.failed = Node::Create("failed", hud);
  p.starsAnimator = Node::Create("stars", hud);
  Node::Create("level", hud);
  return p;
}

void BuildMainScene(const std::vector<LevelEntry>& levels) {
  Node* cameraNode = Node::Create("Main Camera", nullptr);
  cameraNode->AddComponent<CameraBehavior>(Hidden("fog", cameraNode));

  Node* backgroundsNode = Node::Create("Backgrounds", nullptr);
  std::vector<Node*> backgrounds;
  // Each name serves twice, for the node and for its sprite: "corn" loads backgrounds/corn. A new
  // entry needs a sprite of that name, and the order here is the order the switcher gets.
  for (const char* fruit : {"corn", "pea", "watermelon", "garnet", "raspberry", "blackberry", "cherry", "rotator",
                            "pistachio", "almond", "hazelnut", "durian", "apple"}) {
    Node* n = Hidden(fruit, backgroundsNode);
    Looks::AttachSprite(*n, std::string("backgrounds/") + fruit);
    backgrounds.push_back(n);
  }
  // Kept out of the list and handed over on its own, so the switcher can tell it from the fruit
  // backgrounds.
  Node* fogBackground = Hidden("fog", backgroundsNode);
  Looks::AttachSprite(*fogBackground, "backgrounds/fog");
  backgroundsNode->AddComponent<BackgroundSwitcher>(backgrounds, std::vector<Node*>{}, fogBackground);

  Node* henNode = Node::Create("Hen", nullptr);
  henNode->SetPosition({0, -4, 0});
  Looks::AttachRig(*henNode, "bird");
  Node* henFog = Hidden("fog", henNode);
  henNode->AddComponent<Hen>(henFog);

  Node* space = Hidden("space", nullptr, "space");
  Node* finalExplosion = Node::Create("finalExplosion", nullptr);
  Looks::AttachRig(*finalExplosion, "explosion_big");

  Node* canvas = Node::Create("Canvas", nullptr);
  Gameplay::SceneObjects o;
  o.startScreen = Screen("startScreen", canvas, true);
  o.levelScreen = Screen("levelScreen", canvas);
  o.skins = Screen("skins", canvas);
  o.settings = Screen("settings", canvas);
  o.modes = Screen("modes", canvas);
  o.dailyBonus = Screen("dailyBonus", canvas);
  o.updateScreen = Screen("updateScreen", canvas);
  o.hud = Screen("hud", canvas);
  o.finalScreen = Screen("finalScreen", canvas);
  o.gamePassedScreen = Screen("gamePassedScreen", canvas);
  o.moneyBar = Screen("moneyBar", canvas);
  o.colorSwitch = Hidden("colorSwitch", canvas, "color_switch");
  o.freeze = Hidden("freeze", canvas);
  o.fade = Hidden("fade", canvas);
  o.space = space;
  o.finalExplosion = finalExplosion;
  // A child of the hud screen, so it shows and hides with it.
  o.pauseButton = Node::Create("pauseButton", o.hud);
  o.pauseButton->SetPosition(kPauseButtonPosition);
  o.hud->AddComponent<Hud>(BuildHud(o.hud));
  // Every field of o is set by now. MenuScreens here and Gameplay at the end get the same set, so
  // a new field must be filled above this line.
  MenuScreens::Attach(*canvas, o);
  DailyBonus::Build(*o.dailyBonus);
  MoneyBar::Build(*o.moneyBar);
  // These two have no field in o; their nodes go straight to their builders and stay reachable
  // through the canvas.
  LeaderboardScreen::Build(*Screen("leaderboardScreen", canvas));
  AchievementsScreen::Build(*Screen("achievementsScreen", canvas));

  Node* controller = Node::Create("Gameplay", nullptr);
  controller->AddComponent<Gameplay>(levels, o);
}

void RegisterResources() {
  RegisterFruitClasses();
  MainManager::RegisterResource();
  SkinManager::RegisterResource();
  SDKManager::InitSDk();
  Resources::Register("GoodInsect", MakeInsectTemplate(true));
  Resources::Register("BadInsect", MakeInsectTemplate(false));
}

}  // namespace

void RegisterGameScenes(std::vector<LevelEntry> levels) {
  RegisterResources();
  // The builder outlives this call, so it shares ownership of the list, and a scene built again
  // gets the same levels.
  auto shared = std::make_shared<const std::vector<LevelEntry>>(std::move(levels));
  engine::Engine::Get().Scenes().Register("Scene1", [shared](engine::Scene&) { BuildMainScene(*shared); });
}

bool RegisterGameScenes() {
  RegisterResources();
  std::optional<std::vector<LevelEntry>> levels = LevelCatalog::LoadFromDataFolder();
  // Without levels the scene is not registered, though the resources already are; the caller
  // learns it from the result.
  if (!levels) return false;
  RegisterGameScenes(std::move(*levels));
  return true;
}

}  // namespace grainfall
