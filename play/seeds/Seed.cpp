/*
 * Runs one seed's life as two values, its type and its state, and turns them into the set of child
 * nodes that are visible. Operations such as WasEaten, ConvertIn and MarkEaten change type or
 * state first and then call UpdateVisual, which hides the looks and shows those the new pair calls
 * for. Two timed routines, regrowth and the worm, change the same state later, so operations that
 * overrule them stop them through their handles. SetParts has to come before the rest, because an
 * empty part is skipped silently.
 */
#include "play/seeds/Seed.h"

#include <nlohmann/json.hpp>

#include "core/MainManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/QuadMesh.h"
#include "engine/render/Renderer.h"
#include "play/flow/Gameplay.h"
#include "play/level/Level.h"
#include "play/looks/Looks.h"
#include "play/looks/PeckPitch.h"
#include "play/seeds/HintArrow.h"

namespace grainfall {

using engine::Node;
using engine::Vec3;

namespace {
void Show(const engine::Ref<Node>& part, bool visible) {
  if (Node* n = part.Get()) n->SetActive(visible);
}
bool IsShown(const engine::Ref<Node>& part) {
  Node* n = part.Get();
  return n != nullptr && n->IsActiveSelf();
}
Level* CurrentLevel() {
  Gameplay* gameplay = Gameplay::Instance();
  return gameplay != nullptr ? gameplay->GetCurrentLevel() : nullptr;
}
// Without a Gameplay this gives 0, which UpdateVisual counts among the first levels.
int ControllerLevelNumber() {
  Gameplay* gameplay = Gameplay::Instance();
  return gameplay != nullptr ? gameplay->GetLevelNumber() : 0;
}
}  // namespace

const char* Seed::TypeName(SeedType type) {
  switch (type) {
    case SeedType::Good: return "Good";
    case SeedType::Bad: return "Bad";
    case SeedType::Bomb: return "Bomb";
    case SeedType::Laser: return "Laser";
    case SeedType::Respawn: return "Respawn";
    case SeedType::Color: return "Color";
    case SeedType::UFO: return "UFO";
    case SeedType::Freeze: return "Freeze";
    case SeedType::Fire: return "Fire";
  }
  // Reached only by a value outside the enum, since the switch has a case for each enumerator.
  return "Good";
}

const char* Seed::StateName(SeedState state) {
  switch (state) {
    case SeedState::Default: return "Default";
    case SeedState::Eaten: return "Eaten";
    case SeedState::Worm: return "Worm";
    case SeedState::Respawn: return "Respawn";
    case SeedState::Hull: return "Hull";
  }
  return "Default";
}

void Seed::WriteSnapshotFields(nlohmann::json& entry) const {
  const engine::Vec3 p = GetNode().GetPosition();
  entry["type"] = TypeName(seedType);
  entry["state"] = StateName(seedState);
  entry["x"] = p.x;
  entry["y"] = p.y;
  entry["worm"] = seedState == SeedState::Worm;
  // isGold keeps its value after the worm has gone, so it is reported only while the worm is out.
  entry["gold"] = seedState == SeedState::Worm && isGold;
  entry["arrow"] = IsArrowShown();
  // A fruit without rows leaves row at -1, and the key is then left out rather than written as -1.
  if (row >= 0) entry["row"] = row;
}

void Seed::SetParts(const Parts& p) {
  parts = p;
  // The check keeps a second SetParts call from adding another HintArrow to the same arrow, where
  // both would move it.
  if (Node* arrow = parts.tutorArrow.Get(); arrow != nullptr && arrow->GetComponent<HintArrow>() == nullptr)
    arrow->AddComponent<HintArrow>(&GetNode(), HintArrow::Side::Outward);
}

void Seed::InitType(SeedType type) {
  seedType = type;
  // A seed with a stalk is drawn by its fruit later, once the stalk's length is known.
  if (!parts.lineRend) UpdateVisual();
}

// Seeds off the top radius have their own remains, eatenGoodMiddle, in place of eatenGood.
void Seed::ShowEatenLook() { Show(isOnTopRadius ? parts.eatenGood : parts.eatenGoodMiddle, true); }

void Seed::UpdateVisual() {
  // Hiding first means the cases below need only show things. The arrow, the socket (viemka) and
  // the explosion are not in this list, so they keep their visibility unless a case below changes
  // it.
  for (auto* part : {&parts.good, &parts.eatenGood, &parts.bad, &parts.eatenBad, &parts.worm, &parts.eatenGoodMiddle,
                     &parts.eatenBadMiddle, &parts.detonator, &parts.bomb, &parts.laser, &parts.color, &parts.freeze,
                     &parts.fire, &parts.UFO})
    Show(*part, false);
  const bool eaten = seedState == SeedState::Eaten;
  const bool inPlace = seedState == SeedState::Default;
  const bool firstLevels = ControllerLevelNumber() <= 3;  // the bomb arrow teaches the first four levels
  if (Node* stalk = parts.lineRend.Get()) {
    // From the seed towards the fruit's centre; gone with the seed once it is eaten.
    Level* level = CurrentLevel();
    // Until SetStalk has given a real end, the stalk gets a provisional length of 1.3 level radii
    // straight down in seed space: a radius of 2 gives (0, -2.6). Without a level the radius
    // counts as 1.
    const engine::Vec2 end = stalkDrawn ? stalkEnd : engine::Vec2{0, -1.3f * (level != nullptr ? level->Settings().radius : 1.0f)};
    Looks::SetLine(*stalk, {{0, 0}, end}, stalkWidth);
    // A Respawn seed keeps its stalk even when eaten; for the other types the stalk goes with the
    // seed.
    stalk->SetActive(!(eaten && seedType != SeedType::Respawn));
    if (eaten && seedType == SeedType::UFO) Show(parts.viemka, false);
  }
  const bool meshSeed = IsMeshSeed();
  if (meshSeed)
    for (auto* part : {&parts.meshColor, &parts.mesh, &parts.line, &parts.meshEaten, &parts.meshBad}) Show(*part, false);
  // An eaten flesh cell shows its bitten quad; its socket goes.
  auto showEatenMesh = [&] {
    Show(parts.meshEaten, true);
    Show(parts.viemka, false);
  };
  switch (seedType) {
    case SeedType::Good:
      if (inPlace) Show(meshSeed ? parts.mesh : parts.good, true);
      if (eaten && meshSeed) showEatenMesh();
      if (eaten && !meshSeed) ShowEatenLook();
      break;
    case SeedType::Bad:
      if (inPlace) Show(meshSeed ? parts.meshBad : parts.bad, true);
      // A bad flesh cell has no bitten quad to show: once eaten, it only loses its socket.
      if (eaten && meshSeed) Show(parts.viemka, false);
      if (eaten && !meshSeed) Show(isOnTopRadius ? parts.eatenBad : parts.eatenBadMiddle, true);
      break;
    case SeedType::Bomb:
      if (inPlace) {
        Show(parts.detonator, true);
        Show(parts.bomb, true);
        if (meshSeed) Show(parts.mesh, true);
        if (firstLevels) Show(parts.tutorArrow, true);
      }
      if (eaten) {
        // notResp suppresses the sprite remains of the special types (bomb, laser, colour, freeze,
        // fire). Good and Bad do not consult it.
        if (!notResp) ShowEatenLook();
        if (meshSeed) showEatenMesh();
        if (firstLevels) Show(parts.tutorArrow, false);
      }
      break;
    case SeedType::Laser:
      if (inPlace) Show(parts.laser, true);
      if (eaten && !notResp) Show(parts.eatenGood, true);
      break;
    case SeedType::Respawn:
      if (inPlace) Show(parts.good, true);
      // The regrowing socket belongs to the Respawn state. A Respawn seed that is Eaten, as
      // StopRespawn leaves it, shows neither the seed nor the socket.
      if (seedState == SeedState::Respawn) Show(parts.eatenGood, true);
      break;
    case SeedType::Color:
      if (inPlace) Show(meshSeed ? parts.meshColor : parts.color, true);
      if (eaten && meshSeed) showEatenMesh();
      if (eaten && !meshSeed && !notResp) ShowEatenLook();
      break;
    case SeedType::UFO:
      // Tests only for eaten, so the saucer also stays visible in states other than Default.
      Show(parts.UFO, !eaten);
      break;
    case SeedType::Freeze:
    case SeedType::Fire:
      if (inPlace) Show(seedType == SeedType::Freeze ? parts.freeze : parts.fire, true);
      if (eaten && !notResp) Show(parts.eatenGood, true);
      break;
  }
}

// Changes the state without sound or burst; the caller gets the copy to move about. A bomb is
// represented by its detonator alone.
Node* Seed::TakeSeed() {
  seedState = SeedState::Eaten;
  engine::Ref<Node> source;
  switch (seedType) {
    case SeedType::Bad: source = parts.bad; break;
    case SeedType::Bomb: source = parts.detonator; break;
    case SeedType::Laser: source = parts.laser; break;
    case SeedType::Color: source = parts.color; break;
    case SeedType::UFO: source = parts.UFO; break;
    case SeedType::Freeze: source = parts.freeze; break;
    case SeedType::Fire: source = parts.fire; break;
    case SeedType::Good:
    case SeedType::Respawn: source = parts.good; break;
  }
  Node* visual = source.Get();
  // A seed class that has no separate node for this type is copied whole.
  if (visual == nullptr) visual = &GetNode();
  const bool keepTemplateScale = seedType == SeedType::Good || seedType == SeedType::Respawn;
  // The copy is taken before UpdateVisual, which would hide the node being copied.
  Node* copy = Looks::CopyFree(*visual, !keepTemplateScale);
  UpdateVisual();
  return copy;
}

float Seed::HowIsPointIn(Vec3 point) const {
  const float d = (GetNode().GetPosition() - point).Length();
  // A mesh seed is measured by meshSize alone, without the node's scale. With meshSize 0.2, a
  // point 0.1 away gives 0.5, well inside the rim at 1.
  if (IsMeshSeed()) return d / meshSize;
  // GetRadius is virtual, so a seed class can change its reach without replacing this method. With
  // the base radius 0.2 and scale 1.5 the rim lies 0.3 from the centre.
  return d / (GetNode().GetLossyScale().x * GetRadius());
}

bool Seed::IsArrowShown() const { return IsShown(parts.tutorArrow); }

// The handle is kept so that ConvertIn and MarkEaten can cut the worm's visit short.
void Seed::WormGetOut() { wormCoroutine = StartRoutine(WormCoroutine()); }

// Turns the seed good. Only a worm's state is reset: a seed already Eaten stays Eaten and is
// redrawn with the good seed's remains.
void Seed::ConvertIn() {
  seedType = SeedType::Good;
  StopRoutine(wormCoroutine);
  if (seedState == SeedState::Worm) {
    seedState = SeedState::Default;
    // The stopped worm routine would have put its arrow away; the worm is gone, so is the arrow.
    if (IsShown(parts.tutorArrow)) Show(parts.tutorArrow, false);
  }
  UpdateVisual();
}

// Changes the type alone; the state, and any routine in progress, carry on.
void Seed::ConvertOut() {
  seedType = SeedType::Bad;
  UpdateVisual();
}

// The peck itself: sets the state, plays the effects the type has, then redraws. Taking the seed
// off the level's count and applying a special's effect are not done here.
void Seed::WasEaten() {
  switch (seedType) {
    case SeedType::Good:
    case SeedType::Color:
      seedState = SeedState::Eaten;
      Looks::Play(GetNode(), "pshik");
      PlayPeck();
      break;
    case SeedType::Bad:
      seedState = SeedState::Eaten;
      Looks::Sound(GetNode(), "peck");
      break;
    case SeedType::Bomb:
      seedState = SeedState::Eaten;
      if (Node* explosion = parts.explosion.Get()) Looks::Animate(*explosion, 0, "explode", false);
      Looks::Sound(GetNode(), "bomb");
      break;
    case SeedType::Laser:
      seedState = SeedState::Eaten;
      Looks::Sound(GetNode(), "laser");
      break;
    case SeedType::Respawn:
      // A seed that is already growing back ignores a further peck, so its timer is not restarted
      // and no second routine begins.
      if (seedState != SeedState::Respawn) {
        Looks::Play(GetNode(), "pshik");
        PlayPeck();
        Level* level = CurrentLevel();
        const float turns = level ? level->GetTurnsForRespawn() : 1.8f;
        const float relativeSpeed = level ? std::fabs(level->GetHenSpeed()) + std::fabs(level->GetCornSpeed()) : 0.0f;
        // Regrowth is given in turns and converted to seconds by the summed speeds in degrees per
        // second. With 1.8 turns and speeds 100 and -80, t = 648 / 180 = 3.6 s and the time scale
        // is 5.83333 / 3.6, about 1.62. If both speeds are zero, t is 0 and the scale falls back
        // to 1, which avoids dividing by zero.
        const float t = relativeSpeed > 0 ? turns * 360.0f / relativeSpeed : 0.0f;
        eatenAnimation = "respawn";
        eatenAnimationTimeScale = t > 0 ? 5.83333f / t : 1.0f;  // the animation then spans t
        if (Node* socket = parts.eatenGood.Get()) {
          Looks::Animate(*socket, 0, "respawn", false);
          Looks::SetTimeScale(*socket, eatenAnimationTimeScale);
        }
        respawnCoroutine = StartRoutine(Respawn(t));
      }
      break;
    case SeedType::UFO:
    case SeedType::Freeze:
    case SeedType::Fire:
      seedState = SeedState::Eaten;
      break;
  }
  UpdateVisual();
}

void Seed::PlayPeck() {
  // Quick pecks climb in pitch a little; a pause brings the next one back down.
  Looks::SoundAtPitch(GetNode(), "peck", PeckPitch::Next(engine::Time::time));
}

// Only Good and Respawn seeds become Eaten here; for other types the call is just a redraw.
void Seed::WasShoot() {
  if (seedType == SeedType::Good || seedType == SeedType::Respawn) {
    // A regrowth still waiting would otherwise set the state back to Default after the shot.
    StopRoutine(respawnCoroutine);
    seedState = SeedState::Eaten;
    Looks::Play(GetNode(), "pshik");
  }
  UpdateVisual();
}

// Ends regrowth for good: the seed is forced to type Respawn and state Eaten, whatever it was
// before, and nothing brings it back by itself.
void Seed::StopRespawn() {
  StopRoutine(respawnCoroutine);
  seedType = SeedType::Respawn;
  seedState = SeedState::Eaten;
  UpdateVisual();
}

void Seed::MarkEaten() {
  // Stopped first so that the worm's remaining steps do not run on a seed that is gone.
  StopRoutine(wormCoroutine);
  seedState = SeedState::Eaten;
  UpdateVisual();
}

engine::Routine Seed::Respawn(float t) {
  seedState = SeedState::Respawn;
  co_await engine::Seconds(t);
  seedState = SeedState::Default;
  // The level is looked up after the wait, not held across it. The state is already Default here,
  // so the level sees the seed as in place when it is told.
  if (Level* level = CurrentLevel()) level->SeedRespawned();
  UpdateVisual();
}

// Leaves the worm routine running; that routine checks for the Worm state after its waits and so
// does not undo this. No redraw is needed, because the routine showed the worm without hiding the
// seed's own look.
void Seed::WormEaten() {
  seedState = SeedState::Default;
  Show(parts.worm, false);
  Looks::Play(GetNode(), isGold ? "pshik" : "wormPshik");
  Looks::Sound(GetNode(), isGold ? "gold_worm_eat" : "worm_eat");
  if (IsShown(parts.tutorArrow)) Show(parts.tutorArrow, false);
}

// A visit lasts about 4.7 s: 0.333 in the hole, 4 out, 0.333 hiding. Other operations can change
// the seed during each wait, so type and state have to be checked again afterwards.
engine::Routine Seed::WormCoroutine() {
  Gameplay* gameplay = Gameplay::Instance();
  MainManager* main = MainManager::GetInstance();
  if (main != nullptr && main->GetCoins() == 0 && ControllerLevelNumber() == 1) Show(parts.tutorArrow, true);
  isGold = gameplay != nullptr && gameplay->IsWormGold();
  // Chosen together with isGold at the start of the visit, and both stay set after it ends.
  wormSize = isGold ? 5 : 1;
  seedState = SeedState::Worm;
  Show(parts.worm, true);
  wormAnimation = "hole";
  if (Node* worm = parts.worm.Get()) Looks::Animate(*worm, 0, "hole", true);
  co_await engine::Seconds(0.333);
  gameplay = Gameplay::Instance();
  if ((gameplay != nullptr && gameplay->IsPaused()) || seedType == SeedType::Good) co_return;
  // Eaten while still in its hole: nothing is left to greet or hide (WormEaten has tidied up).
  if (seedState != SeedState::Worm) co_return;
  const std::string prefix = isGold ? "gold_" : "";
  Looks::Sound(GetNode(), prefix + "worm_hello");
  wormAnimation = prefix + "appear";
  if (Node* worm = parts.worm.Get()) {
    Looks::Animate(*worm, 0, prefix + "appear", false);
    Looks::Queue(*worm, 0, prefix + "idle", true);
  }
  co_await engine::Seconds(4);
  wormAnimation = prefix + "hide";
  if (Node* worm = parts.worm.Get()) Looks::Animate(*worm, 0, prefix + "hide", false);
  co_await engine::Seconds(0.333);
  // If the worm was eaten meanwhile, the state already belongs to someone else and must not be
  // overwritten.
  if (seedState == SeedState::Worm) {
    seedState = SeedState::Default;
    Show(parts.worm, false);
  }
  if (IsShown(parts.tutorArrow)) Show(parts.tutorArrow, false);
  wormAnimation.clear();
}

// Works once: a second call finds no saucer and returns null.
Node* Seed::TakeUFO() {
  Node* saucer = parts.UFO.Get();
  if (saucer == nullptr) return nullptr;
  saucer->SetActive(true);
  saucer->SetParent(nullptr, true);
  // Dropping the reference keeps later redraws from hiding a saucer the seed no longer owns.
  parts.UFO.Reset();
  return saucer;
}

// Parts not listed here, such as the bomb, the laser and the worm, keep the sorting order they
// had.
void Seed::SetLayer(int layer) {
  auto order = [](const engine::Ref<Node>& part, int value) {
    if (Node* n = part.Get())
      for (const auto& component : n->Components())
        if (auto* renderer = dynamic_cast<engine::Renderer*>(component.get())) renderer->sortingOrder = value;
  };
  for (const auto* part : {&parts.good, &parts.eatenGood, &parts.bad, &parts.eatenBad, &parts.mesh, &parts.meshBad,
                           &parts.meshEaten, &parts.meshColor, &parts.line})
    order(*part, layer);
  order(parts.background, layer - 1);
}

namespace {
void SetQuadColor(const engine::Ref<Node>& part, engine::Color c) {
  if (Node* n = part.Get())
    if (auto* quad = n->GetComponent<engine::QuadMesh>()) quad->color = c;
}
/// The four points go round the quad (inner left, outer left, outer right, inner right), which is
/// the order the engine's quad draws its two triangles in.
void SetMeshPos(const engine::Ref<Node>& part, const std::array<Vec3, 4>& p) {
  if (Node* n = part.Get())
    if (auto* quad = n->GetComponent<engine::QuadMesh>())
      quad->SetVertices({p[0].xy(), p[1].xy(), p[2].xy(), p[3].xy()});
}
}  // namespace

void Seed::SetColorGood(engine::Color c) { SetQuadColor(parts.mesh, c); }
void Seed::SetColorBad(engine::Color c) { SetQuadColor(parts.meshBad, c); }

void Seed::SetLinePositions(const std::array<Vec3, 4>& positions, const std::array<Vec3, 4>& positionsOverlay) {
  if (Node* n = parts.line.Get())
    if (auto* line = n->GetComponent<engine::LineRenderer>())
      line->SetPositions({positions[0].xy(), positions[1].xy(), positions[2].xy(), positions[3].xy()});
  SetMeshPos(parts.mesh, positions);
  SetMeshPos(parts.meshBad, positions);
  SetMeshPos(parts.meshColor, positions);
  // The bitten quad has its own corners, so it can differ in shape from the whole cell.
  SetMeshPos(parts.meshEaten, positionsOverlay);
  // The edge from corner 0 to corner 3 sets the reach: a length of 0.56 gives 0.2. HowIsPointIn
  // divides by this, so the two corners must not coincide.
  meshSize = (positions[3] - positions[0]).Length() / 2.8f;
}

void Seed::SetStalk(engine::Vec2 end, float width) {
  // From now on UpdateVisual redraws with this end and width instead of its provisional length.
  // They are stored even if there is no stalk node.
  stalkDrawn = true;
  stalkEnd = end;
  stalkWidth = width;
  if (Node* stalk = parts.lineRend.Get()) Looks::SetLine(*stalk, {{0, 0}, end}, width);
}

void Seed::SetLocalPosRot(Vec3 pos, float rot) {
  // Moves the looks under the pivot, not the seed's node, so the place HowIsPointIn measures from
  // stays put. Seeds without a pivot ignore the call.
  if (Node* pivot = parts.goodPivot.Get()) {
    pivot->SetLocalPosition(pos);
    pivot->SetLocalRotation(rot);
  }
}

}  // namespace grainfall
