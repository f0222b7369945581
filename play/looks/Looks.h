#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/Phrase.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Node.h"

namespace grainfall {

/// The one place where the game's rules reach the looks of a node: its rig, its particles and
/// its sounds, each named. A node without the matching engine component is left as it is, so the
/// rules run the same with or without the art attached (headless tests build bare nodes).
class Looks {
 public:
  /// Draws the node with the look `lookId` ("corn/seed_good"); "" draws nothing.
  static void AttachSprite(engine::Node& node, const std::string& lookId);
  /// Gives the node the rig `rig` ("bird", "worm") to play named animations on: drawn in the
  /// world, or by the canvas when the node lies under one. A rig the art lacks leaves it bare.
  static void AttachRig(engine::Node& node, const std::string& rig);
  /// Gives the node an animator playing the states of `controller` (PlayState).
  static void AttachAnimator(engine::Node& node, std::shared_ptr<const engine::AnimatorController> controller);
  /// Back to the rig's setup pose with empty tracks (a card or figure shown afresh).
  static void Restart(engine::Node& node);
  /// Sets `animation` on `track` of the node's rig (looping or once).
  static void Animate(engine::Node& node, int track, const std::string& animation, bool loop);
  /// Queues `animation` after the current one on `track`.
  static void Queue(engine::Node& node, int track, const std::string& animation, bool loop);
  /// Whether the art has a rig of that name.
  static bool HasRig(const std::string& rig);
  /// Holds `track` of the node's rig still at `time` seconds into its animation (a gauge).
  static void FreezeAnimationAt(engine::Node& node, int track, float time);
  /// Shows the look `lookId` on the first sprite of the node or its children; false if none.
  static bool SetFirstSpriteLook(engine::Node& node, const std::string& lookId);
  /// Pitch of the looping sound started by SoundLoop (nothing if it was never started).
  static void SetSoundLoopPitch(engine::Node& node, const std::string& sound, float pitch);
  /// Skin of the node's rig, by name.
  static void SetSkin(engine::Node& node, const std::string& skin);
  /// Time scale of the node's rig.
  static void SetTimeScale(engine::Node& node, float timeScale);
  /// Plays the particle system of the node's child named `particles`.
  static void Play(engine::Node& node, const std::string& particles);
  /// Plays the sound `sound` at the node.
  static void Sound(engine::Node& node, const std::string& sound);
  /// Plays `sound` once at `pitch` on the node's child source of that name, so the pitch stays
  /// with that sound and the node's other sounds keep theirs.
  static void SoundAtPitch(engine::Node& node, const std::string& sound, float pitch);
  /// Starts the looping sound `sound` on the node's child of that name (made on first use), so
  /// it can be stopped alone while one-shots on the node play on.
  static void SoundLoop(engine::Node& node, const std::string& sound);
  /// Stops the looping sound started by SoundLoop (nothing if none plays).
  static void StopSoundLoop(engine::Node& node, const std::string& sound);
  /// Plays `sound` once on the node's child of that name, so StopSound can cut it short.
  static void SoundStoppable(engine::Node& node, const std::string& sound);
  /// Stops what SoundStoppable or SoundLoop plays on that child (nothing if none plays).
  static void StopSound(engine::Node& node, const std::string& sound) { StopSoundLoop(node, sound); }
  /// Is the node's child source of that name playing?
  static bool IsSoundPlaying(const engine::Node& node, const std::string& sound);
  /// Plays the named state of the node's animator from its start ("Base Layer.Up").
  static void PlayState(engine::Node& node, const std::string& state);
  /// Text of the node's descendant named `child` (UI text).
  static void SetText(engine::Node& node, const std::string& child, const std::string& text);
  /// The same with a phrase of the string tables: the label follows the language from now on.
  static void SetText(engine::Node& node, const std::string& child, const Phrase& phrase);
  /// Sorting order of every renderer on the node (sprites, rigs, particles).
  static void SetSortingOrder(engine::Node& node, int order);
  /// Points (in the node's space) and width of the node's line.
  static void SetLine(engine::Node& node, std::vector<engine::Vec2> points, float width);
  /// Switches off every sprite, line and quad drawn by the node and its children (rigs stay).
  static void HideSprites(engine::Node& node);
  /// Switches off every rig drawn by the node and its children (a seed whose look is a rig).
  static void HideRigs(engine::Node& node);
  /// The art's name of a fruit type ("corn", "garnet"), for looks named after the fruit.
  static const char* FruitName(int fruitType);
  /// A free copy (a root of the scene) of `visual` at its world position and rotation, keeping
  /// its look; with `worldScale` the copy's scale is the visual's world scale.
  static engine::Node* CopyFree(const engine::Node& visual, bool worldScale);
};

}  // namespace grainfall
