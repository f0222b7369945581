#pragma once
#include <array>
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderTexture.h"
#include "services/photo/ShareTarget.h"

namespace engine {
class Node;
class SpriteRenderer;
}  // namespace engine

namespace grainfall {

/// The hidden photo studio: it poses the player's bird with three stars and the level line (or
/// a flock with the feeding score), renders the studio once through its own camera into its own
/// render target, saves the picture as "wrennet_photo.png" in the data folder and shares it.
/// Callers show the studio's node first; it hides itself once the share is handed over.
class PhotoLab : public engine::Component {
 public:
  static constexpr const char* photoName = "wrennet_photo.png";
  static constexpr int kPhotoSize = 1080;
  /// The render layer only the studio camera draws.
  static constexpr int kStudioLayer = 30;

  /// Builds the hidden studio as a root of the loaded scene (away from the play area).
  static PhotoLab* Build(engine::Node& sceneRoot);
  /// The folder photos and screenshots are written to (the app's data folder).
  static void SetDataFolder(std::filesystem::path folder);
  static const std::filesystem::path& DataFolder();
  /// Replaces how photos are shared (tests bring a double); null goes back to the desktop way.
  static void SetShareTarget(std::unique_ptr<ShareTarget> target);

  void SharePhotoLevels(int level, int stars, const std::string& text);
  void SharePhotoInfinite(int score, const std::string& text, const std::vector<std::string>& skinNames);

  const std::string& LastPath() const { return lastPath; }
  /// "white" or "black" per star of the last level photo.
  const std::array<std::string, 3>& StarAnimations() const { return starAnimations; }
  void WriteSnapshot(nlohmann::json& root) const override;

 private:
  engine::Routine SharePhotoCoroutine(std::string text);
  void Pose(engine::Node& bird, const std::string& skin, const std::string& pose);
  void SetCaption(const std::string& line);
  static ShareTarget& Target();

  engine::Ref<engine::Node> bird, caption, photoCamera, flock;
  std::array<engine::Ref<engine::Node>, 3> starSkeletons;
  std::vector<std::string> poses;
  engine::RenderTexturePtr photo;
  std::array<std::string, 3> starAnimations{};
  std::string captionText;
  std::string lastPath;
  std::string pose;
};

}  // namespace grainfall
