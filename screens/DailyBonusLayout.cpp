// The daily-bonus screen's layout, rigs and effects: DailyBonus::Build, kept apart from the
// scenario so each reads on its own.
#include <array>

#include "art/BirdRig.h"
#include "art/RigLibrary.h"
#include "art/bonus/BonusLooks.h"
#include "art/bonus/BonusRigs.h"
#include "art/screens/ScreenLooks.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "screens/DailyBonus.h"
#include "screens/DailyBonusParticles.h"
#include "play/ui/RigView.h"
#include "play/ui/UiKit.h"

namespace grainfall {

using engine::Color;
using engine::Node;
using engine::Vec2;
using L = art::BonusLooks;

namespace {

constexpr Color kInk = ScreenLooks::kInk;
constexpr Color kOrange = Color::Hex(0xff8a1e);
/// Where the bird and the bundle stand, on the mound in the lower half.
constexpr Vec2 kBirdFeet{-210, -470};
// Level with the bird and 440 units to its right. The tap hint and the splash are placed relative
// to this point and move along with it.
constexpr Vec2 kBundleBase{230, -470};

std::function<void()> Call(Node& screen, void (DailyBonus::*handler)()) {
  // The handler holds a Ref, not a raw pointer, and looks the component up at click time: the
  // buttons are made before Build adds the DailyBonus, so there is nothing to bind to yet.
  engine::Ref<Node> ref(&screen);
  return [ref, handler] {
    if (Node* n = ref.Get())
      if (auto* bonus = n->GetComponent<DailyBonus>()) (bonus->*handler)();
  };
}

/// A rig drawn in the canvas, its origin at `at`, scaled from rig units to canvas units.
Node* Figure(const std::string& name, Node& parent, Vec2 at, std::shared_ptr<const engine::SkeletonData> rig,
             float scale) {
  Node* node = UiKit::Anchored(name, &parent, {0.5f, 0.5f}, at, {10, 10});
  node->SetLocalScale({scale, scale, 1});
  // Without a rig the node is still made and returned, so the scenario can show and hide it as
  // usual.
  if (rig) node->AddComponent<engine::SkeletonGraphic>(std::move(rig));
  RigView::Of(*node);
  return node;
}

Node* Group(const std::string& name, Node& parent, Vec2 at, Vec2 size) {
  return UiKit::Anchored(name, &parent, {0.5f, 0.5f}, at, size);
}

// `text` hands back the digits' node, the one part of the group that the scenario rewrites; the
// clock and caption stay as built.
Node* TimeLeft(Node& screen, Node*& text) {
  Node* group = Group("timeLeft", screen, {0, 360}, {760, 300});
  UiKit::Image(*group, L::kTimerPanel);
  UiKit::Image(*UiKit::Anchored("clock", group, {0, 0.5f}, {105, -40}, {140, 140}), L::kClock);
  UiKit::Label(*UiKit::Anchored("caption", group, {0.5f, 0.5f}, {0, 78}, {620, 70}), Phrase::Of("bonus.nextIn"), 50, kInk);
  text = UiKit::Anchored("timeLeftText", group, {0.5f, 0.5f}, {50, -55}, {520, 120});
  // A placeholder in the shape FormatTimeLeft produces, replaced on the first frame of a
  // countdown.
  UiKit::Label(*text, "00:00:00", 110, kOrange, 6);
  return group;
}

Node* Connection(Node& screen) {
  Node* group = Group("connection", screen, {0, 300}, {800, 420});
  UiKit::Image(*UiKit::Anchored("cloud", group, {0.5f, 0.5f}, {0, 60}, {360, 260}), L::kNoSignal);
  UiKit::Label(*UiKit::Anchored("text", group, {0.5f, 0.5f}, {0, -130}, {800, 140}),
                 Phrase::Of("bonus.connecting"), 50, kInk);
  return group;
}

// One emitter's worth of confetti, all of one look. Angles are in degrees with 90 straight up, so
// the left side's 50 to 100 and the right side's 80 to 130 mirror each other and both lean inward.
engine::ParticleSettings Confetti(const char* look, float fromAngle, float toAngle) {
  engine::ParticleSettings s;
  s.duration = 0.2f;
  s.burstCount = 22;
  // Kept above the burst count, so that a whole burst fits.
  s.maxParticles = 60;
  s.lifetimeMin = 1.8f;
  s.lifetimeMax = 2.8f;
  s.speedMin = 700;
  s.speedMax = 2000;
  s.angleMin = fromAngle;
  s.angleMax = toAngle;
  s.spawnRadius = 30;
  // Sets the height together with the speeds: leaving drag aside, a piece shot straight up at 2000
  // climbs 2000 * 2000 / (2 * 1100), about 1800 units, and one at 700 about 220.
  s.gravity = {0, -1100};
  s.drag = 0.6f;
  s.startSizeMin = 30;
  s.startSizeMax = 42;
  s.startRotationMin = 0;
  s.startRotationMax = 360;
  // The range is even around zero, so pieces spin both ways.
  s.angularVelocityMin = -540;
  s.angularVelocityMax = 540;
  // Opaque for the first 80% of life, then fading out: a piece that lives 2.5 s starts to fade at
  // 2 s.
  s.colorOverLife = {{0, Color::White()}, {0.8f, Color::White()}, {1, Color::White().WithAlpha(0)}};
  s.look = look;
  return s;
}

// The burst of crumbs thrown up by a bite. It lives 0.6 s at most and falls faster than the
// confetti, so quick taps read as separate splashes.
engine::ParticleSettings Splash(Color color, int count) {
  engine::ParticleSettings s;
  s.duration = 0.1f;
  s.burstCount = count;
  s.maxParticles = 40;
  s.lifetimeMin = 0.35f;
  s.lifetimeMax = 0.6f;
  s.speedMin = 300;
  s.speedMax = 750;
  s.angleMin = 20;
  s.angleMax = 160;
  s.spawnRadius = 40;
  s.gravity = {0, -1800};
  s.startSizeMin = 22;
  s.startSizeMax = 40;
  // Crumbs shrink as they fly: one that starts at 40 units ends at 16.
  s.sizeOverLife = {{0, 1}, {1, 0.4f}};
  s.colorOverLife = {{0, color}, {0.7f, color}, {1, color.WithAlpha(0)}};
  s.look = L::kCrumb;
  return s;
}

}  // namespace

DailyBonus& DailyBonus::Build(Node& screen) {
  // Comes before the images below, which name these looks.
  L::EnsureRegistered();
  // A canvas already on the node is kept, with its settings.
  if (screen.GetComponent<engine::Canvas>() == nullptr) screen.AddComponent<engine::Canvas>();
  // As a raycast target the backdrop catches presses that miss the buttons, so they don't reach UI
  // behind this screen.
  UiKit::Image(*UiKit::Stretch("background", &screen), ScreenLooks::kBackground)->SetRaycastTarget(true);
  UiKit::Image(*UiKit::Anchored("sunburst", &screen, {0.5f, 0.5f}, {0, -330}, {1500, 1500}), L::kSunburst);
  // The flowers grow along the bottom edge, under the back button's band.
  UiKit::Image(*UiKit::Anchored("flowers", &screen, {0.5f, 0}, {0, 100}, {1080, 200}), L::kFlowers);
  // The scene keeps the interface margins with the title and the back button: centred in the
  // frame, its mound stays clear of the back button.
  Node* frame = UiKit::Frame(screen);
  Node* title = UiKit::Anchored("title", frame, {0.5f, 1}, {0, -UiKit::kTopBand - 100}, {760, 200});
  UiKit::Image(*title, ScreenLooks::kTitle);
  UiKit::Label(*UiKit::Anchored("text", title, {0.5f, 0.5f}, {0, 10}, {700, 150}), Phrase::Of("bonus.title"), 92, Color::White(), 7);

  // Collects the nodes the scenario drives. The constructor copies them into Refs once, so each
  // has to be set before the component is added at the end.
  Parts p;
  p.connection = Connection(*frame);
  p.timeLeft = TimeLeft(*frame, p.timeLeftText);
  p.playEveryDay = UiKit::Anchored("playEveryDay", frame, {0.5f, 0.5f}, {0, 110}, {900, 140});
  UiKit::Label(*p.playEveryDay, Phrase::Of("bonus.playEveryDay"), 54, kInk);

  UiKit::Image(*UiKit::Anchored("mound", frame, {0.5f, 0.5f}, {0, -520}, {900, 260}), L::kMound);
  // One unit of the bird rig covers 150 canvas units, while the bundle and the hint are used at
  // their own size.
  p.bird = Figure("bird", *frame, kBirdFeet, art::BirdRig(), 150);
  p.wormBound = Figure("wormBound", *frame, kBundleBase, art::BonusRigs::WormBundle(), 1);
  p.tapToEat = Figure("tapToEat", *frame, kBundleBase + Vec2{150, 60}, art::RigLibrary::Find("tap_hint"), 1);

  // Straight above the bundle, at the same x of 230.
  p.prize = UiKit::Anchored("prize", frame, {0.5f, 0.5f}, {230, 0}, {300, 150});
  UiKit::Image(*p.prize, L::kPrizeBadge);
  UiKit::Image(*UiKit::Anchored("worm", p.prize, {0, 0.5f}, {72, 4}, {120, 120}), ScreenLooks::kCoinWorm);
  p.prizeText = UiKit::Anchored("prizeText", p.prize, {0.5f, 0.5f}, {40, 6}, {170, 110});
  UiKit::Label(*p.prizeText, "0", 90, Color::White(), 6);

  // Takes nearly the same spot as the countdown panel. The two don't meet: EatWorms hides the
  // panel before the button appears, and PayOut hides the button before the panel returns.
  p.getButton = UiKit::Anchored("getButton", frame, {0.5f, 0.5f}, {0, 330}, {720, 230});
  UiKit::Button(*p.getButton, ScreenLooks::kButtonGreen, "DailyBonus.GetClicked", Call(screen, &DailyBonus::GetClicked));
  UiKit::Image(*UiKit::Anchored("worm", p.getButton, {0, 0.5f}, {110, 14}, {130, 130}), ScreenLooks::kCoinWorm);
  // The amount comes from kPayout, the constant PayOut pays, so the caption and the coins can't
  // drift apart.
  UiKit::Label(*UiKit::Anchored("caption", p.getButton, {0.5f, 0.5f}, {70, 14}, {440, 120}), Phrase::Of("bonus.collect", {{"amount", std::to_string(DailyBonus::kPayout)}}), 70,
                 Color::White(), 5);

  // Not among the Parts, so no phase hides it and the player can leave at any point.
  Node* back = UiKit::Anchored("back", frame, {0, 0}, {130, 115}, {170, 170});
  UiKit::Button(*back, ScreenLooks::kButtonRound, "DailyBonus.CloseDailyBonus",
                  Call(screen, &DailyBonus::CloseDailyBonus));
  UiKit::Image(*UiKit::Anchored("icon", back, {0.5f, 0.55f}, {0, 0}, {94, 94}), ScreenLooks::kIconBack);

  // The splash starts 200 units above the bundle's base, at {230, -270}, and PlayAll fires both of
  // its systems for each bite.
  p.pshik = Group("pshik", *frame, kBundleBase + Vec2{0, 200}, {10, 10});
  DailyBonusParticles::Make(*p.pshik, "drops", {0, 0}, Splash(Color::Hex(0xff8fb0), 10));
  DailyBonusParticles::Make(*p.pshik, "soil", {0, -40}, Splash(Color::Hex(0x8a5a36), 8));
  p.konfeti = Group("konfeti", *frame, {0, -560}, {10, 10});
  // Each of the four looks gets an emitter on either side: 8 emitters of 22 pieces make 176 per
  // payout. The bound has to stay within the size of kConfetti.
  for (size_t i = 0; i < 4; ++i) {
    DailyBonusParticles::Make(*p.konfeti, "left" + std::to_string(i), {-420, 0}, Confetti(L::kConfetti[i], 50, 100));
    DailyBonusParticles::Make(*p.konfeti, "right" + std::to_string(i), {420, 0}, Confetti(L::kConfetti[i], 80, 130));
  }
  // The same seven parts that OnShown hides; a new part that belongs to a phase goes in both
  // lists. The two effect holders are left out, as OnShown and OnDisable switch them.
  for (Node* hidden : {p.connection, p.timeLeft, p.playEveryDay, p.wormBound, p.tapToEat, p.prize, p.getButton})
    hidden->SetActive(false);
  // Added last, when every node it refers to exists.
  return *screen.AddComponent<DailyBonus>(p);
}

}  // namespace grainfall
