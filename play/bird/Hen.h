#pragma once
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "core/BaseSceneManager.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderTexture.h"
#include "play/bird/WeaponType.h"

namespace grainfall {

/// The player's bird. It decides nothing: the level controller flies it in, attaches it to the
/// fruit's holder and tells it which move a strike, a worm or a failure calls for. On its own it
/// settles onto its holder (5 units/s, 180 degrees/s) while the level is live.
class Hen : public BaseSceneManager<Hen> {
 public:
  /// What the rig plays on one track: the animation set last and what is queued after it.
  struct Track {
    std::string animation;
    bool loop = false;
    std::string queued;
    bool queuedLoop = false;
  };

  /// The after-image trail of the fire power-up: a camera that sees only the bird, one picture
  /// per slot that it draws into, and one emitter per slot that shows its picture fading away.
  struct Trail {
    engine::Node* camera = nullptr;
    std::vector<engine::Node*> particles;
    std::vector<engine::RenderTexturePtr> photos;
  };
  /// Render layer of the bird's own drawing: the trail camera sees nothing else.
  static constexpr int kBirdRenderLayer = 3;
  /// The trail camera's view is centred this far above the bird's feet along the bird's own up
  /// (the middle of the bird at full stretch, mid-peck), so the picture holds the whole bird
  /// however it leans on the fruit.
  static constexpr float kTrailCentreHeight = 0.75f;

  explicit Hen(engine::Node* fog = nullptr);
  Hen(engine::Node* fog, const Trail& trail);

  void SetSkin(const std::string& skinName);
  void Run();
  void Attack();
  void TakeWorn();
  void Fail();
  void FailFly();
  void BadPshik();
  void SetTrailActive(bool active);
  void SetFogEnabled(bool isOn);
  std::string GetRunAnimationString() const;

  /// The weapon of the worn skin, asked anew on every move; a game without the skins (tests of
  /// the bare rules) uses the one set here, the beak until then.
  void SetWeapon(WeaponType w) { weapon = w; }
  WeaponType GetWeapon() const;
  const Track& GetTrack(int track) const;
  const std::string& GetSkin() const { return skin; }
  bool IsTrailActive() const { return trailActive; }
  /// The after-image slot the trail fills next (cycles over the emitters, kTrailSlots without).
  int GetTrailCounter() const { return trailCounter; }
  static constexpr int kTrailSlots = 4;

  /// Offset from the bird's position to its beak point; each fruit sets it in its layout.
  engine::Vec3 correction{};

  void WriteSnapshot(nlohmann::json& root) const override;
  std::string_view SnapshotSection() const override { return "bird"; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void HandleEvent(const std::string& eventName);
  void SetAnimation(int track, const std::string& name, bool loop);
  void AddAnimation(int track, const std::string& name, bool loop);
  void PlayShot();
  void Settle(float dt);
  engine::Routine TrailCoroutine();
  /// Draws the bird into slot `slot` this frame and lets its emitter show it where it stands.
  engine::Routine TakeTrailPhoto(int slot);

  engine::Ref<engine::Node> fog;
  engine::Ref<engine::Node> trailCamera;
  std::vector<engine::Ref<engine::Node>> trailParticles;
  std::vector<engine::RenderTexturePtr> henPhotos;
  WeaponType weapon = WT_Beak;
  std::map<int, Track> tracks;
  std::string skin;
  bool trailActive = false;
  int trailCounter = 0;
  engine::RoutineHandle trailCoroutine;
};

}  // namespace grainfall
