/*
 * Puts a hull over the corn cob that the bird opens by pecking every detonator on it.
 * SpecialFruitSetup, which Corn::Init calls first, raises the hull and spreads the detonators.
 * HullPecked drops the detonator a peck hits and calls UpdateBomb, which works out the progress
 * from those left, sets the bomb, counter and ticking to match, and blows the hull once none is
 * left. `hullPresent` is then false, and the hull methods let pecks through to the cob. The rest
 * reads the durian's settings, builds its nodes and registers its templates.
 */
#include "fruits/Durian.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/Resources.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "fruits/DurianSeed.h"
#include "fruits/SeedRing.h"
#include "play/camera/CameraBehavior.h"
#include "play/level/LevelClasses.h"
#include "play/looks/Looks.h"

namespace grainfall {

using engine::Node;
using engine::Vec3;

namespace {
/// The smallest difference between two angles in degrees, 0 to 180.
float AngleBetween(float a, float b) {
  // Works across the wrap at 360: 350 and 10 differ by 340, which gives 360 - 340 = 20. The sign
  // and whole turns drop out, so -170 and 190 give 0.
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180 ? 360 - d : d;
}
void Show(const engine::Ref<Node>& node, bool visible) {
  if (Node* n = node.Get()) n->SetActive(visible);
}
}  // namespace

Durian::Durian(const LevelSettings& s, const CornSettings& c, const DurianSettings& d, const Parts& p, const HullParts& h)
    : Corn(s, c, p), durian(d), bomb(h.bomb), counter(h.counter), explosion(h.explosion),
      detonatorHolder(h.detonatorHolder), hull(h.hull), backHull(h.backHull) {}

// ---------------------------------------------------------------- the hull

void Durian::SpecialFruitSetup() {
  hullPresent = true;
  if (Node* c = counter.Get()) {
    c->SetActive(true);
    Looks::Restart(*c);
    Looks::Animate(*c, 0, "timer_ide", true);
  }
  if (Node* b = bomb.Get()) Looks::Restart(*b);
  // The hull is laid out before the cob reseeds the shared generator: without a seed of its own
  // its detonators would fall wherever the draws of earlier levels left the generator. It takes
  // its own seed from the clock second, apart from the cob's, so its slots do not echo the cob's
  // first draws.
  engine::Random::InitState(kHullSeedBase - engine::Clock::SecondOfMinute());
  const engine::Template* reference = Resources::Load(durian.detonatorReference);
  Node* holder = detonatorHolder.Get();
  const int wanted = std::min(durian.detonatorsOnStart, DurianSettings::kMaxDetonators);
  // Draws slots until enough are filled, drawing again on a taken one. This ends because `wanted`
  // is capped at the number of slots; a larger number would find no free slot and loop forever.
  while (reference != nullptr && holder != nullptr && static_cast<int>(detonators.size()) < wanted) {
    const int slot = engine::Random::Range(0, DurianSettings::kMaxDetonators);
    const bool taken = std::any_of(detonators.begin(), detonators.end(), [&](const engine::Ref<Node>& d) {
      return d && AngleBetween(d->localRotation(), static_cast<float>(slot) * 15) < 1;
    });
    if (taken) continue;
    Node* detonator = engine::Instantiate(*reference, holder);
    if (detonator == nullptr) break;
    detonator->SetActive(true);
    detonator->Rotate(static_cast<float>(slot) * 15);
    detonators.emplace_back(detonator);
  }
  // Sets the bomb, counter and progress for the starting hull. If no detonator could be placed,
  // progress is 1 and the hull blows right here.
  UpdateBomb();
}

void Durian::SpecialSeedSetup(Seed* seed, int n) {
  auto* slice = dynamic_cast<DurianSeed*>(seed);
  if (slice == nullptr) {
    engine::Log::Error("a durian's seed template must make durian seeds; this one is laid out like a corn's");
    Corn::SpecialSeedSetup(seed, n);
    return;
  }
  const float r = settings.radius;
  // The slice takes its form from the seed count and the radius, so of the drawn layout only the
  // centre angle matters here, not `angleSizes`.
  SeedRing::Stand(seed->GetNode(), angles[static_cast<size_t>(n)], r);
  slice->InitForm(settings.seedsAmount, r, -1);
}

Node* Durian::GetHenHolder(Vec3) {
  // The bird waits where the template put its holder, outside the hull.
  Node* holder = henHolder.Get();
  return holder != nullptr ? holder : &GetNode();
}

// Returns the index of the detonator that will be under `point` in `ahead` seconds, or -1. Each
// covers 7.5 degrees to either side, half a slot, so neighbours 15 degrees apart do not overlap:
// with one at 30 degrees, a point at 36 hits and one at 38 misses. At a ring speed of 40 and
// multiplier 1, half a second ahead adds 20 degrees, and that detonator then answers for points
// around 50.
int Durian::DetonatorAt(Vec3 point, float ahead) const {
  const Node* ring = seedHolder.Get();
  if (ring == nullptr) return -1;
  const Vec3 c = ring->GetPosition();
  const float beta = std::atan2(point.y - c.y, point.x - c.x) * engine::kRad2Deg;
  // The detonators turn with the ring.
  const float turn = settings.speed * speedMultiplicator * ahead;
  for (size_t i = 0; i < detonators.size(); ++i)
    if (const Node* d = detonators[i].Get(); d != nullptr && AngleBetween(d->GetRotation() + turn, beta) < 7.5f)
      return static_cast<int>(i);
  return -1;
}

// True means the peck struck bare hull; false means a detonator was pressed or there is no hull to
// hit.
bool Durian::HullPecked(Vec3 point) {
  if (!hullPresent) return false;
  const int hit = DetonatorAt(point, 0);
  if (hit < 0) return true;
  Looks::Sound(GetNode(), durian.detonatorClick);
  if (Node* d = detonators[static_cast<size_t>(hit)].Get()) Looks::SetFirstSpriteLook(*d, durian.detonatorClicked);
  // Only the list entry goes; the node stays on the hull with its pressed look. A second peck at
  // that place therefore finds no detonator and counts as a strike on the hull.
  detonators.erase(detonators.begin() + hit);
  UpdateBomb();
  return false;
}

// The same test as a peck, but with the detonators turned `seconds` ahead and nothing pressed, so
// a strike can be judged before it lands.
bool Durian::HullStrikeIsSafe(Vec3 point, float seconds) const { return !hullPresent || DetonatorAt(point, seconds) >= 0; }

void Durian::UpdateBomb() {
  if (!hullPresent) return;
  const float onStart = static_cast<float>(std::max(1, durian.detonatorsOnStart));
  // With 4 at the start and 3 left, progress is 1 - 3/4 = 0.25. That already selects `bomb_idle2`,
  // since each limit belongs to the next stage, and the tick's pitch becomes 1 + 0.25 × 0.25 =
  // 1.0625. The max above keeps a start count of 0 from dividing by zero.
  progress = 1 - static_cast<float>(detonators.size()) / onStart;
  if (Node* c = counter.Get()) Looks::FreezeAnimationAt(*c, 0, progress);
  if (progress < 1) {
    bombAnimation = progress < 0.25f ? "bomb_idle1" : progress < 0.5f ? "bomb_idle2" : progress < 0.75f ? "bomb_idle3" : "bomb_idle4";
    if (Node* b = bomb.Get()) Looks::Animate(*b, 0, bombAnimation, true);
  } else {
    BlowHull();
  }
  // The countdown ticks once the first detonator is pressed, faster with every press.
  const bool tick = progress > 0 && hullPresent;
  tickPitch = 1 + progress * 0.25f;
  // Compared with the last state, so the loop starts on the first press and is stopped once. The
  // press that blows the hull has cleared `hullPresent` above, which makes `tick` false although
  // progress is 1.
  if (tick && !ticking) Looks::SoundLoop(GetNode(), durian.timerSound);
  if (!tick && ticking) Looks::StopSoundLoop(GetNode(), durian.timerSound);
  ticking = tick;
  if (ticking) Looks::SetSoundLoopPitch(GetNode(), durian.timerSound, tickPitch);
}

void Durian::BlowHull() {
  // Brings the bird in from its waiting place: the template put the holder at kHullBirdRadius
  // times the radius, and this sets it at one radius.
  if (Node* holder = henHolder.Get()) holder->SetLocalPosition({0, -settings.radius, 0});  // onto the ring
  hullPresent = false;
  Show(hull, false);
  Show(detonatorHolder, false);
  Show(backHull, true);
  Show(counter, false);
  Show(bomb, false);
  bombAnimation.clear();
  if (Node* e = explosion.Get()) Looks::Animate(*e, 0, "explode", false);
  Looks::Sound(GetNode(), durian.explosionBoom);
  if (CameraBehavior* camera = CameraBehavior::Instance()) camera->Shake();
}

// The list holds nodes, so the slot is read back from the angle by rounding: 44.99 / 15 is just
// under 3 and gives 3, while 360 gives 24, which % 24 brings to 0.
std::vector<int> Durian::DetonatorSlots() const {
  std::vector<int> slots;
  for (const auto& d : detonators)
    if (d) slots.push_back(static_cast<int>(std::lround(d->localRotation() / 15)) % 24);
  return slots;
}

void Durian::WriteClassSnapshot(nlohmann::json& level) const {
  level["hullPresent"] = hullPresent;
  level["detonatorsOnStart"] = durian.detonatorsOnStart;
  level["detonators"] = DetonatorSlots();
  level["progress"] = progress;
  level["bombAnimation"] = bombAnimation;
  level["timerSound"] = {{"playing", ticking}, {"pitch", tickPitch}};
}

// ---------------------------------------------------------------- template and data

DurianSettings Durian::ReadDurian(const engine::DataReader& e) {
  DurianSettings d;
  // Every slot of 15 degrees holds at most one detonator, and a hull without any never opens.
  d.detonatorsOnStart = e.Int("detonatorsOnStart", 1, DurianSettings::kMaxDetonators);
  d.detonatorReference = e.StringOr("detonatorReference", d.detonatorReference);
  // Checks the default name too, so the template it names must be registered before a durian entry
  // is read.
  if (Resources::Load(d.detonatorReference) == nullptr)
    e.Fail("`detonatorReference` must name a template of the game (got \"" + d.detonatorReference + "\")");
  d.detonatorClicked = e.StringOr("detonatorClicked", d.detonatorClicked);
  d.detonatorClick = e.StringOr("detonatorClick", d.detonatorClick);
  d.timerSound = e.StringOr("timerSound", d.timerSound);
  d.explosionBoom = e.StringOr("explosionBoom", d.explosionBoom);
  d.hull = e.StringOr("hull", d.hull);
  d.backHull = e.StringOr("backHull", d.backHull);
  return d;
}

engine::Template Durian::MakeTemplate(const LevelSettings& settings, const CornSettings& cornSettings,
                                      const DurianSettings& durian) {
  return engine::Template{"Durian", [settings, cornSettings, durian](Node* parent) {
    const float r = settings.radius;
    Node* root = Node::Create("Durian", parent);
    HullParts h;
    h.backHull = Node::Create("backHull", root);  // under the seeds, shown once the hull is gone
    Looks::AttachSprite(*h.backHull, durian.backHull);
    h.backHull->SetLocalScale({2 * r, 2 * r, 1});
    h.backHull->SetActive(false);
    Parts parts = MakeParts(root, cornSettings);
    h.hull = Node::Create("hull", parts.seedHolder);  // turns with the ring, over the seeds
    Looks::AttachSprite(*h.hull, durian.hull);
    Looks::SetSortingOrder(*h.hull, 5);
    h.hull->SetLocalScale({2 * r, 2 * r, 1});
    // Also under the seed holder, so the detonators turn with the hull and DetonatorAt can look
    // ahead with the ring's speed.
    h.detonatorHolder = Node::Create("detonatorHolder", parts.seedHolder);
    h.detonatorHolder->SetLocalScale({r, r, 1});  // the detonator template is drawn for radius 1
    h.counter = Node::Create("counter", root);
    Looks::AttachRig(*h.counter, "durian_counter");
    Looks::SetSortingOrder(*h.counter, 7);
    h.counter->SetLocalScale({r, r, 1});
    h.bomb = Node::Create("bomb", root);
    Looks::AttachRig(*h.bomb, "durian_bomb");
    Looks::SetSortingOrder(*h.bomb, 8);
    h.bomb->SetLocalScale({r, r, 1});
    h.explosion = Node::Create("explosion", root);
    Looks::AttachRig(*h.explosion, "durian_explosion");
    Looks::SetSortingOrder(*h.explosion, 45);
    h.explosion->SetLocalScale({r, r, 1});
    if (Node* pivot = parts.henHolder->GetParent()) pivot->SetLocalRotation(0);
    parts.henHolder->SetLocalPosition({0, -kHullBirdRadius * r, 0});
    root->AddComponent<Durian>(settings, cornSettings, durian, parts, h);
    return root;
  }};
}

void Durian::RegisterClass() {
  Resources::Register("DurianSeed", DurianSeed::MakeTemplate("durian"));
  Resources::Register("DurianDetonator", engine::Template{"DurianDetonator", [](Node* parent) {
                                           Node* detonator = Node::Create("detonator", parent);
                                           // Slot 0 points along +x, the way the strike's angle counts.
                                           Node* button = Node::Create("button", detonator);
                                           // The button sits off the node's centre, so turning the
                                           // node by 15 degrees per slot carries it round the
                                           // hull.
                                           button->SetLocalPosition({kDetonatorRadius, 0, 0});
                                           button->SetLocalRotation(-90);
                                           Looks::AttachSprite(*button, "durian/detonator");
                                           Looks::SetSortingOrder(*button, 6);
                                           detonator->SetActive(false);  // a hidden reference, shown when placed
                                           return detonator;
                                         }});
  LevelClasses::Register(LevelClass{"Durian", Level::Durian, {0, 0.5f, 0},
                                    [](const engine::DataReader& entry, const LevelSettings& settings) {
                                      return MakeTemplate(settings, ReadSettings(entry, settings), ReadDurian(entry));
                                    }});
}

}  // namespace grainfall
