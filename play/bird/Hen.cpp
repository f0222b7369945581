/*
 * Turns requests such as Run, Attack or Fail into animation names and sounds, chosen by the weapon
 * reported at that moment. SetAnimation and AddAnimation note each request in tracks and pass it
 * on to Looks; GetTrack and WriteSnapshot read that record, not the rig. The trail is a looping
 * coroutine that starts a short photo coroutine per slot, all sharing one camera. Update draws the
 * bird back to its holder's origin, and Awake routes rig events to HandleEvent for their sounds.
 */
#include "play/bird/Hen.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "art/sound/SoundLibrary.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "play/flow/Gameplay.h"
#include "play/flow/MainSceneParts.h"
#include "play/level/Level.h"
#include "play/looks/Looks.h"

namespace grainfall {

using engine::Node;

Hen::Hen(Node* fog) : fog(fog) {}

Hen::Hen(Node* fog, const Trail& trail) : fog(fog), trailCamera(trail.camera), henPhotos(trail.photos) {
  for (Node* emitter : trail.particles) trailParticles.emplace_back(emitter);
}

void Hen::SetSkin(const std::string& skinName) {
  skin = skinName;
  Looks::SetSkin(GetNode(), skinName);
}

// An installed currentWeapon callback wins over the weapon field, so SetWeapon shows no effect
// while there is one.
WeaponType Hen::GetWeapon() const {
  const auto& worn = MainSceneParts::Get().currentWeapon;
  return worn ? worn() : weapon;
}

// The result is also a stem: callers append "_attack" or "_fail", so a pistol gives
// "run_glock_attack". Only the beak's run depends on the fruit, and without a gameplay or level it
// is plain "run".
std::string Hen::GetRunAnimationString() const {
  switch (GetWeapon()) {
    case WT_Rifle: return "run_ak47";
    case WT_Pistol: return "run_glock";
    case WT_ShotGun: return "run_shotgun";
    case WT_Knife: return "run_knife";
    case WT_Beak: break;
  }
  Gameplay* gameplay = Gameplay::Instance();
  Level* level = gameplay != nullptr ? gameplay->GetCurrentLevel() : nullptr;
  return level != nullptr && level->GetFruitType() == Level::Watermelon ? "run_water" : "run";
}

void Hen::SetAnimation(int track, const std::string& name, bool loop) {
  // Replaces the whole record, queued animation included, so a move must call SetAnimation before
  // AddAnimation or its follow-up is lost from the record.
  tracks[track] = Track{name, loop, "", false};
  Looks::Animate(GetNode(), track, name, loop);
}

void Hen::AddAnimation(int track, const std::string& name, bool loop) {
  // The record holds one follow-up per track; a second call overwrites the first here, though both
  // requests reach Looks.
  tracks[track].queued = name;
  tracks[track].queuedLoop = loop;
  Looks::Queue(GetNode(), track, name, loop);
}

const Hen::Track& Hen::GetTrack(int track) const {
  // A static empty track gives the returned reference something lasting to point at when the track
  // was never set.
  static const Track none;
  auto it = tracks.find(track);
  return it == tracks.end() ? none : it->second;
}

// Silent for the knife and the beak, which lets Fail and FailFly call it for every weapon but the
// beak without checking for a gun.
void Hen::PlayShot() {
  switch (GetWeapon()) {
    case WT_Rifle: Looks::Sound(GetNode(), "ak47"); break;
    case WT_Pistol: Looks::Sound(GetNode(), "glock"); break;
    case WT_ShotGun: Looks::Sound(GetNode(), "shotgun"); break;
    default: break;
  }
}

void Hen::Run() { SetAnimation(1, GetRunAnimationString(), true); }

void Hen::Attack() {
  switch (GetWeapon()) {
    case WT_Rifle:
    case WT_Pistol:
    case WT_ShotGun:
      // A gun fires on track 0 while the run goes on on track 1.
      SetAnimation(0, GetRunAnimationString() + "_attack", false);
      PlayShot();
      break;
    case WT_Knife:
      // The strike takes the run's own track and plays once, so the looping run has to be queued
      // behind it.
      SetAnimation(1, "run_knife_attack", false);
      AddAnimation(1, GetRunAnimationString(), true);
      break;
    case WT_Beak:
      SetAnimation(1, "jump", false);
      AddAnimation(1, GetRunAnimationString(), true);
      break;
  }
}

void Hen::TakeWorn() {
  if (GetWeapon() != WT_Beak) {
    Attack();
    return;
  }
  SetAnimation(1, "jump_empty", false);
  AddAnimation(1, GetRunAnimationString(), true);
}

void Hen::Fail() {
  if (GetWeapon() == WT_Beak) {
    SetAnimation(1, "jump_fail", false);
    return;
  }
  SetAnimation(1, GetRunAnimationString() + "_fail", false);
  PlayShot();
}

void Hen::FailFly() {
  if (GetWeapon() == WT_Beak) {
    SetAnimation(1, "jump_fly", false);
    return;
  }
  PlayShot();
  SetAnimation(1, GetRunAnimationString() + "_fail", false);
}

void Hen::BadPshik() { Looks::Play(GetNode(), "badPshik"); }

void Hen::SetTrailActive(bool active) {
  trailActive = active;
  StopRoutine(trailCoroutine);  // a fire restarted during fire keeps one trail, not two
  if (active) trailCoroutine = StartRoutine(TrailCoroutine());
  // A photo coroutine already under way is not stopped with the trail, so the camera is switched
  // off here at once.
  if (Node* camera = trailCamera.Get(); camera != nullptr && !active) camera->SetActive(false);
  // During fire the bird runs three times as fast.
  Looks::SetTimeScale(GetNode(), active ? 3.0f : 1.0f);
}

engine::Routine Hen::TrailCoroutine() {
  // One after-image every 0.05 s of real time: a freeze does not thin the trail out.
  const int slots = trailParticles.empty() ? kTrailSlots : static_cast<int>(trailParticles.size());
  while (true) {
    if (trailCounter < static_cast<int>(trailParticles.size())) StartRoutine(TakeTrailPhoto(trailCounter));
    // With 4 slots the counter goes 0, 1, 2, 3, 0. It keeps cycling without emitters, when no
    // photo is taken, and a restarted trail resumes from the slot it had reached.
    trailCounter = (trailCounter + 1) % slots;
    co_await engine::RealSeconds(0.05);
  }
}

engine::Routine Hen::TakeTrailPhoto(int slot) {
  Node* camera = trailCamera.Get();
  Node* emitter = trailParticles[static_cast<size_t>(slot)].Get();
  auto* lens = camera != nullptr ? camera->GetComponent<engine::Camera>() : nullptr;
  auto* particles = emitter != nullptr ? emitter->GetComponent<engine::ParticleSystem>() : nullptr;
  // Emitters and pictures are separate lists that may differ in length; a slot lacking either ends
  // here, before the camera is touched.
  if (lens == nullptr || particles == nullptr || static_cast<size_t>(slot) >= henPhotos.size()) co_return;
  // The bird turns as it runs round the fruit: its middle lies along its own up, not the world's.
  // Centred on the world's up, a bird on the fruit's side or underneath came out cut by the
  // picture's edge, and its after-image showed that straight edge as a square around it.
  const float lean = GetNode().GetRotation() * engine::kDeg2Rad;
  // The world's up turned by the lean: at 90 degrees it is (-1, 0), so a bird at (2, 0) is centred
  // on (1.25, 0).
  const engine::Vec3 up{-std::sin(lean), std::cos(lean), 0};
  const engine::Vec3 centre = GetNode().GetPosition() + up * kTrailCentreHeight;
  camera->SetPosition(centre);
  lens->target = henPhotos[static_cast<size_t>(slot)];
  camera->SetActive(true);
  emitter->SetPosition(centre);
  particles->settings.picture = henPhotos[static_cast<size_t>(slot)];
  particles->Play();
  // Drawn in this frame's render step only: the picture keeps this pose while it fades.
  co_await engine::EndOfFrame();
  // Looked up again because the node may have been destroyed while the coroutine waited.
  if (Node* c = trailCamera.Get()) c->SetActive(false);
}

void Hen::SetFogEnabled(bool isOn) {
  if (Node* f = fog.Get()) f->SetActive(isOn);
}

void Hen::Awake() {
  // The bird's rig asks for its sounds through named events.
  if (auto* rig = GetNode().GetComponent<engine::SkeletonAnimation>()) {
    // The callback holds a Ref rather than a bare this, so an event arriving after the bird is
    // gone does nothing.
    engine::Ref<Hen> self(this);
    rig->GetAnimationState().onEvent = [self](engine::TrackEntry&, const engine::AnimationEvent& e) {
      if (Hen* hen = self.Get()) hen->HandleEvent(e.name);
    };
  }
}

void Hen::HandleEvent(const std::string& eventName) {
  if (eventName == "fail") {
    Looks::Sound(GetNode(), "fail");
    return;
  }
  if (eventName != "couch") return;
  // The coughs the sound library has (none is a silent cough, not an error).
  static const std::vector<std::string> coughs = [] {
    std::vector<std::string> found;
    for (const std::string& name : art::SoundLibrary::Names())
      if (name.rfind("cough", 0) == 0) found.push_back(name);
    return found;
  }();
  if (coughs.empty()) return;
  Looks::Sound(GetNode(), coughs[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(coughs.size())))]);
}

void Hen::Update() {
  Gameplay* gameplay = Gameplay::Instance();
  if (gameplay != nullptr && gameplay->IsPaused()) return;
  // Without a parent the local position is the world position, and settling would drag a detached
  // bird towards the world's origin.
  if (GetNode().GetParent() == nullptr) return;
  Settle(engine::Time::deltaTime);
}

void Hen::Settle(float dt) {
  Node& node = GetNode();
  const engine::Vec3 local = node.localPosition();
  if (!(local == engine::Vec3{})) {
    const float step = 5.0f * dt;
    const float distance = local.Length();
    // Moves straight at the origin and snaps when the step would overshoot. With dt 0.02 the step
    // is 0.1, so an offset of 0.25 shrinks to 0.15. The distance is never zero here, as the zero
    // offset was ruled out above.
    node.SetLocalPosition(step > distance ? engine::Vec3{} : local - local * (step / distance));
  }
  // The signed shorter way back to zero: a rotation of 350 gives 10, so the bird turns on through
  // 360 instead of unwinding 350 degrees.
  const float a = engine::DeltaAngle(node.localRotation(), 0.0f);
  if (a != 0) {
    const float step = 180.0f * dt;
    node.SetLocalRotation(step > std::fabs(a) ? 0.0f : node.localRotation() + (a > 0 ? step : -step));
  }
}

void Hen::WriteSnapshot(nlohmann::json& root) const {
  nlohmann::json animation = nlohmann::json::object();
  // JSON object keys must be strings, hence the converted track index. Only the animation set last
  // is written, not the queued one.
  for (const auto& [index, track] : tracks) animation[std::to_string(index)] = track.animation;
  const engine::Vec3 p = GetNode().GetPosition();
  root["bird"] = {{"x", p.x},
                  {"y", p.y},
                  {"animation", std::move(animation)},
                  {"skin", skin},
                  {"attached", GetNode().GetParent() != nullptr},
                {"trail", trailActive},
                {"trailCounter", trailCounter}};
}

}  // namespace grainfall
