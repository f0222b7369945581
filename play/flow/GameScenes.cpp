#include "play/flow/GameScenes.h"

#include <memory>

#include "core/MainManager.h"
#include "core/MusicManager.h"
#include "core/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "play/camera/BackgroundSwitcher.h"
#include "play/camera/CameraBehavior.h"
#include "play/flow/Gameplay.h"
#include "play/bird/Hen.h"
#include "play/hud/FadeView.h"
#include "play/camera/FogDrift.h"
#include "play/hud/Hud.h"
#include "play/hud/HudBuilder.h"
#include "play/looks/AimGlow.h"
#include "play/powerups/FreezeOverlay.h"
#include "play/looks/LookAnimators.h"
#include "play/level/LevelCatalog.h"
#include "play/level/LevelClasses.h"
#include "play/looks/Looks.h"
#include "play/flow/MainSceneParts.h"
#include "play/seeds/SeedTemplate.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "play/ui/UiKit.h"

namespace grainfall {

using engine::Node;

namespace {

constexpr engine::Color kSky = engine::Color::Hex(0x8fd3ff);

/// Sorting orders of the world, back to front.
constexpr int kBackgroundOrder = -100;
constexpr int kSpaceOrder = -90;
constexpr int kAimGlowOrder = 10;
constexpr int kBirdOrder = 20;
constexpr int kOverlayOrder = 80;
constexpr int kFogOrder = 200;

/// The bird rig is about 3 units tall; on a level it stands a little taller than a corn seed row.
constexpr float kBirdScale = 0.42f;

Node* Hidden(const char* name, Node* parent, const char* rig = nullptr) {
  Node* n = Node::Create(name, parent);
  if (rig != nullptr) Looks::AttachRig(*n, rig);
  n->SetActive(false);
  return n;
}

/// A screen of the canvas: stretched over it, shown and hidden whole.
Node* Screen(const char* name, Node* canvas, bool shown = false) {
  Node* n = UiKit::Stretch(name, canvas);
  n->SetActive(shown);
  return n;
}

Node* BuildCamera() {
  Node* cameraNode = Node::Create("Main Camera", nullptr);
  auto* camera = cameraNode->AddComponent<engine::Camera>();
  camera->orthographicSize = CameraBehavior::kBaseSize;
  camera->backgroundColor = kSky;
  Looks::AttachAnimator(*cameraNode, LookAnimators::Camera());
  Node* fog = Hidden("fog", cameraNode);
  Looks::AttachSprite(*fog, "fx/fog");
  Looks::SetSortingOrder(*fog, kFogOrder);
  fog->AddComponent<FogDrift>();
  cameraNode->AddComponent<CameraBehavior>(fog);
  return cameraNode;
}

void BuildBackgrounds() {
  Node* backgroundsNode = Node::Create("Backgrounds", nullptr);
  std::vector<Node*> backgrounds;
  for (int fruit = Level::Corn; fruit <= Level::Apple; ++fruit) {
    Node* n = Hidden(Looks::FruitName(fruit), backgroundsNode);
    Looks::AttachSprite(*n, std::string("backgrounds/") + Looks::FruitName(fruit));
    Looks::SetSortingOrder(*n, kBackgroundOrder);
    backgrounds.push_back(n);
  }
  Node* fogBackground = Hidden("fog", backgroundsNode);
  Looks::AttachSprite(*fogBackground, "backgrounds/fog");
  Looks::SetSortingOrder(*fogBackground, kBackgroundOrder);
  backgroundsNode->AddComponent<BackgroundSwitcher>(backgrounds, std::vector<Node*>{}, fogBackground);
}

/// The fire's after-images: a camera that sees only the bird draws it into one of four
/// pictures every 0.05 s, and that slot's emitter shows the picture, glowing and fading, where
/// the bird stood.
Hen::Trail BuildTrail() {
  constexpr int kSlots = Hen::kTrailSlots;
  // World units around the bird's middle: room for the whole bird mid-peck, its head stretched
  // up and its beak out, so no picture cuts it off with a straight edge.
  constexpr float kViewHalfHeight = 1.4f;
  constexpr int kPicturePixels = 256;
  Hen::Trail trail;
  Node* cameraNode = Hidden("trailCamera", nullptr);
  auto* camera = cameraNode->AddComponent<engine::Camera>();
  camera->orthographicSize = kViewHalfHeight;
  camera->backgroundColor = engine::Color(0, 0, 0, 0);
  camera->cullingMask = 1u << Hen::kBirdRenderLayer;
  trail.camera = cameraNode;
  for (int slot = 0; slot < kSlots; ++slot) {
    trail.photos.push_back(std::make_shared<engine::RenderTexture>(kPicturePixels, kPicturePixels));
    engine::ParticleSettings s;
    s.burstCount = 1;
    s.maxParticles = 1;
    s.duration = 0.05f;
    // A slot is used again after kSlots pictures: its after-image is gone by then.
    s.lifetimeMin = s.lifetimeMax = 0.05f * kSlots;
    s.speedMin = s.speedMax = 0;
    s.startSizeMin = s.startSizeMax = 2 * kViewHalfHeight;
    s.sizeOverLife = {{0, 1.05f}, {1, 1.4f}};  // flaring out as it fades
    s.colorOverLife = {{0, engine::Color::Hex(0xff8a20, 1.0f)}, {1, engine::Color::Hex(0xff3000, 0)}};
    s.worldSpace = true;
    s.useUnscaledTime = true;  // real time, as the trail itself: a freeze does not stretch it
    s.blend = engine::BlendMode::Additive;  // a glow of fire, not a second bird
    Node* emitter = Node::Create("trail" + std::to_string(slot), nullptr);
    auto* particles = emitter->AddComponent<engine::ParticleSystem>(std::move(s));
    particles->sortingOrder = kBirdOrder - 1;
    trail.particles.push_back(emitter);
  }
  return trail;
}

void BuildHen() {
  Node* henNode = Node::Create("Hen", nullptr);
  henNode->SetPosition({0, -4, 0});
  henNode->SetLocalScale(kBirdScale);
  Looks::AttachRig(*henNode, "bird");
  Looks::SetSortingOrder(*henNode, kBirdOrder);
  for (const auto& component : henNode->Components())
    if (auto* renderer = dynamic_cast<engine::Renderer*>(component.get())) renderer->renderLayer = Hen::kBirdRenderLayer;
  Node* henFog = Hidden("fog", henNode);
  Looks::AttachSprite(*henFog, "fx/fog_bird");
  Looks::SetSortingOrder(*henFog, kBirdOrder + 1);
  henNode->AddComponent<Hen>(henFog, BuildTrail());
}

/// The aim hint's glow: drawn over the fruit's seeds and under the bird, lighting what it rings.
void BuildAimGlow() {
  Node* aim = Node::Create("aimGlow", nullptr);
  Node* glow = Hidden("aimGlowLook", aim);
  Looks::AttachSprite(*glow, "fx/aim_glow");
  if (auto* sprite = glow->GetComponent<engine::SpriteRenderer>()) {
    sprite->blend = engine::BlendMode::Additive;
    sprite->sortingOrder = kAimGlowOrder;
  }
  aim->AddComponent<AimGlow>(glow);
}

/// The full-screen fade: its colour stays, the controller animates its opacity.
Node* BuildFade(Node* canvas) {
  Node* fade = UiKit::Stretch("fade", canvas);
  UiKit::Image(*fade, "fx/fade")->SetRaycastTarget(true);  // no taps reach a covered screen
  fade->AddComponent<FadeView>();
  fade->SetActive(false);
  return fade;
}

void BuildMainScene(const std::vector<LevelEntry>& levels) {
  BuildCamera();
  BuildBackgrounds();
  BuildHen();
  BuildAimGlow();

  Node* space = Hidden("space", nullptr, "space");
  Looks::SetSortingOrder(*space, kSpaceOrder);
  Node* finalExplosion = Node::Create("finalExplosion", nullptr);
  Looks::AttachRig(*finalExplosion, "explosion_big");
  Looks::SetSortingOrder(*finalExplosion, kOverlayOrder);
  Node* colorSwitch = Hidden("colorSwitch", nullptr, "color_switch");
  Looks::SetSortingOrder(*colorSwitch, kOverlayOrder);

  Node* canvas = Node::Create("Canvas", nullptr);
  canvas->AddComponent<engine::Canvas>();
  Gameplay::SceneObjects o;
  o.startScreen = Screen("startScreen", canvas, true);
  o.levelScreen = Screen("levelScreen", canvas);
  o.skins = Screen("skins", canvas);
  o.settings = Screen("settings", canvas);
  o.modes = Screen("modes", canvas);
  o.dailyBonus = Screen("dailyBonus", canvas);
  o.updateScreen = Screen("updateScreen", canvas);
  o.freeze = FreezeOverlay::Build(canvas);
  o.hud = Screen("hud", canvas);
  o.finalScreen = Screen("finalScreen", canvas);
  o.gamePassedScreen = Screen("gamePassedScreen", canvas);
  o.moneyBar = Screen("moneyBar", canvas);
  o.colorSwitch = colorSwitch;
  o.space = space;
  o.finalExplosion = finalExplosion;
  HudBuilder::Result hud = HudBuilder::Build(o.hud);
  o.pauseButton = hud.pauseButton;
  o.hud->AddComponent<Hud>(hud.parts);
  o.fade = BuildFade(canvas);
  if (auto& build = MainSceneParts::Get().buildScreens) build(*canvas, o);

  Node* controller = Node::Create("Gameplay", nullptr);
  controller->AddComponent<Gameplay>(levels, o);
}

void RegisterResources() {
  RegisterFruitClasses();
  MainManager::RegisterResource();
  MusicManager::RegisterResource();
  if (auto& registerMenus = MainSceneParts::Get().registerResources) registerMenus();
  Resources::Register("GoodInsect", MakeInsectTemplate(true));
  Resources::Register("BadInsect", MakeInsectTemplate(false));
  Resources::Register("TutorInsect", MakeInsectTemplate(true, true));
}

void RegisterMainScene(std::vector<LevelEntry> levels) {
  auto shared = std::make_shared<const std::vector<LevelEntry>>(std::move(levels));
  engine::Engine::Get().Scenes().Register("Scene1", [shared](engine::Scene&) { BuildMainScene(*shared); });
}

}  // namespace

void RegisterGameScenes(std::vector<LevelEntry> levels) {
  RegisterResources();
  RegisterMainScene(std::move(levels));
}

bool RegisterGameScenes() {
  RegisterResources();
  std::optional<std::vector<LevelEntry>> levels = LevelCatalog::Load();
  if (!levels) return false;
  RegisterMainScene(std::move(*levels));  // the resources once: the SDK bridge starts once
  return true;
}

}  // namespace grainfall
