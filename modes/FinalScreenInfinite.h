#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SkeletonAnimation;
}

namespace grainfall {

/// The end screen of a feeding run: the score, a record or the best score so far, the flock of
/// the last stage dancing (a record) or sulking, and the ways on: a new run, the menus, the skins
/// and a photo of the score.
class FinalScreenInfinite : public engine::Component {
 public:
  struct Parts {
    engine::Node* backLoser = nullptr;
    engine::Node* backWinner = nullptr;
    engine::Node* restartLoser = nullptr;
    engine::Node* restartWinner = nullptr;
    engine::Node* header = nullptr;
    engine::Node* scoreText = nullptr;
    engine::Node* shine = nullptr;
    std::vector<engine::Node*> birdHolders;  ///< holder k holds k + 1 birds
    engine::Node* birdButton = nullptr;
  };
  static constexpr const char* shineSound = "victory";
  static constexpr const char* click = "click";

  explicit FinalScreenInfinite(const Parts& parts);

  void Init(bool isRecord, int scoreBefore, int currentScore, const std::vector<std::string>& currentSkinNames);

  void Restart();
  void Home();
  void Skins();
  void SharePhoto();

  void WriteSnapshot(nlohmann::json& root) const override;

 private:
  void ShowFlock(bool isRecord);
  void Click();

  engine::Ref<engine::Node> backLoser, backWinner, restartLoser, restartWinner, header, scoreText, shine, birdButton;
  std::vector<engine::Ref<engine::Node>> birdHolders;
  int score = 0;
  std::vector<std::string> skinNames;
  bool isRecord = false;
  bool initialised = false;
  std::string flockAnimation;
};

}  // namespace grainfall
