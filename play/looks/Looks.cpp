/*
 * Carries out the game's requests for pictures, animation, particles and sound on a node by
 * finding or adding the engine component concerned. The attach calls come first and put a sprite,
 * rig or animator on the node; later calls look that component up again each time and do nothing
 * when it is absent. Particle systems and separately controlled sounds live on child nodes named
 * after the effect or sound, made on first use, so the child's name is the key by which later
 * calls find them. Nothing is cached here: the state is in the nodes themselves.
 */
#include "play/looks/Looks.h"

#include <algorithm>
#include <array>
#include <vector>

#include "art/LookLibrary.h"
#include "art/RigLibrary.h"
#include "art/sound/SoundLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QuadMesh.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "play/flow/Gameplay.h"
#include "play/ui/LocalizedText.h"
#include "play/looks/LookEffects.h"
#include "play/ui/RigView.h"

namespace grainfall {

using engine::Node;

namespace {

engine::SkeletonAnimation* RigOf(Node& node) { return node.GetComponent<engine::SkeletonAnimation>(); }

// Searches depth first, finishing one child's whole subtree before its next sibling, and returns
// the first match. The node itself is not tested. With duplicate names, a deep match under an
// early child wins over a direct child further on.
Node* FindDescendant(Node& node, const std::string& name) {
  for (const auto& child : node.Children()) {
    if (child->GetName() == name) return child.get();
    if (Node* found = FindDescendant(*child, name)) return found;
  }
  return nullptr;
}

// Looks at direct children only, so an effect of the same name deeper in the tree is not mistaken
// for this node's own.
Node* FindChild(Node& node, const std::string& name) {
  for (const auto& child : node.Children())
    if (child->GetName() == name) return child.get();
  return nullptr;
}

// Falls back to corn when there is no gameplay or no current level, so effects can also be played
// outside a level.
std::string CurrentFruit() {
  Gameplay* gameplay = Gameplay::Instance();
  Level* level = gameplay != nullptr ? gameplay->GetCurrentLevel() : nullptr;
  return Looks::FruitName(level != nullptr ? level->GetFruitType() : Level::Corn);
}

}  // namespace

// The position in the array is the fruit type's number, so the order must follow that numbering
// and a new type needs its name at the matching index. Valid types are 0 to 12; -1 or 13 gives
// "corn". The sign is tested before the cast, as a negative number would turn into a huge size_t.
const char* Looks::FruitName(int fruitType) {
  static constexpr std::array<const char*, 13> names{"corn",     "pea",    "watermelon", "garnet", "raspberry",
                                                     "blackberry", "cherry", "rotator",    "pistachio", "almond",
                                                     "hazelnut", "durian", "apple"};
  return fruitType >= 0 && static_cast<size_t>(fruitType) < names.size() ? names[static_cast<size_t>(fruitType)] : "corn";
}

void Looks::AttachSprite(Node& node, const std::string& lookId) {
  if (lookId.empty()) return;
  auto* sprite = node.AddComponent<engine::SpriteRenderer>();
  sprite->look = lookId;
  // A look is drawn at the world size it was designed for; the node's scale sizes it from there.
  if (const art::Look* look = art::LookLibrary::Find(lookId); look != nullptr && !look->ui) sprite->size = look->size;
}

void Looks::AttachRig(Node& node, const std::string& rig) {
  std::shared_ptr<const engine::SkeletonData> data = art::RigLibrary::Find(rig);  // warns when missing
  if (!data) return;
  // Has to be read before the branches below, since both move `data` away and leave it empty.
  const bool rests = data->FindAnimation("idle") != nullptr;
  engine::SkeletonAnimation* skeleton = nullptr;
  // The choice is made once, from the node's parents at this moment, so the node must already hang
  // in its final place under the canvas or in the world.
  if (node.GetComponentInParent<engine::Canvas>() != nullptr) {
    skeleton = node.AddComponent<engine::SkeletonGraphic>(std::move(data));
    RigView::Of(node);
  } else {
    skeleton = node.AddComponent<engine::SkeletonAnimation>(std::move(data));
    node.AddComponent<engine::SkeletonRenderer>();
  }
  // A figure with a resting loop plays it until the game asks for something else.
  if (rests) skeleton->GetAnimationState().SetAnimation(0, "idle", true);
}

void Looks::AttachAnimator(Node& node, std::shared_ptr<const engine::AnimatorController> controller) {
  node.AddComponent<engine::Animator>(std::move(controller));
}

// Replaces what plays on this track; other tracks are left alone.
void Looks::Animate(Node& node, int track, const std::string& animation, bool loop) {
  engine::SkeletonAnimation* rig = RigOf(node);
  if (rig == nullptr) return;
  rig->GetAnimationState().SetAnimation(track, animation, loop);
  rig->Advance(0);  // the new pose shows in this same frame
}

void Looks::Queue(Node& node, int track, const std::string& animation, bool loop) {
  if (engine::SkeletonAnimation* rig = RigOf(node)) rig->GetAnimationState().AddAnimation(track, animation, loop, 0);
}

bool Looks::HasRig(const std::string& rig) {
  const std::vector<std::string>& names = art::RigLibrary::Names();
  return std::find(names.begin(), names.end(), rig) != names.end();
}

// Needs an animation already set on the track and does nothing otherwise. Time scale 0 on the
// entry stops this track only, while the rig's other tracks run on. Advancing by 0 then applies
// the pose at the new time at once.
void Looks::FreezeAnimationAt(Node& node, int track, float time) {
  engine::SkeletonAnimation* rig = RigOf(node);
  if (rig == nullptr) return;
  if (engine::TrackEntry* entry = rig->GetAnimationState().GetCurrent(track)) {
    entry->trackTime = time;
    entry->timeScale = 0;
    rig->Advance(0);
  }
}

bool Looks::SetFirstSpriteLook(Node& node, const std::string& lookId) {
  auto* sprite = node.GetComponentInChildren<engine::SpriteRenderer>(true);
  if (sprite == nullptr) return false;
  sprite->look = lookId;
  // A texture set earlier would otherwise still belong to the old look.
  sprite->texture = nullptr;  // baked again from the new look
  return true;
}

void Looks::SetSoundLoopPitch(Node& node, const std::string& sound, float pitch) {
  for (const auto& child : node.Children())
    if (child->GetName() == sound)
      if (engine::AudioSource* source = child->GetComponent<engine::AudioSource>()) source->SetPitch(pitch);
}

void Looks::SetSkin(Node& node, const std::string& skin) {
  engine::SkeletonAnimation* rig = RigOf(node);
  if (rig == nullptr) return;
  rig->GetSkeleton().SetSkin(skin);  // an unknown skin warns once and keeps the current one
  rig->Advance(0);
}

void Looks::SetTimeScale(Node& node, float timeScale) {
  if (engine::SkeletonAnimation* rig = RigOf(node)) rig->timeScale = timeScale;
}

void Looks::Restart(Node& node) {
  if (engine::SkeletonAnimation* rig = RigOf(node)) rig->Reinitialise();
}

void Looks::PlayState(Node& node, const std::string& state) {
  if (auto* animator = node.GetComponent<engine::Animator>()) animator->Play(state);
}

// Works in three cases. Without a system, the settings are looked up by name and a system is
// added, on an existing child of that name if there is one. With a system, it is simply played
// again. The victory debris also gets its look refreshed first. An inactive node plays nothing and
// creates nothing.
void Looks::Play(Node& node, const std::string& particles) {
  if (!node.IsActiveInHierarchy()) return;
  Node* emitter = FindChild(node, particles);
  engine::ParticleSystem* system = emitter != nullptr ? emitter->GetComponent<engine::ParticleSystem>() : nullptr;
  const bool debris = particles == "fruitParts";
  if (system == nullptr) {
    std::optional<engine::ParticleSettings> settings = LookEffects::Settings(particles, CurrentFruit());
    // Checked before any child is created, so a misspelt name leaves no empty node behind.
    if (!settings) {
      engine::Log::Warning("no particle effect named '" + particles + "'");
      return;
    }
    // Made on first use and kept: the next play of the same effect reuses it.
    if (emitter == nullptr) emitter = Node::Create(particles, &node);
    system = emitter->AddComponent<engine::ParticleSystem>(std::move(*settings));
    system->sortingOrder = LookEffects::kSortingOrder;
  } else if (debris) {
    // The kept system may date from a level with another fruit, so the look is chosen again: after
    // corn, a pea level switches to the pea debris or to the crumb. The name is known to be
    // "fruitParts" here, so the settings exist and can be dereferenced.
    system->settings.look = LookEffects::Settings(particles, CurrentFruit())->look;
  }
  system->Play();
}

// Uses one source on the node itself for its one-shots. StopSound and SetSoundLoopPitch search the
// children, so they do not reach sounds started here.
void Looks::Sound(Node& node, const std::string& sound) {
  if (!node.IsActiveInHierarchy()) return;
  std::shared_ptr<const engine::AudioClip> clip = art::SoundLibrary::Get(sound);
  if (!clip) return;
  engine::AudioSource* source = node.GetComponent<engine::AudioSource>();
  if (source == nullptr) source = node.AddComponent<engine::AudioSource>();
  source->PlayOneShot(std::move(clip));
}

namespace {
/// The source on the node's child named after the sound, made on first use.
engine::AudioSource* ChildSource(Node& node, const std::string& sound) {
  Node* holder = nullptr;
  for (const auto& child : node.Children())
    if (child->GetName() == sound) holder = child.get();
  if (holder == nullptr) holder = Node::Create(sound, &node);
  engine::AudioSource* source = holder->GetComponent<engine::AudioSource>();
  return source != nullptr ? source : holder->AddComponent<engine::AudioSource>();
}

// Shared by SoundLoop and SoundStoppable, which differ only in the loop flag. Both use the same
// child for the same sound name, so starting one takes over the source of the other. The clip is
// fetched first, so a sound without a clip creates no child.
void PlayOnChild(Node& node, const std::string& sound, bool loop) {
  if (!node.IsActiveInHierarchy()) return;
  std::shared_ptr<const engine::AudioClip> clip = art::SoundLibrary::Get(sound);
  if (!clip) return;
  engine::AudioSource* source = ChildSource(node, sound);
  source->SetClip(std::move(clip));
  source->SetLoop(loop);
  source->Play();
}
}  // namespace

void Looks::SoundLoop(Node& node, const std::string& sound) { PlayOnChild(node, sound, true); }

// The pitch belongs to the source, which is why this sound gets a child of its own instead of the
// source that Sound uses.
void Looks::SoundAtPitch(Node& node, const std::string& sound, float pitch) {
  if (!node.IsActiveInHierarchy()) return;
  std::shared_ptr<const engine::AudioClip> clip = art::SoundLibrary::Get(sound);
  if (!clip) return;
  engine::AudioSource* source = ChildSource(node, sound);
  source->SetPitch(pitch);
  source->PlayOneShot(std::move(clip));
}

void Looks::SoundStoppable(Node& node, const std::string& sound) { PlayOnChild(node, sound, false); }

// The first child of that name that has a source decides the answer. A sound that was never
// started has no such child and gives false.
bool Looks::IsSoundPlaying(const Node& node, const std::string& sound) {
  for (const auto& child : node.Children())
    if (child->GetName() == sound)
      if (const auto* source = child->GetComponent<engine::AudioSource>()) return source->IsPlaying();
  return false;
}

void Looks::StopSoundLoop(Node& node, const std::string& sound) {
  for (const auto& child : node.Children())
    if (child->GetName() == sound)
      if (engine::AudioSource* source = child->GetComponent<engine::AudioSource>()) source->Stop();
}

// Only the first descendant of that name is considered; if it has no Text component, nothing is
// written.
void Looks::SetText(Node& node, const std::string& child, const std::string& text) {
  Node* label = FindDescendant(node, child);
  if (label == nullptr) return;
  if (auto* t = label->GetComponent<engine::Text>()) t->SetText(text);
}

void Looks::SetText(Node& node, const std::string& child, const Phrase& phrase) {
  if (Node* label = FindDescendant(node, child)) LocalizedText::Show(*label, phrase);
}

// Reaches the renderers on this node alone. Children, including the particle emitters made by
// Play, keep their own order.
void Looks::SetSortingOrder(Node& node, int order) {
  for (const auto& component : node.Components())
    if (auto* renderer = dynamic_cast<engine::Renderer*>(component.get())) renderer->sortingOrder = order;
}

void Looks::SetLine(Node& node, std::vector<engine::Vec2> points, float width) {
  if (auto* line = node.GetComponent<engine::LineRenderer>()) {
    line->SetPositions(std::move(points));
    line->width = width;
  }
}

// Disables the drawing components and not the nodes, so the nodes stay active and Play and Sound
// still work on them.
void Looks::HideSprites(Node& node) {
  std::vector<engine::SpriteRenderer*> sprites;
  node.GetComponentsInChildren(sprites, true);
  for (engine::SpriteRenderer* sprite : sprites) sprite->SetEnabled(false);
  // Shapes drawn as lines (pods, stalks) are part of the picture too.
  std::vector<engine::LineRenderer*> lines;
  node.GetComponentsInChildren(lines, true);
  for (engine::LineRenderer* line : lines) line->SetEnabled(false);
  // So are the quads that cut a fruit into cells.
  std::vector<engine::QuadMesh*> quads;
  node.GetComponentsInChildren(quads, true);
  for (engine::QuadMesh* quad : quads) quad->SetEnabled(false);
}

// Only the renderer is disabled; the animation component stays as it was. AttachRig adds this
// renderer for rigs in the world, not for those under a canvas.
void Looks::HideRigs(Node& node) {
  std::vector<engine::SkeletonRenderer*> rigs;
  node.GetComponentsInChildren(rigs, true);
  for (engine::SkeletonRenderer* rig : rigs) rig->SetEnabled(false);
}

namespace {
/// The drawn parts of `from` (its sprite or quad, and those of its shown children) onto `to`.
void CopyDrawing(const Node& from, Node& to) {
  if (const auto* sprite = from.GetComponent<engine::SpriteRenderer>()) {
    auto* look = to.AddComponent<engine::SpriteRenderer>();
    look->look = sprite->look;
    look->texture = sprite->texture;  // a picture drawn at run time (a rotator's sector)
    look->pivot = sprite->pivot;
    look->size = sprite->size;
    look->color = sprite->color;
    look->sortingOrder = sprite->sortingOrder;
  }
  if (const auto* quad = from.GetComponent<engine::QuadMesh>()) {
    auto* copy = to.AddComponent<engine::QuadMesh>();
    copy->SetVertices(quad->Vertices());
    copy->color = quad->color;
    copy->look = quad->look;
    copy->uvs = quad->uvs;
    copy->sortingOrder = quad->sortingOrder;
  }
  for (const auto& child : from.Children()) {
    // An inactive child is skipped together with everything beneath it.
    if (!child->IsActiveSelf()) continue;
    Node* part = Node::Create(child->GetName(), &to);
    // Children take their local transforms, so they keep their arrangement relative to the root
    // that CopyFree has placed.
    part->SetLocalPosition(child->localPosition());
    part->SetLocalRotation(child->localRotation());
    part->SetLocalScale(child->localScale());
    CopyDrawing(*child, *part);
  }
}
}  // namespace

engine::Node* Looks::CopyFree(const Node& visual, bool worldScale) {
  Node* copy = Node::Create(visual.GetName(), nullptr);
  copy->SetPosition(visual.GetPosition());
  copy->SetRotation(visual.GetRotation());
  // The copy has no parent to scale it. A visual of scale 0.5 under a parent of scale 2 is seen at
  // 1: with worldScale the copy gets 1 and looks the same size, without it the copy gets 0.5.
  copy->SetLocalScale(worldScale ? visual.GetLossyScale() : visual.localScale());
  CopyDrawing(visual, *copy);
  return copy;
}

}  // namespace grainfall
