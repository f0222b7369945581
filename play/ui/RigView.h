#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/LookBinding.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Node;
class SkeletonGraphic;
}  // namespace engine

namespace grainfall {

/// The one way a rig shows on a canvas: a figure played by name (the bird, buttons with
/// animations, stars, rays, HUD overlays). It drives the SkeletonGraphic of its node (or of its
/// child "rig") when there is one and draws its slots in draw order, regions as their looks and
/// polygons in their colours; a node without a rig shows its still look instead, so the menus
/// read the same with or without the rig attached. Either way it remembers what it was asked to
/// play, for the state snapshot. It takes no pointer events unless asked.
class RigView : public engine::Graphic {
 public:
  static constexpr int kTracks = 2;
  /// The child that may carry the rig, scaled to the view (rigs have their own units).
  static constexpr const char* kRigChild = "rig";

  /// The node's RigView, added when missing.
  static RigView& Of(engine::Node& node);

  /// The still look drawn when the node has no rig (a registered look id; "" draws nothing).
  void SetStillLook(std::string look) { stillLook = std::move(look); }
  const std::string& StillLook() const { return stillLook; }

  /// Back to the setup pose with empty tracks and time scale 1 (the rig's "re-initialise").
  void Reinitialise();
  void SetSkin(const std::string& skin);
  /// Plays `animation` on `track` from its start, looping or once.
  void SetAnimation(int track, const std::string& animation, bool loop);
  /// Queues `animation` after the current one on `track`.
  void AddAnimation(int track, const std::string& animation, bool loop);
  void SetTimeScale(float timeScale);
  /// Poses the rig at once, so a newly set animation shows in this frame.
  void UpdateOnce();
  /// True when the rig has played its track's current animation through (a still look: at once).
  bool IsTrackComplete(int track) const;

  const std::string& Skin() const { return skin; }
  /// What `track` plays now: the queued animation once the first has ended, else the one set.
  const std::string& Animation(int track = 0) const;
  bool Looping(int track = 0) const { return tracks[Index(track)].loop; }
  float TimeScale() const { return timeScale; }

  void Paint(engine::UiPainter& painter) const override;

 private:
  struct Track {
    std::string animation;
    bool loop = false;
    std::string queued;
    bool queuedLoop = false;
  };
  /// A slot's look as last drawn, kept resolved from one frame to the next.
  struct BoundLook {
    std::string name;
    engine::LookBinding binding;
  };
  static size_t Index(int track) { return static_cast<size_t>(track < 0 ? 0 : track >= kTracks ? kTracks - 1 : track); }
  engine::SkeletonGraphic* Rig() const;
  void PaintStill(engine::UiPainter& painter) const;
  BoundLook& SlotLook(int slotIndex, std::string_view look) const;

  std::string stillLook;
  std::string skin;
  std::array<Track, kTracks> tracks{};
  float timeScale = 1;
  mutable engine::LookBinding stillBinding_;
  mutable std::vector<BoundLook> slotLooks_;  ///< by slot index, so a change of draw order keeps them
};

}  // namespace grainfall
