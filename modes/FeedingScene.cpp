/*
 * Assembles the feeding scene node by node, with no scene asset behind it. Register gives the
 * engine a builder that shares ownership of the stage data; when the scene is built, BuildScene
 * makes the world first, then the canvas and its layers. The nodes and templates the game logic
 * needs are gathered in a Feeding::SceneObjects, which goes to the Feeding controller at the very
 * end, once it is filled. Node names and look names are plain strings, so a rename has to be made
 * wherever the same string is looked up.
 */
#include "modes/FeedingScene.h"

#include <memory>
#include <string>

#include "art/feeding/FeedingLooks.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Tag.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "modes/Border.h"
#include "modes/Chick.h"
#include "modes/ChickHelper.h"
#include "modes/Feeding.h"
#include "modes/FeedingAutoplay.h"
#include "modes/FeedingBullet.h"
#include "modes/FeedingHud.h"
#include "modes/FeedingHudAnimators.h"
#include "modes/FeedingView.h"
#include "modes/FinalScreenInfiniteLayout.h"
#include "play/bot/Autoplay.h"
#include "play/camera/BackgroundSwitcher.h"
#include "play/camera/CameraBehavior.h"
#include "play/looks/Looks.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "play/ui/UiKit.h"
#include "screens/MoneyBar.h"
#include "services/photo/PhotoLab.h"

namespace grainfall {

using engine::Color;
using engine::Node;
using engine::Vec2;

namespace {

/// Sorting orders of the world, back to front.
constexpr int kBackgroundOrder = -100;
constexpr int kFieldOrder = -50;
// The gaps leave room for layers in between: a shot's trail takes 13, behind the shot at 14 but
// still in front of the cannon at 10.
constexpr int kCanonOrder = 10;
constexpr int kShotOrder = 14;
constexpr int kPlatformOrder = 18;
constexpr int kChickOrder = 20;
constexpr int kEffectOrder = 50;

/// A chick is the bird rig (about 3 units tall) scaled to about two thirds of a unit.
constexpr float kChickScale = 0.22f;
constexpr float kPlatformHeight = 0.2f;
// Radius of the wider circle on the chick's helper node, separate from the body's own circle.
constexpr float kProximityRadius = 1.7f;
/// Where a chick waits out of sight, below its platform.
constexpr float kBelowPlatform = 2.3f;
/// Where the turning cannon's loaded shot waits, from its hub.
constexpr float kMuzzle = 1.0f;

/// The border triggers: inner edges at these distances from the centre, one unit thick.
constexpr float kBorderSide = 2.75f, kBorderTop = 4.55f, kBorderBottom = 4.6f;

Node* Sprite(const std::string& name, Node* parent, const std::string& look, int order, Vec2 at = {}) {
  Node* n = Node::Create(name, parent);
  n->SetLocalPosition({at, 0});
  Looks::AttachSprite(*n, look);
  Looks::SetSortingOrder(*n, order);
  return n;
}

/// Effects start from the engine's defaults, copied from one instance.
const engine::ParticleSettings& Defaults() {
  // Each effect below copies this constant and changes its copy, so one effect's settings cannot
  // leak into another.
  static const engine::ParticleSettings defaults;
  return defaults;
}

// The tail behind a flying shot. With no burst, particles come from the rate alone: 45 at a mean
// life of 0.27 keeps about 12 alive at a time.
engine::ParticleSettings Trail(Color color) {
  engine::ParticleSettings s = Defaults();
  s.looping = true;
  s.burstCount = 0;
  s.rate = 45;
  s.lifetimeMin = 0.22f;
  s.lifetimeMax = 0.32f;
  s.speedMin = 0;
  s.speedMax = 0.2f;
  s.startSizeMin = 0.1f;
  s.startSizeMax = 0.16f;
  // Only the last key of the default size curve is replaced. This relies on the defaults holding
  // at least one key, as back() on an empty list is undefined.
  s.sizeOverLife.back() = {1, 0.2f};  // shrinking from the default full size
  s.colorOverLife = {{0, color.WithAlpha(0.8f)}, {1, color.WithAlpha(0)}};
  return s;
}

// One short burst of 14 crumbs; they keep their full colour for 70% of their life and then fade
// out.
engine::ParticleSettings Crumbs(Color color) {
  engine::ParticleSettings s = Defaults();
  s.burstCount = 14;
  s.duration = 0.1f;
  s.lifetimeMin = 0.35f;
  s.lifetimeMax = 0.6f;
  s.speedMin = 1.2f;
  s.speedMax = 2.6f;
  s.drag = 2.5f;
  s.startSizeMin = 0.07f;
  s.startSizeMax = 0.13f;
  s.colorOverLife = {{0, color}, {0.7f, color}, {1, color.WithAlpha(0)}};
  return s;
}

// The settings are taken by value and moved into the system, so callers can pass a freshly built
// temporary without a further copy.
Node* Effect(const std::string& name, Node* parent, engine::ParticleSettings settings, int order = kEffectOrder) {
  Node* n = Node::Create(name, parent);
  auto* system = n->AddComponent<engine::ParticleSystem>(std::move(settings));
  system->sortingOrder = order;
  return n;
}

// Both kinds of shot share this recipe and differ in names, looks and colour. The lambda captures
// isWorm by value because it runs after this function has returned.
engine::Template ShotTemplate(bool isWorm) {
  return engine::Template{isWorm ? "wormPrefab" : "bulletPrefab", [isWorm](Node* parent) {
    Node* shot = Node::Create(isWorm ? "worm" : "bullet", parent);
    engine::SetTag(*shot, "Bullet");
    std::vector<Node*> looks;
    // The looks are added in tier order, so a look's index in the list is its combo tier;
    // FeedingBullet is given them in that order.
    for (int tier = 0; tier < art::FeedingLooks::kComboTiers; ++tier) {
      const std::string look = std::string(isWorm ? "feeding/shot_worm" : "feeding/shot_seed") + std::to_string(tier);
      looks.push_back(Sprite("combo" + std::to_string(tier), shot, look, kShotOrder));
    }
    const Color color = isWorm ? Color::Hex(0xff8fa8) : Color::Hex(0xffc02a);
    Effect("trail", shot, Trail(color), kShotOrder - 1);
    Effect("pshik", shot, Crumbs(color));
    // A trigger reports overlaps without pushing anything, and zero gravity keeps the shot on a
    // straight course.
    shot->AddComponent<engine::CircleCollider2D>(Feeding::kShotRadius)->SetTrigger(true);
    auto* body = shot->AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(0);
    shot->AddComponent<FeedingBullet>(looks, isWorm);
    return shot;
  }};
}

// Builds a chick around an origin at the top of its platform: the body goes up from there, the
// platform lies just below and the hiding place is further down. The parts are collected in
// Chick::Parts, which has to be filled before the Chick component is added.
engine::Template ChickTemplate() {
  return engine::Template{"chickPrefab", [](Node* parent) {
    Node* chick = Node::Create("chick", parent);
    Chick::Parts p;
    p.body = Node::Create("body", chick);
    // Only the rig's node is scaled. The colliders sit on other nodes and keep their own units,
    // while the head dummy below is a child of the body, so its offset is in the rig's units and
    // shrinks with it.
    p.body->SetLocalScale(kChickScale);
    Looks::AttachRig(*p.body, "bird");
    Looks::SetSortingOrder(*p.body, kChickOrder);
    p.dummy = Node::Create("dummy", p.body);
    p.dummy->SetLocalPosition({0, Chick::kHeadRestY, 0});
    p.leftDummy = Node::Create("leftDummy", chick);
    p.rightDummy = Node::Create("rightDummy", chick);
    p.bottomDummy = Node::Create("bottomDummy", chick);
    p.bottomDummy->SetLocalPosition({0, -kBelowPlatform, 0});
    // Lowered by half its height, the platform's box spans y from -0.2 to 0, which puts its upper
    // edge at the chick's origin.
    p.platform = Sprite("platform", chick, "feeding/platform", kPlatformOrder, {0, -kPlatformHeight / 2});
    if (auto* sprite = p.platform->GetComponent<engine::SpriteRenderer>()) sprite->color = Chick::kHungryTint;
    // This box stays solid, unlike the body and helper circles, which are made triggers.
    p.platform->AddComponent<engine::BoxCollider2D>(Vec2{1, kPlatformHeight});
    p.eatSounds = {"chirp", "peck"};
    auto* body = chick->AddComponent<engine::CircleCollider2D>(Chick::kBodyRadius);
    body->SetTrigger(true);
    body->SetOffset({0, Chick::kBodyCenterY});
    Chick* component = chick->AddComponent<Chick>(p);
    // The wide circle has a node of its own, so its overlaps arrive at ChickHelper apart from
    // those of the body. The helper needs the Chick pointer, hence its place after the component.
    Node* helper = Node::Create("helper", chick);
    helper->AddComponent<engine::CircleCollider2D>(kProximityRadius)->SetTrigger(true);
    helper->AddComponent<ChickHelper>(component);
    return chick;
  }};
}

Node* BuildCamera() {
  Node* cameraNode = Node::Create("Main Camera", nullptr);
  auto* camera = cameraNode->AddComponent<engine::Camera>();
  // FeedingView reads this size in Start and takes it as the closest view, so it has to be set by
  // then.
  camera->orthographicSize = CameraBehavior::kBaseSize;
  camera->backgroundColor = Color::Hex(0x8fd8ff);
  cameraNode->AddComponent<CameraBehavior>();
  return cameraNode;
}

// The midpoint between the top edge at 4.55 and the bottom edge at -4.6, which is -0.025. The
// field's sprite and the view's frame both use it, so they stay aligned.
constexpr float kFieldCentreY = (kBorderBottom - kBorderTop) / -2;

/// The meadows hang from a backdrop that follows the view (FeedingView); returns the backdrop.
Node* BuildBackgrounds() {
  Node* backdrop = Node::Create("backdrop", nullptr);
  Node* holder = Node::Create("Backgrounds", backdrop);
  std::vector<Node*> feeding;
  // Every background is created hidden, and the whole list goes to BackgroundSwitcher.
  for (int i = 0; i < art::FeedingLooks::kBackgrounds; ++i) {
    Node* n = Sprite("feeding" + std::to_string(i), holder, "feeding/background" + std::to_string(i), kBackgroundOrder);
    n->SetActive(false);
    feeding.push_back(n);
  }
  holder->AddComponent<BackgroundSwitcher>(std::vector<Node*>{}, feeding, nullptr);
  // The field has no parent on purpose: FeedingView moves and scales the backdrop, and a field
  // hanging from it would drift away from the borders.
  Sprite("field", nullptr, "feeding/field", kFieldOrder, {0, kFieldCentreY});
  return backdrop;
}

/// The view keeps the field's frame under the score, the combo badge and the coin bar.
void FitView(Node& camera, Node& backdrop, Node& hud, Node& moneyBar) {
  const Vec2 half = art::FeedingLooks::kFieldSize / 2;
  const Vec2 centre{0, kFieldCentreY};
  // These paths repeat the names given to the score and the badge in BuildHud, and the pieces must
  // already exist when this runs.
  std::vector<Node*> overhead = {hud.FindChild("uiMargins/scoreText"), hud.FindChild("uiMargins/comboBadge"),
                                 moneyBar.FindChild("uiMargins/bar")};
  camera.AddComponent<FeedingView>(FeedingView::Field{centre - half, centre + half}, std::move(overhead), &backdrop);
}

// Makes one start and end pair per segment, in the order of the data, so an index into
// stages.segments fits this list too.
std::vector<Feeding::Segment> BuildSegments(const FeedingStages& stages) {
  std::vector<Feeding::Segment> segments;
  for (size_t i = 0; i < stages.segments.size(); ++i) {
    Node* segment = Node::Create("segment" + std::to_string(i), nullptr);
    Node* start = Node::Create("start", segment);
    start->SetPosition({stages.segments[i].start, 0});
    Node* end = Node::Create("end", segment);
    end->SetPosition({stages.segments[i].end, 0});
    segments.push_back({start, end});
  }
  return segments;
}

void BuildBorders() {
  struct Side {
    const char* name;
    Vec2 center, size;
  };
  const float far = 6;  // long enough to close the corners
  // Each centre lies half a thickness outside its edge: the top trigger is centred at 5.05 and 1
  // thick, so its inner face is at 4.55. Being 12 long, the strips overlap at the corners and
  // leave no gap for a shot.
  const Side sides[] = {{"borderTop", {0, kBorderTop + 0.5f}, {2 * far, 1}},
                        {"borderBottom", {0, -kBorderBottom - 0.5f}, {2 * far, 1}},
                        {"borderLeft", {-kBorderSide - 0.5f, 0}, {1, 2 * far}},
                        {"borderRight", {kBorderSide + 0.5f, 0}, {1, 2 * far}}};
  for (const Side& side : sides) {
    Node* n = Node::Create(side.name, nullptr);
    n->SetPosition({side.center, 0});
    n->AddComponent<engine::BoxCollider2D>(side.size)->SetTrigger(true);
    n->AddComponent<Border>();
  }
}

// Angles from 230 to 310 spread 40 degrees to either side of 270, straight down. Drag works
// against gravity, so the pieces flutter rather than plunge.
engine::ParticleSettings ConfettiRain(Color color, uint32_t seed) {
  engine::ParticleSettings s = Defaults();
  s.look = "feeding/confetti";
  s.burstCount = 26;
  s.duration = 0.1f;
  s.lifetimeMin = 1.6f;
  s.lifetimeMax = 2.4f;
  s.speedMin = 1.5f;
  s.speedMax = 4.5f;
  s.angleMin = 230;
  s.angleMax = 310;
  s.spawnRadius = 2.6f;
  s.gravity = {0, -2.5f};
  s.drag = 0.6f;
  s.startSizeMin = 0.12f;
  s.startSizeMax = 0.2f;
  s.startRotationMin = 0;
  s.startRotationMax = 360;
  s.angularVelocityMin = -400;
  s.angularVelocityMax = 400;
  s.colorOverLife = {{0, color}, {0.85f, color}, {1, color.WithAlpha(0)}};
  s.seed = seed;
  return s;
}

// A burst in all colours of one shell: it flashes white, reaches its own colour at 20% of its life
// and then fades, with additive blending to make overlaps glow.
engine::ParticleSettings FireworkBurst(Color color, uint32_t seed) {
  engine::ParticleSettings s = Defaults();
  s.burstCount = 40;
  s.duration = 0.1f;
  s.lifetimeMin = 0.7f;
  s.lifetimeMax = 1.1f;
  s.speedMin = 2.2f;
  s.speedMax = 3.2f;
  s.gravity = {0, -1.5f};
  s.drag = 1.4f;
  s.startSizeMin = 0.1f;
  s.startSizeMax = 0.16f;
  s.sizeOverLife.back() = {1, 0.3f};  // shrinking from the default full size
  s.colorOverLife = {{0, Color::White()}, {0.2f, color}, {1, color.WithAlpha(0)}};
  s.blend = engine::BlendMode::Additive;
  s.seed = seed;
  return s;
}

/// Confetti raining from the top and three fireworks over the field, all played together.
Node* BuildKonfeti() {
  Node* konfeti = Node::Create("konfeti", nullptr);
  const Color colors[] = {Color::Hex(0xff5f8f), Color::Hex(0xffd23f), Color::Hex(0x3fd0ff), Color::Hex(0x7be35a)};
  // Seeds run on from one effect to the next: 9001 to 9004 for the confetti and 9005 to 9007 for
  // the fireworks, so two bursts do not share a pattern.
  uint32_t seed = 9001;
  for (const Color& c : colors) {
    Node* rain = Effect("confetti", konfeti, ConfettiRain(c, seed++), kEffectOrder + 10);
    // Above the field's top edge at 4.55, so the confetti falls into the field from outside.
    rain->SetPosition({0, 5.4f, 0});
  }
  const std::pair<Vec2, Color> bursts[] = {{{-1.2f, 2.0f}, Color::Hex(0xffd23f)},
                                           {{1.3f, 1.0f}, Color::Hex(0xff5f8f)},
                                           {{-0.3f, -1.6f}, Color::Hex(0x3fd0ff)}};
  for (const auto& [at, color] : bursts) {
    Node* firework = Effect("firework", konfeti, FireworkBurst(color, seed++), kEffectOrder + 10);
    firework->SetPosition({at, 0});
  }
  return konfeti;
}

Node* BuildHud(Node& canvas) {
  Node* hud = UiKit::Stretch("hud", &canvas);
  // The image is invisible but has to be there: it makes the whole rect a touch target, and
  // FeedingHud on this same node receives the press.
  UiKit::Image(*hud, "", Color::Clear())->SetRaycastTarget(true);  // a touch anywhere fires
  // The score and the combo keep the interface margins and share the top row with the coin bar,
  // above the field: the score centred in the room the coin bar leaves (a long score shrinks to
  // fit), the combo badge at the left, its caption inside the badge's rect.
  Node* frame = UiKit::Frame(*hud);
  constexpr float kCanvasWidth = 1080, kGap = 20;
  // The bar's offset counts from the canvas's right edge to the bar's centre, so half its width is
  // taken off to reach its left side.
  constexpr float coinLeft = kCanvasWidth + UiKit::kCoinBarOffset.x - UiKit::kCoinBarSize.x / 2;
  // The width is doubled from the centre to keep the score centred. A coin bar starting at x = 800
  // would give 2 * (800 - 540 - 20) = 480.
  Node* score = UiKit::Rect("scoreText", frame, {{0.5f, 1}, {0, -150}, {2 * (coinLeft - kCanvasWidth / 2 - kGap), 200}});
  UiKit::LineLabel(*score, "0", 150, Color::White(), 10)->SetBestFit(true, 60);
  Looks::AttachAnimator(*score, FeedingHudAnimators::Score());
  Node* badge = UiKit::Rect("comboBadge", frame, {{0, 1}, {140, -170}, {220, 240}});
  // The pop scales this inner node and not the badge around it. FeedingView measures the badge, so
  // the camera does not react to the animation.
  Node* combo = UiKit::Rect("combo", badge, {{0.5f, 0.5f}, {0, 20}, {200, 200}});
  UiKit::Image(*combo, "feeding/combo_badge");
  Node* value = UiKit::Rect("value", combo, {{0.5f, 0.5f}, {0, 4}, {170, 130}});
  UiKit::LineLabel(*value, "0", 96, Color::White(), 8);
  Node* caption = UiKit::Rect("caption", combo, {{0.5f, 0}, {0, -10}, {220, 60}});
  UiKit::LineLabel(*caption, Phrase::Of("feeding.combo"), 44, Color::White(), 6);
  // This matches FeedingHud's starting level of 0: a first Combo(0) returns early there and would
  // not play the state that shrinks the badge away.
  combo->SetLocalScale(engine::Vec3{0, 0, 1});  // no combo yet: the badge pops in with the first
  Looks::AttachAnimator(*combo, FeedingHudAnimators::Combo());
  hud->AddComponent<FeedingHud>(score, combo);
  hud->SetActive(false);
  return hud;
}

// Order matters here: the view is fitted after the display and the coin bar exist, and the
// controller comes last because it takes over the collected objects.
void BuildScene(const FeedingStages& stages) {
  Node* camera = BuildCamera();
  Node* backdrop = BuildBackgrounds();
  Feeding::SceneObjects o;
  o.segments = BuildSegments(stages);
  BuildBorders();
  Node* canon = Node::Create("canonHolder", nullptr);
  // The sprite is shifted along the holder's x axis, and the start point lies further out on the
  // same axis, so turning the holder swings both round its hub.
  Sprite("cannon", canon, "feeding/cannon", kCanonOrder, {0.3f, 0});
  o.canonHolder = canon;
  o.startPoint = Node::Create("startPoint", canon);
  o.startPoint->SetLocalPosition({kMuzzle, 0, 0});
  o.chickPrefab = ChickTemplate();
  o.bulletPrefab = ShotTemplate(false);
  o.wormPrefab = ShotTemplate(true);
  o.konfeti = BuildKonfeti();

  UiKit::RegisterLooks();
  Node* canvas = Node::Create("Canvas", nullptr);
  canvas->AddComponent<engine::Canvas>();
  o.hud = BuildHud(*canvas);
  o.redBorder = UiKit::Stretch("redBorder", canvas);
  // A warning frame over the whole canvas must let touches through to the firing area.
  UiKit::Image(*o.redBorder, "feeding/red_border")->SetRaycastTarget(false);
  o.redBorder->SetActive(false);
  Node* moneyBar = UiKit::Stretch("moneyBar", canvas);
  MoneyBar::Build(*moneyBar);
  FitView(*camera, *backdrop, *o.hud, *moneyBar);
  o.finalScreen = UiKit::Stretch("finalScreen", canvas);
  FinalScreenInfiniteLayout::Build(*o.finalScreen);
  o.finalScreen->SetActive(false);
  o.fade = UiKit::Stretch("fade", canvas);
  UiKit::Image(*o.fade, "fx/fade")->SetRaycastTarget(true);  // no taps reach a covered screen
  o.fade->SetActive(false);
  PhotoLab::Build(*canvas);

  Node* controller = Node::Create("Feeding", nullptr);
  controller->AddComponent<Feeding>(stages, std::move(o));
}

}  // namespace

void FeedingScene::Register(FeedingStages stages) {
  // The builder can run more than once and after this call has returned, so it holds the data
  // through a shared pointer instead of a reference.
  auto shared = std::make_shared<const FeedingStages>(std::move(stages));
  engine::Engine::Get().Scenes().Register(kName, [shared](engine::Scene&) { BuildScene(*shared); });
  Autoplay::RegisterSceneBot(kName, [] { return std::make_unique<FeedingAutoplay>(); });
}

bool FeedingScene::Register() {
  std::optional<FeedingStages> stages = FeedingStages::Load();
  // Leaving here registers neither the scene nor its bot.
  if (!stages) return false;
  Register(std::move(*stages));
  return true;
}

}  // namespace grainfall
