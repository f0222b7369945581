#include "fruits/Pea.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "art/PeaLooks.h"
#include "core/Resources.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "fruits/FruitData.h"
#include "fruits/FruitRoutines.h"
#include "fruits/SeedRing.h"
#include "fruits/SpecialPlaces.h"
#include "play/bird/Hen.h"
#include "play/flow/Gameplay.h"
#include "play/level/LevelClasses.h"
#include "play/looks/Looks.h"
#include "play/seeds/SeedTemplate.h"

namespace grainfall {

using engine::Node;
using engine::Vec2;
using engine::Vec3;
using SeedType = Seed::SeedType;
using SeedState = Seed::SeedState;

namespace {

/// The pea's radius at scale 1, the one every pea template answers.
constexpr float kPeaRadius = 0.25f;

/// A gap's eased fraction: still for its first and last quarter, double pace in between.
float Eased(float t) { return t < 0.25f ? 0.0f : t > 0.75f ? 1.0f : 2 * t - 0.5f; }

}  // namespace

Pea::Pea(const LevelSettings& s, const PeaSettings& p, const Parts& parts)
    : Level(s), pea(p), henHolder(parts.henHolder), center(parts.center) {
  for (const auto& points : pea.pods) pods.emplace_back(points);
}

// ---------------------------------------------------------------- layout

void Pea::Init() {
  mobileSeedsOnPods.clear();
  if (Hen* hen = Hen::Instance()) hen->correction = {};
  const int n = settings.seedsAmount;
  const int podCount = static_cast<int>(pods.size());
  // The level data refuses these; a template built in code gets a clear word instead of a crash.
  if (podCount < 1 || n < podCount) {
    engine::Log::Error("pea level: needs at least one pod and as many peas as pods (" + std::to_string(n) +
                       " peas, " + std::to_string(podCount) + " pods)");
    return;
  }
  const int perPod = n / podCount;
  engine::Random::InitState(static_cast<int32_t>(std::lround(engine::Clock::SecondOfMinute() * 1000.0)));
  const SeedRing::Places chosen = ChooseIndices(n, podCount * perPod);
  for (engine::SplinePath& pod : pods) pod.Prepare();
  for (int p = 0; p < podCount; ++p) LayOutPod(static_cast<size_t>(p), p * perPod, perPod, chosen);
  // Indices from podCount * perPod on have no pea: the specials are kept off them.
  TypePeas(chosen);
  BuildWay();
  if (settings.insectPresent) StartRoutine(InsectAppearCoroutine());
  // Worms come on pea levels whatever the tutorial card.
  wormCoroutine = StartRoutine(WormCoroutine());
  goodSeedsOnStart = goodSeedCounter;
  wormCounter = 3;
}

SeedRing::Places Pea::ChooseIndices(int n, int peas) {
  SeedRing::Places s;
  auto addNeighbours = [&](int c) { SeedRing::MarkNeighbours(s.bad, c, n); };
  if (settings.gameplayChangingSeedType != LevelSettings::GCST_None) {
    // Indices past the last pea hold none: the power-up seed is drawn again until it lies on one.
    do {
      s.powerUp = engine::Random::Range(0, n);
    } while (s.powerUp >= peas);
    addNeighbours(s.powerUp);
  }
  SpecialPlaces::DrawOnRing(n, s.powerUp, s.bombs, settings.bombsAmount, {&s.bombs}, addNeighbours);
  // The pods show what the template promises: a bomb drawn past the last pea, or next to the
  // power-up seed across the end of the row, has the bombs spread over the peas afresh.
  SpecialPlaces::Keep({0, n, peas, s.powerUp >= 0 ? s.powerUp : n - 1}, {{&s.bombs, settings.bombsAmount, true}}, s.bad, s.powerUp,
                      addNeighbours);
  // A bad place past the last pea (a bomb's neighbour across the end of the row, or a draw) holds
  // no pea: only the bad peas count towards the template's number, and draws there are spent.
  auto badPeas = [&] { return std::count_if(s.bad.begin(), s.bad.end(), [&](int c) { return c < peas; }); };
  for (int draws = 0; draws < 100 && badPeas() < settings.badSeedsAmount; ++draws) {
    const int c = engine::Random::Range(0, n);
    if (c >= peas || SeedRing::Contains(s.bad, c) || s.IsSpecial(c)) continue;
    s.bad.push_back(c);
  }
  return s;
}

void Pea::LayOutPod(size_t pod, int firstIndex, int count, const SeedRing::Places& s) {
  mobileSeedsOnPods.emplace_back();
  const float length = pods[pod].Length();
  std::vector<float> sizes;
  float sum = 0;
  for (int j = 0; j < count; ++j) {
    const int index = firstIndex + j;
    const float raw = s.IsSpecial(index) ? 100.0f : engine::Random::Range(80.0f, 120.0f);
    sizes.push_back(raw);
    sum += raw;
  }
  // The peas fill the pod exactly, end to end.
  for (float& size : sizes) size *= length / sum;
  const engine::Template* prefab = Resources::Load(pea.seedPrefab);
  Node* holder = center.Get();
  if (prefab == nullptr || holder == nullptr) return;
  float c = 0;
  for (int j = 0; j < count; ++j) {
    const float size = sizes[static_cast<size_t>(j)];
    c = j == 0 ? size / 2 : c + sizes[static_cast<size_t>(j - 1)] / 2 + size / 2;
    Node* node = engine::Instantiate(*prefab, holder);
    PeaSeed* seed = node != nullptr ? node->GetComponentInChildren<PeaSeed>(true) : nullptr;
    if (seed == nullptr) continue;
    seed->podNumber = static_cast<int>(pod);
    seed->positionInPea = length > 0 ? c / length : 0.5f;
    seed->movementDirection = 0;
    Node& n = seed->GetNode();
    n.SetPosition(PodPosition(pod, seed->positionInPea));
    n.SetRotation(PodDirection(pod, seed->positionInPea) + 180);
    const float scale = size / (2 * kPeaRadius);  // the pea's diameter is its size
    n.SetLocalScale({scale, scale, 1});
    mobileSeedsOnPods.back().push_back(seed);
    seeds.push_back(seed);
  }
}

void Pea::TypePeas(const SeedRing::Places& s) {
  for (size_t i = 0; i < seeds.size(); ++i) {
    Seed* seed = seeds[i];
    const SeedType type = s.TypeAt(static_cast<int>(i), PowerUpSeedType(), SeedType::Good);
    if (type == SeedType::Bad) badSeeds.push_back(seed);
    if (type == SeedType::Good) ++goodSeedCounter;
    seed->InitType(type);
  }
}

void Pea::BuildWay() {
  podStarts.assign(1, 0.0f);
  podEnds.clear();
  henWayLength = pods[0].Length();
  podEnds.push_back(henWayLength);
  for (size_t i = 1; i < pods.size(); ++i) {
    henWayLength += (pods[i].Start() - pods[i - 1].End()).Length();
    podStarts.push_back(henWayLength);
    henWayLength += pods[i].Length();
    podEnds.push_back(henWayLength);
  }
  henWayLength += (pods.front().Start() - pods.back().End()).Length();  // back to the first pod
}

// ---------------------------------------------------------------- the pods in the world

Vec3 Pea::PodPosition(size_t pod, float f) const {
  const Vec2 local = pods[pod].PositionAt(f);
  const Node* holder = center.Get();
  return Vec3(holder != nullptr ? holder->TransformPoint(local) : local);
}

float Pea::PodDirection(size_t pod, float f) const {
  const Node* holder = center.Get();
  return pods[pod].DirectionAt(f) + (holder != nullptr ? holder->GetRotation() : 0.0f);
}

Pea::WaySpot Pea::SpotOnWay(float distance) const {
  for (size_t i = 0; i < pods.size(); ++i) {
    if (distance < podStarts[i]) {  // in the gap after pod i - 1
      const float gap = podStarts[i] - podEnds[i - 1];
      return {false, i - 1, i, gap > 0 ? (distance - podEnds[i - 1]) / gap : 1.0f};
    }
    if (distance <= podEnds[i]) {
      const float span = podEnds[i] - podStarts[i];
      return {true, i, i, span > 0 ? (distance - podStarts[i]) / span : 0.0f};
    }
  }
  const float gap = henWayLength - podEnds.back();
  return {false, pods.size() - 1, 0, gap > 0 ? (distance - podEnds.back()) / gap : 1.0f};
}

Vec3 Pea::GetPositionOnHenWay(float distance) const {
  if (pods.empty() || distance < 0 || distance > henWayLength) return {};
  const WaySpot spot = SpotOnWay(distance);
  if (spot.onPod) return PodPosition(spot.from, spot.t);
  const Vec3 from = PodPosition(spot.from, 1);
  return from + (PodPosition(spot.to, 0) - from) * Eased(spot.t);
}

float Pea::GetRotationOnHenWay(float distance) const {
  if (pods.empty() || distance < 0 || distance > henWayLength) return 0;
  const WaySpot spot = SpotOnWay(distance);
  if (spot.onPod) return PodDirection(spot.from, spot.t);
  // Along the shortest arc, at the gap's plain fraction.
  const float from = PodDirection(spot.from, 1);
  return from + engine::DeltaAngle(from, PodDirection(spot.to, 0)) * engine::Clamp01(spot.t);
}

float Pea::Wrapped(float distance) const {
  if (henWayLength <= 0) return 0;
  // Both ways round: a bird set to travel backwards wraps past the way's end as well as its start.
  distance = std::fmod(distance, henWayLength);
  return distance < 0 ? distance + henWayLength : distance;
}

void Pea::PlaceOnWay(Node& node, float distance, float turn) const {
  node.SetPosition(GetPositionOnHenWay(distance));
  node.SetRotation(GetRotationOnHenWay(distance) + turn);
}

Node* Pea::GetHenHolder(Vec3 initialPosition) {
  Node* holder = henHolder.Get();
  if (holder == nullptr || pods.empty()) return &GetNode();
  float best = std::numeric_limits<float>::max();
  float nearest = 0;
  // Sampled every tenth of a unit; the first of equally near places wins.
  for (int step = 0; static_cast<float>(step) * 0.1f <= henWayLength; ++step) {
    const float d = static_cast<float>(step) * 0.1f;
    const float distance = (GetPositionOnHenWay(d) - initialPosition).Length();
    if (distance < best) {
      best = distance;
      nearest = d;
    }
  }
  currentHenholderPositionOnWay = nearest;
  PlaceOnWay(*holder, nearest, 90);
  return holder;
}

// ---------------------------------------------------------------- every frame

void Pea::Update() {
  if (Gameplay* gameplay = Gameplay::Instance(); gameplay != nullptr && gameplay->IsPaused()) return;
  if (pods.empty() || mobileSeedsOnPods.empty()) return;
  const float dt = engine::Time::deltaTime;
  for (auto& pod : mobileSeedsOnPods)
    std::erase_if(pod, [](const PeaSeed* s) { return s->GetSeedState() == SeedState::Eaten; });
  PredictRolling(dt);
  ResolveRolling();
  currentHenholderPositionOnWay = Wrapped(currentHenholderPositionOnWay - dt * settings.henSpeed);
  if (Node* holder = henHolder.Get()) PlaceOnWay(*holder, currentHenholderPositionOnWay, 90);
  if (Insect* present = insect.Get()) {
    currentInsectPositionOnWay = Wrapped(currentInsectPositionOnWay + dt * settings.henSpeed);
    PlaceOnWay(present->GetNode(), currentInsectPositionOnWay, -90);
  }
  if (Node* holder = center.Get()) holder->Rotate(settings.speed * dt);
}

void Pea::PredictRolling(float dt) {
  for (size_t p = 0; p < mobileSeedsOnPods.size(); ++p) {
    const float length = pods[p].Length();
    const float step = length > 0 ? dt * pea.peaSpeed / length : 0.0f;
    for (PeaSeed* seed : mobileSeedsOnPods[p]) {
      // Bombs, the saucer's seed and a pea showing its worm stay put, but still block.
      const bool stays = seed->GetSeedType() == SeedType::Bomb || seed->GetSeedType() == SeedType::UFO ||
                         seed->GetSeedState() == SeedState::Worm;
      seed->predictedPositionInPea =
          stays ? seed->positionInPea : seed->positionInPea + (seed->movementDirection >= 0 ? step : -step);
      seed->predictedPosition = PodPosition(p, seed->predictedPositionInPea);
    }
  }
}

void Pea::ResolveRolling() {
  for (size_t p = 0; p < mobileSeedsOnPods.size(); ++p) {
    std::vector<PeaSeed*>& row = mobileSeedsOnPods[p];
    const float length = pods[p].Length();
    for (size_t i = 0; i < row.size(); ++i) {
      PeaSeed& seed = *row[i];
      Node& node = seed.GetNode();
      const float s = node.localScale().x;
      const float h = length > 0 ? kPeaRadius * s / length : 0.0f;  // half the pea, as a fraction
      const Vec3 current = node.GetPosition();
      auto touches = [&](const PeaSeed& other) {
        const float reach = kPeaRadius * (s + other.GetNode().localScale().x);
        return (seed.predictedPosition - other.GetNode().GetPosition()).Length() < reach;
      };
      if (seed.predictedPositionInPea < h) {  // the pod's start: clamped and sent back
        seed.movementDirection = 1;
        seed.positionInPea = h;
        node.SetPosition(PodPosition(p, h));
      } else if (seed.predictedPositionInPea > 1 - h) {  // the pod's end
        seed.movementDirection = -1;
        seed.positionInPea = 1 - h;
        node.SetPosition(PodPosition(p, 1 - h));
      } else if (i > 0 && seed.movementDirection < 0 && touches(*row[i - 1])) {
        seed.movementDirection += 1;  // one knock stops it; a second turns it round
      } else if (i + 1 < row.size() && seed.movementDirection >= 0 && touches(*row[i + 1])) {
        seed.movementDirection -= 1;
      } else {
        seed.positionInPea = seed.predictedPositionInPea;
        const float moved = (seed.predictedPosition - current).Length();
        const float degrees = moved * 360.0f / (2 * engine::kPi * kPeaRadius * s);
        // It rolls: clockwise going right, counter-clockwise going left.
        node.Rotate(current.x <= seed.predictedPosition.x ? -degrees : degrees);
        node.SetPosition(seed.predictedPosition);
      }
    }
  }
}

// ---------------------------------------------------------------- the bomb

void Pea::BombExplode(Seed* bomb) {
  const auto it = std::find(seeds.begin(), seeds.end(), bomb);
  if (it == seeds.end()) return;
  // Over the whole row of peas as they were laid, so the blast reaches across a pod's end.
  const int n = static_cast<int>(seeds.size());
  const int bombIndex = static_cast<int>(it - seeds.begin());
  std::vector<Seed*> neighbours;
  for (int k : SeedRing::TwoEachSide(bombIndex, n)) {
    Seed* seed = seeds[static_cast<size_t>(k)];
    if (FruitRoutines::IsGone(seed)) continue;
    if (std::find(neighbours.begin(), neighbours.end(), seed) != neighbours.end()) continue;
    neighbours.push_back(seed);
    FruitRoutines::TakeOut(*this, seed);
  }
  StartRoutine(ExplodeCoroutine(std::move(neighbours)));
}

engine::Routine Pea::ExplodeCoroutine(std::vector<Seed*> neighbours) {
  return FruitRoutines::FlyApart(std::move(neighbours));
}

// ---------------------------------------------------------------- insect and worms

engine::Routine Pea::InsectAppearCoroutine() {
  currentInsectPositionOnWay = henWayLength / 2;
  const engine::Template* prefab = Resources::Load(pea.insectPrefab);
  if (prefab == nullptr) co_return;
  const Vec3 start = GetNode().GetPosition() + Vec3{0, 3, 0};
  const Vec3 target = GetPositionOnHenWay(currentInsectPositionOnWay);
  co_await FruitRoutines::FlyInsectIn(prefab, start, target, GetRotationOnHenWay(currentInsectPositionOnWay) - 90,
                                      [this](Node* n) { insect = n->GetComponent<Insect>(); });
}

engine::Routine Pea::WormCoroutine() {
  return FruitRoutines::Worms(this, [](int) { return true; }, [this](Seed* seed) {
    // The worm comes out across the pod, whichever way the pea has rolled.
    auto* pea = static_cast<PeaSeed*>(seed);
    pea->SetWormDirection(PodDirection(static_cast<size_t>(pea->podNumber), pea->positionInPea) + 180);
  });
}

// ---------------------------------------------------------------- snapshot

void Pea::WriteClassSnapshot(nlohmann::json& level) const {
  level["henWayLength"] = henWayLength;
  level["podStarts"] = podStarts;
  level["podEnds"] = podEnds;
  level["currentHenholderPositionOnWay"] = currentHenholderPositionOnWay;
  level["currentInsectPositionOnWay"] = currentInsectPositionOnWay;
  level["peaSpeed"] = pea.peaSpeed;
  nlohmann::json rolling = nlohmann::json::array();
  for (const auto& pod : mobileSeedsOnPods) rolling.push_back(pod.size());
  level["mobileSeedsOnPods"] = std::move(rolling);
}

// ---------------------------------------------------------------- template and data

PeaSettings Pea::ReadSettings(const engine::DataReader& e, const LevelSettings& settings) {
  PeaSettings p;
  p.peaSpeed = e.Float("peaSpeed", 0.0f, 100.0f);
  for (const engine::DataReader& pod : e.Array("pods")) {
    std::vector<Vec2> points;
    for (const engine::DataReader& point : pod.Elements()) {
      const std::vector<engine::DataReader> xy = point.Elements();
      if (xy.size() != 2) {
        point.Fail("a pod's point must be [x, y]");
        continue;
      }
      points.push_back({xy[0].AsFloat(-100.0f, 100.0f), xy[1].AsFloat(-100.0f, 100.0f)});
    }
    engine::SplinePath path(points);
    path.Prepare();
    if (points.size() < 2 || path.Length() < 0.1f) pod.Fail("a pod needs at least two points and a length of 0.1 or more");
    p.pods.push_back(std::move(points));
  }
  if (e.Has("pods") && p.pods.empty()) e.Fail("`pods` must hold at least one pod");
  if (!p.pods.empty() && settings.seedsAmount < static_cast<int>(p.pods.size()))
    e.Fail("`seedsAmount` must be at least the number of pods (" + std::to_string(settings.seedsAmount) + " < " +
           std::to_string(p.pods.size()) + ")");
  // Peas have neither lasers nor colour seeds: a template asking for them asks for what never comes.
  for (const char* field : {"laserSeedsAmount", "colorSeedsAmount"})
    if (e.Has(field) && e.IntOr(field, 0) != 0) e.Fail(std::string("`") + field + "` must be 0: a pea level has none");
  if (!p.pods.empty() && settings.seedsAmount >= static_cast<int>(p.pods.size())) {
    const int pods = static_cast<int>(p.pods.size());
    SpecialPlaces::CheckRing(e, settings, 0, 0, pods * (settings.seedsAmount / pods));
  }
  p.seedPrefab = FruitData::TemplateName(e, "seedPrefab", "PeaSeed");
  p.insectPrefab = FruitData::TemplateName(e, "insectPrefab", "GoodInsect");
  return p;
}

engine::Template Pea::MakeTemplate(const LevelSettings& settings, const PeaSettings& peaSettings) {
  return engine::Template{"Pea", [settings, peaSettings](Node* parent) {
    Node* root = Node::Create("Pea", parent);
    Parts parts;
    parts.center = Node::Create("center", root);
    const int perPod = peaSettings.pods.empty() ? 1 : std::max(1, settings.seedsAmount / static_cast<int>(peaSettings.pods.size()));
    for (size_t i = 0; i < peaSettings.pods.size(); ++i) {
      engine::SplinePath path(peaSettings.pods[i]);
      path.Prepare();
      std::vector<Vec2> line;
      constexpr int kSamples = 32;
      for (int s = 0; s <= kSamples; ++s) line.push_back(path.PositionAt(static_cast<float>(s) / kSamples));
      Node* pod = Node::Create("pod" + std::to_string(i), parts.center);
      art::PeaLooks::DressPod(*pod, line, path.Length() / static_cast<float>(perPod));
    }
    parts.henHolder = Node::Create("henHolder", root);
    root->AddComponent<Pea>(settings, peaSettings, parts);
    return root;
  }};
}

void Pea::RegisterClass() {
  Resources::Register("PeaSeed", MakeSeedTemplate("pea", [](Node& root) {
                        // Seed looks are drawn 0.3 across; a pea at scale 1 is 2 × 0.25 across.
                        if (Node* pivot = root.FindChild("goodPivot")) pivot->SetLocalScale({1.6f, 1.6f, 1});
                        // An eaten pea leaves the pod: no empty socket for the others to roll over.
                        for (const char* eaten : {"goodPivot/eatenGood", "goodPivot/eatenBad"})
                          if (Node* look = root.FindChild(eaten)) Looks::HideSprites(*look);
                        return root.AddComponent<PeaSeed>();
                      }));
  LevelClasses::Register(LevelClass{"Pea", Level::Pea, {0, 0.5f, 0},
                                    [](const engine::DataReader& entry, const LevelSettings& settings) {
                                      return MakeTemplate(settings, ReadSettings(entry, settings));
                                    }});
}

}  // namespace grainfall
