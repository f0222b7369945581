#include "fruits/Watermelon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/Resources.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "fruits/SpecialPlaces.h"
#include "engine/render/SpriteRenderer.h"
#include "fruits/FruitData.h"
#include "fruits/FruitRoutines.h"
#include "fruits/SeedRing.h"
#include "fruits/WatermelonCellTemplate.h"
#include "play/level/LevelClasses.h"
#include "play/looks/Looks.h"
#include "play/bird/Hen.h"
#include "play/flow/Gameplay.h"
#include "play/seeds/Insect.h"

namespace grainfall {

using engine::Node;
using engine::Vec3;
using SeedType = Seed::SeedType;
using SeedState = Seed::SeedState;

namespace {
/// Within a row, specials keep four places apart; the second term looks across the row's ends.
bool ClashesAny(int c, const std::vector<int>& list, int n) {
  return std::any_of(list.begin(), list.end(), [&](int e) { return std::abs(e - c) < 4 || std::abs(e + n - c) < 4; });
}
/// A palette index other than `prev` (a one-colour palette repeats its colour).
int OtherColour(int paletteSize, int prev) {
  if (paletteSize < 2) return 0;
  int q = engine::Random::Range(0, paletteSize);
  while (q == prev) q = engine::Random::Range(0, paletteSize);
  return q;
}
/// Sorting order of a cell: above the slice's body and below the looks on the cells and the
/// bird; outer rows over inner rows, and within a row each cell over the next (the watermelon
/// draws its rows in a band of sorting orders of its own, so that the bird stays in front).
int CellOrder(int rowCount, int k, int i) {
  return kWatermelonCellsOrder + (rowCount - k) * kWatermelonRowOrders - std::min(i, kWatermelonRowOrders - 1);
}
}  // namespace

Watermelon::Watermelon(const LevelSettings& s, WatermelonSettings m, const Parts& p)
    : Level(s), melon(std::move(m)), seedHolder(p.seedHolder), henHolder(p.henHolder), middle(p.middle),
      middleSprite(p.middleSprite), rows(melon.seedsOnRadiuses) {}

// ---------------------------------------------------------------- layout


float Watermelon::HenHolderHeight() const {
  // The first term is the row height as a share of the radius, not in units: the beak's
  // correction takes the same h back off, so the beak meets the inner edge of the current row.
  const float h = melon.seedHeight;
  const float r = settings.radius;
  return h + r - r * h * static_cast<float>(currentRow + 1);
}

void Watermelon::Init() {
  const int rowCount = rows.Count();
  currentRow = rowCount - 1;
  const float r = settings.radius;
  if (Node* m = middle.Get()) m->SetLocalScale({3 * r, 3 * r, 1});
  if (Node* h = henHolder.Get()) h->SetLocalPosition({0, HenHolderHeight(), 0});
  goodSeedsOnRadiuses.assign(static_cast<size_t>(rowCount), 0);
  rowDropped.assign(static_cast<size_t>(rowCount), false);
  if (Hen* hen = Hen::Instance()) hen->correction = {0, -melon.seedHeight, 0};
  engine::Random::InitState(static_cast<int32_t>(std::lround(engine::Clock::SecondOfMinute() * 1000.0)));
  for (int k = 0; k < rowCount; ++k) {
    const SeedRing::Places chosen = ChooseIndices(k);
    const std::vector<float> widths = RowWidths(k, chosen);
    PlaceRow(k, chosen, widths);
  }
  if (settings.insectPresent) StartRoutine(InsectAppearCoroutine());
  wormCoroutine = StartRoutine(WormCoroutine());
  goodSeedsOnStart = goodSeedCounter;
  wormCounter = 3;
  // A first row that holds no good cell at all could never be cleared by eating.
  if (goodSeedCounter > 0) ClearEmptyRows();
}

SeedRing::Places Watermelon::ChooseIndices(int k) {
  SeedRing::Places s;
  const SeedRows::RowCounts asked = SeedRows::CountsOf(melon, k);
  const int start = rows.First(k);
  const int n = rows.Size(k);
  const int end = start + n;
  auto addBadNeighbours = [&](int c) {
    // The arc is open at its ends: a special at the end of a row has one bad neighbour. Two
    // specials can share a neighbour, which counts once towards the bad seeds asked for.
    auto mark = [&](int place) {
      if (std::find(s.bad.begin(), s.bad.end(), place) == s.bad.end()) s.bad.push_back(place);
    };
    if (c + 1 < end) mark(c + 1);
    if (c - 1 >= start) mark(c - 1);
  };
  auto clashes = [n](const std::vector<int>& other, int c) { return ClashesAny(c, other, n); };
  SpecialPlaces::DrawInRow(start, end, s.bombs, asked.bombs, {&s.bombs}, clashes, addBadNeighbours);
  SpecialPlaces::DrawInRow(start, end, s.lasers, asked.lasers, {&s.lasers, &s.bombs}, clashes, addBadNeighbours);
  SpecialPlaces::DrawInRow(start, end, s.colours, asked.colours, {&s.lasers, &s.bombs}, clashes, {});
  // The row shows what its template promises: when the draws came short or two specials share
  // a place, the row's specials are spread afresh.
  SpecialPlaces::Keep({start, n, -1, -1},
                      {{&s.bombs, asked.bombs, true},
                       {&s.lasers, asked.lasers, true},
                       {&s.colours, asked.colours, false}},
                      s.bad, -1, addBadNeighbours);
  for (int draws = 0; draws < 100 && static_cast<int>(s.bad.size()) < asked.bad; ++draws) {
    const int c = engine::Random::Range(start, end);
    if (SeedRing::Contains(s.bad, c) || s.IsSpecial(c)) continue;
    s.bad.push_back(c);
  }
  return s;
}

std::vector<float> Watermelon::RowWidths(int k, const SeedRing::Places& s) {
  // The row fills the arc exactly.
  return SeedRing::DrawWidths(rows.Size(k), [&](int i) { return s.IsSpecial(rows.First(k) + i); }, 90.0f, 110.0f,
                              2 * melon.angleAmplitude);
}

void Watermelon::PlaceRow(int k, const SeedRing::Places& s, const std::vector<float>& widths) {
  const engine::Template* prefab = Resources::Load(melon.seedPrefab);
  Node* holder = seedHolder.Get();
  if (prefab == nullptr || holder == nullptr) return;
  const int start = rows.First(k);
  const int badColours = static_cast<int>(melon.badSeedsColors.size());
  const int goodColours = static_cast<int>(melon.goodSeedsColors.size());
  const engine::Color firstBad = badColours > 0 ? melon.badSeedsColors[0] : engine::Color::Black();
  const engine::Color firstGood = goodColours > 0 ? melon.goodSeedsColors[0] : engine::Color::White();
  const std::vector<float> centres = SeedRing::CentreAngles(widths, -melon.angleAmplitude);
  int prev = 0;
  for (int i = 0; i < static_cast<int>(widths.size()); ++i) {
    Node* node = engine::Instantiate(*prefab, holder);
    Seed* cell = node != nullptr ? node->GetComponentInChildren<Seed>(true) : nullptr;
    if (cell == nullptr) continue;
    const int j = start + i;
    cell->row = k;
    if (SeedRing::Contains(s.bad, j)) {
      const int q = OtherColour(badColours, prev);
      if (badColours > 0) cell->SetColorBad(melon.badSeedsColors[static_cast<size_t>(q)]);
      cell->SetColorGood(firstGood);
      cell->InitType(SeedType::Bad);
      badSeeds.push_back(cell);
      prev = q;
    } else if (SeedRing::Contains(s.bombs, j)) {
      cell->InitType(SeedType::Bomb);
    } else if (SeedRing::Contains(s.lasers, j)) {
      cell->InitType(SeedType::Laser);
    } else if (SeedRing::Contains(s.colours, j)) {
      cell->InitType(SeedType::Color);
    } else {
      cell->InitType(SeedType::Good);
      const int q = OtherColour(goodColours, prev);
      cell->SetColorBad(firstBad);
      if (goodColours > 0) cell->SetColorGood(melon.goodSeedsColors[static_cast<size_t>(q)]);
      ++goodSeedsOnRadiuses[static_cast<size_t>(k)];
      ++goodSeedCounter;
      prev = q;
    }
    seeds.push_back(cell);
    ShapeCell(*cell, k, i, centres[static_cast<size_t>(i)], widths[static_cast<size_t>(i)]);
  }
}

void Watermelon::ShapeCell(Seed& cell, int k, int i, float c, float w) {
  const float r = settings.radius;
  const float h = melon.seedHeight;
  const int n = rows.Size(k);
  const float d = r * (1 - h * static_cast<float>(k + 1));
  const float D = r * (1 - h * static_cast<float>(k));
  auto s = [this] { return GetNode().localScale().x; };
  randPrev = rand;
  rand = engine::Random::Range(-0.1f, 0.1f);
  if (i == 0) randPrev = 0;
  if (i == n - 1) rand = 0;  // the ends of the arc stay straight
  cell.SetLayer(CellOrder(rows.Count(), k, i));
  const float u = 5 * w * d / (92 * r);
  const float v = 5 * w * D / (92 * r);
  const float t = (h + 0.01f) * r / s();
  const std::array<Vec3, 4> outline{Vec3{-u / 2 / s(), 0, 0}, Vec3{rand - v / 2 / s(), -t, 0},
                                    Vec3{randPrev + v / 2 / s(), -t, 0}, Vec3{u / 2 / s(), 0, 0}};
  const std::array<Vec3, 4> overlay{Vec3{-u / 2 / s() - 0.05f, 0.05f, 0}, Vec3{-v / 2 / s() - 0.05f, -0.05f - t, 0},
                                    Vec3{v / 2 / s() + 0.05f, -0.05f - t, 0}, Vec3{u / 2 / s() + 0.05f, 0.05f, 0}};
  cell.SetLinePositions(outline, overlay);
  Node& node = cell.GetNode();
  node.SetLocalPosition(FruitRoutines::Direction(c) * d);
  node.SetLocalRotation(180 - c);  // local +y points at the slice's centre
  node.SetLocalScale({1, 1, 1});
  // The looks that sit on a cell (a bomb, a laser, a worm) stand in its middle, upright to the rind.
  const float fit = std::min(u, t) / 0.36f;
  cell.SetLocalPosRot({0, -t / 2, 0}, 180);
  if (Node* pivot = cell.GetParts().goodPivot.Get()) pivot->SetLocalScale({fit, fit, 1});
  if (Node* bad = cell.GetParts().meshBad.Get())
    for (const auto& mark : bad->Children()) {
      mark->SetLocalPosition({0, -t / 2, 0});
      mark->SetLocalRotation(180);
      mark->SetLocalScale({fit, fit, 1});
    }
  if (Node* viemka = cell.GetParts().viemka.Get()) {
    viemka->SetLocalScale({0.2f * u, -0.1f * u, 1});
    viemka->SetActive(false);
  }
}

// ---------------------------------------------------------------- swing and the bird

void Watermelon::Update() {
  if (Gameplay* gameplay = Gameplay::Instance(); gameplay != nullptr && gameplay->IsPaused()) return;
  Swing(engine::Time::deltaTime);
}

void Watermelon::Swing(float dt) {
  currentAngle += settings.speed * dt;
  currentAngleHen += settings.henSpeed * dt;
  if (currentRow >= 0 && std::fabs(currentAngle) + std::fabs(currentAngleHen) > melon.angleAmplitude + 0.5f) {
    // Both turn back together, and this frame's step is taken back.
    currentAngle -= settings.speed * dt;
    currentAngleHen -= settings.henSpeed * dt;
    settings.speed = -settings.speed;
    settings.henSpeed = -settings.henSpeed;
  }
  if (Node* holder = seedHolder.Get()) holder->SetLocalRotation(currentAngle);
  if (Node* h = henHolder.Get(); h != nullptr && h->GetParent() != nullptr) h->GetParent()->SetLocalRotation(currentAngleHen);
  if (Insect* present = insect.Get()) FruitRoutines::CircleInsect(*this, *present, settings.radius, settings.speed, dt);
}

Node* Watermelon::GetHenHolder(Vec3) {
  Node* holder = henHolder.Get();
  if (holder == nullptr) return &GetNode();
  holder->SetLocalPosition({0, HenHolderHeight(), 0});
  // The bird's rig stands with its feet to the fruit: turned over, it reaches up into the rows.
  holder->SetLocalRotation(180);
  return holder;
}

// ---------------------------------------------------------------- rows

bool Watermelon::IsSeedAccesible(Seed* seed) const {
  const auto it = std::find(seeds.begin(), seeds.end(), seed);
  if (it == seeds.end()) return false;
  // The current row and the cleared rows inside it; once every row is gone, all of them.
  return static_cast<int>(it - seeds.begin()) >= rows.First(std::max(currentRow, 0));
}

void Watermelon::DropRow(int row) {
  if (row < 0 || row >= rows.Count() || rowDropped[static_cast<size_t>(row)]) return;
  rowDropped[static_cast<size_t>(row)] = true;
  StartRoutine(DestroyLayerCoroutine(row));
}

void Watermelon::ClearEmptyRows() {
  bool moved = false;
  while (currentRow >= 0 && goodSeedsOnRadiuses[static_cast<size_t>(currentRow)] <= 0) {
    DropRow(currentRow);
    if (Node* h = henHolder.Get()) h->SetLocalPosition(h->localPosition() + Vec3{0, melon.seedHeight * settings.radius, 0});
    --currentRow;
    UpdateSeedVisual();
    moved = true;
  }
  if (!moved) return;
  // The first worm of the new row comes two seconds later.
  StopRoutine(wormCoroutine);
  wormCoroutine = StartRoutine(WormCoroutine());
}

void Watermelon::GoodSeedEaten() {
  --goodSeedCounter;
  if (currentRow < 0) return;
  --goodSeedsOnRadiuses[static_cast<size_t>(currentRow)];
  ClearEmptyRows();
}

void Watermelon::GoodSeedEaten(int row) {
  --goodSeedCounter;
  if (row < 0 || row >= rows.Count()) return;
  if (--goodSeedsOnRadiuses[static_cast<size_t>(row)] > 0) return;
  // A blast that empties the row outside the current one drops its remains at once; the bird
  // steps past it when the current row is cleared, instead of leaving good cells behind.
  if (row != currentRow) {
    DropRow(row);
    return;
  }
  ClearEmptyRows();
}

void Watermelon::IncreaseSeedCounter(Seed* s) {
  ++goodSeedCounter;
  if (const int row = rows.RowOf(seeds, s); row >= 0) ++goodSeedsOnRadiuses[static_cast<size_t>(row)];
}

void Watermelon::DecreaseSeedCounter(Seed* s) {
  --goodSeedCounter;
  if (const int row = rows.RowOf(seeds, s); row >= 0) --goodSeedsOnRadiuses[static_cast<size_t>(row)];
  // A colour switch that ends with the current row holding no good cell clears it.
  if (currentRow >= 0 && goodSeedsOnRadiuses[static_cast<size_t>(currentRow)] <= 0 && goodSeedCounter > 0) ClearEmptyRows();
}

Seed* Watermelon::GetNextComboSeed(Seed* seed) { return FruitRoutines::NextComboSeed(seeds, seed); }

Node* Watermelon::GetCenterOfExplosion() {
  Node* centre = middleSprite.Get();
  return centre != nullptr ? centre : &GetNode();
}

// ---------------------------------------------------------------- bomb

void Watermelon::BombExplode(Seed* bomb) {
  const auto it = std::find(seeds.begin(), seeds.end(), bomb);
  if (it == seeds.end() || currentRow < 0) return;
  const int a = static_cast<int>(it - seeds.begin());
  const int c = currentRow;
  std::vector<std::pair<int, int>> candidates;  // (index, row)
  if (c >= 1) {
    const int k = c - 1;
    const int p = rows.First(k) + rows.Size(k) * (a - rows.First(c)) / rows.Size(c);
    const int outerEnd = rows.First(k) + rows.Size(k);
    for (int q : {p + 1, p + 2})
      if (q < outerEnd) candidates.emplace_back(q, k);
    for (int q : {p, p - 1})
      if (q >= rows.First(k)) candidates.emplace_back(q, k);
  }
  const int end = rows.First(c) + rows.Size(c);
  for (int q : {a + 1, a + 2})
    if (q < end) candidates.emplace_back(q, c);
  for (int q : {a - 1, a - 2})
    if (q >= rows.First(c)) candidates.emplace_back(q, c);
  std::vector<Seed*> neighbours;
  for (const auto& [index, row] : candidates) {
    Seed* seed = seeds[static_cast<size_t>(index)];
    if (seed->GetSeedState() == SeedState::Eaten) continue;
    seed->MarkTakenOut();
    neighbours.push_back(seed);
    if (seed->GetSeedType() == SeedType::Good) {
      GoodSeedEaten(row);
    } else if (seed->GetSeedType() == SeedType::Bad && seed->GetSeedState() == SeedState::Worm) {
      WormEaten(seed->GetWormSize());  // the worm is paid; a bad cell in a blast never fails the level
    }
  }
  StartRoutine(ExplodeCoroutine(std::move(neighbours)));
}

// ---------------------------------------------------------------- timed routines

engine::Routine Watermelon::DestroyLayerCoroutine(int layer) {
  std::vector<engine::Ref<Node>> notEatens;
  const int start = rows.First(layer);
  for (int j = start; j < start + rows.Size(layer); ++j) {
    Seed* cell = seeds[static_cast<size_t>(j)];
    // The bad cells still in place fall away; a cell already blasted has left its own piece.
    if (cell->GetSeedType() == SeedType::Bad && cell->GetSeedState() != SeedState::Eaten) {
      notEatens.emplace_back(cell->TakeSeed());
    } else {
      cell->MarkEaten();
    }
  }
  co_await FruitRoutines::FallAway(std::move(notEatens), [](Node& piece) {
    piece.SetActive(true);
    std::vector<engine::SpriteRenderer*> sprites;
    piece.GetComponentsInChildren(sprites, true);
    for (engine::SpriteRenderer* sprite : sprites) {
      sprite->SetEnabled(true);
      sprite->color = engine::Color{1, 1, 1, 1};
    }
  });
}

engine::Routine Watermelon::ExplodeCoroutine(std::vector<Seed*> neighbours) {
  return FruitRoutines::FlyApart(std::move(neighbours));
}

engine::Routine Watermelon::InsectAppearCoroutine() {
  return FruitRoutines::InsectAppear(this, Resources::Load(melon.insectPrefab), settings.radius,
                                       [this](Node* n) { insect = n->GetComponent<Insect>(); });
}

engine::Routine Watermelon::WormCoroutine() {
  return FruitRoutines::Worms(this, [this](int index) { return currentRow >= 0 && index >= rows.First(currentRow); });
}

void Watermelon::WriteClassSnapshot(nlohmann::json& level) const {
  level["currentRow"] = currentRow;
  level["currentAngle"] = currentAngle;
  level["currentAngleHen"] = currentAngleHen;
  level["speed"] = settings.speed;
  level["henSpeed"] = settings.henSpeed;
  level["goodSeedsOnRadiuses"] = goodSeedsOnRadiuses;
  if (const Node* h = henHolder.Get()) level["henHolderY"] = h->localPosition().y;
}

}  // namespace grainfall

// ---------------------------------------------------------------- template and data

namespace grainfall {

namespace {

/// "#rrggbb" or "#rrggbbaa".
std::vector<engine::Color> ReadColours(const engine::DataReader& e, const char* field) {
  std::vector<engine::Color> colours;
  for (const engine::DataReader& item : e.Array(field)) {
    const std::string text = item.AsString();
    const bool wellFormed = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                            text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!wellFormed) {
      e.Fail(std::string("`") + field + "` entries must be colours like \"#ff5a5f\" (got \"" + text + "\")");
      continue;
    }
    const uint32_t rgb = static_cast<uint32_t>(std::stoul(text.substr(1, 6), nullptr, 16));
    const float alpha = text.size() == 9 ? static_cast<float>(std::stoul(text.substr(7, 2), nullptr, 16)) / 255.0f : 1.0f;
    colours.push_back(engine::Color::Hex(rgb, alpha));
  }
  if (e.Has(field) && colours.empty()) e.Fail(std::string("`") + field + "` must hold at least one colour");
  return colours;
}

}  // namespace

WatermelonSettings Watermelon::ReadSettings(const engine::DataReader& e, const LevelSettings& settings) {
  WatermelonSettings m;
  SeedRows::ReadRowCounts(e, "row", "cell", m);
  const size_t rowCount = m.seedsOnRadiuses.size();
  // The slice counts its bombs row by row and has no power-up seed: a template asking otherwise
  // asks for what never comes.
  if (settings.bombsAmount != 0) e.Fail("`bombsAmount` must be 0 on a watermelon: its bombs are `bombsOnRadiuses`");
  if (settings.gameplayChangingSeedType != LevelSettings::GCST_None)
    e.Fail("`gameplayChangingSeedType` must be GCST_None: a watermelon has no power-up seed");
  SpecialPlaces::CheckRows(e, "row", m.seedsOnRadiuses, m.bombsOnRadiuses, m.laserSeedsAmount, m.colorSeedsAmount, false);
  m.badSeedsColors = ReadColours(e, "badSeedsColors");
  m.goodSeedsColors = ReadColours(e, "goodSeedsColors");
  m.angleAmplitude = e.Float("angleAmplitude", 1.0f, 180.0f);
  m.seedHeight = e.FloatOr("seedHeight", 0.1f, 0.01f, 1.0f);
  // The innermost row must still lie outside the slice's centre.
  if (m.seedHeight * static_cast<float>(rowCount) >= 1.0f)
    e.Fail("`seedHeight` × rows must stay below 1 (got " + std::to_string(m.seedHeight) + " × " +
           std::to_string(rowCount) + "): the inner rows would pass the slice's centre");
  m.seedPrefab = FruitData::TemplateName(e, "seedPrefab", "WatermelonCell");
  m.insectPrefab = FruitData::TemplateName(e, "insectPrefab", "GoodInsect");
  m.middle = e.StringOr("middle", "watermelon/slice");
  return m;
}

engine::Template Watermelon::MakeTemplate(const LevelSettings& settings, const WatermelonSettings& melon) {
  return engine::Template{"Watermelon", [settings, melon](Node* parent) {
    Node* root = Node::Create("Watermelon", parent);
    Parts parts;
    parts.seedHolder = Node::Create("seedHolder", root);
    if (!melon.middle.empty()) {
      parts.middle = Node::Create("middle", parts.seedHolder);
      Looks::AttachSprite(*parts.middle, melon.middle);
      Looks::SetSortingOrder(*parts.middle, kWatermelonCellsOrder - 5);
    }
    parts.middleSprite = Node::Create("middleSprite", parts.seedHolder);
    parts.henHolder = FruitRoutines::MakeHenHolder(*root);
    root->AddComponent<Watermelon>(settings, melon, parts);
    return root;
  }};
}

void Watermelon::RegisterClass() {
  Resources::Register("WatermelonCell", MakeWatermelonCellTemplate());
  LevelClasses::Register(LevelClass{"Watermelon", Level::Watermelon, {0, -0.5f, 0},
                                    [](const engine::DataReader& entry, const LevelSettings& settings) {
                                      return MakeTemplate(settings, ReadSettings(entry, settings));
                                    }});
}

}  // namespace grainfall
