#pragma once
#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "play/ui/UiKit.h"

namespace engine {
class SkeletonAnimation;
class TrackEntry;
}  // namespace engine

namespace grainfall {

/// What the level's end screen and the feeding run's end screen have in common: the win and fail
/// backgrounds, the ribbon at the top, the row of buttons over the native ad's slot with the skins
/// button at its left end, and the way that button greets the player.
class FinalScreenKit {
 public:
  /// From the bottom of the interface frame up: the row of buttons, its lowest piece clear of the
  /// native ad's slot, which lies 200 to 460 above the screen's bottom, under the frame's bottom
  /// edge plus 290 at every shape.
  static constexpr float kRowCentre = 455;
  /// From the top of the frame down: the ribbon beside the coin bar.
  static constexpr float kBannerCentre = UiKit::kTopBand + 130;
  static constexpr engine::Vec2 kBannerSize{900, 240};
  /// The ribbon's flat middle, from its centre: its folded ends take a sixth of the width on each side.
  static constexpr engine::Vec2 kBannerCaptionOffset{0, 12};
  static constexpr engine::Vec2 kBannerCaptionSize{580, 130};

  struct Backgrounds {
    engine::Node* winner;
    engine::Node* loser;
  };

  // --- layout ---
  /// The two backgrounds over the whole screen, the win one first.
  static Backgrounds Backs(engine::Node& screen);
  /// A ribbon (`look`) at the top of `frame`.
  static engine::Node* Banner(const std::string& name, engine::Node* frame, const char* look);
  /// A piece of the row of buttons at `x` from the centre.
  static engine::Node* RowPiece(const std::string& name, engine::Node* frame, float x, engine::Vec2 size);
  /// The skins button of the row at `x`, running `handler` under `handlerName`; answers its rig.
  static engine::Node* SkinsButton(engine::Node* frame, float x, const std::string& handlerName,
                                   std::function<void()> handler);
  /// Makes `node` a button drawn by `look` that runs `handler` of the Screen component on `screen`
  /// while that screen lives.
  template <typename Screen>
  static void Bind(engine::Node& node, const char* look, const std::string& handlerName, engine::Node& screen,
                   void (Screen::*handler)()) {
    UiKit::Button(node, look, handlerName, Handler(screen, handler));
  }
  /// `handler` of the Screen component on `screen`, run while that screen lives.
  template <typename Screen>
  static std::function<void()> Handler(engine::Node& screen, void (Screen::*handler)()) {
    engine::Ref<engine::Node> owner(&screen);
    return [owner, handler] {
      if (engine::Node* n = owner.Get())
        if (Screen* s = n->GetComponent<Screen>()) (s->*handler)();
    };
  }

  // --- while shown ---
  static void Show(const engine::Ref<engine::Node>& node, bool visible);
  static engine::SkeletonAnimation* Skeleton(const engine::Ref<engine::Node>& node);
  /// What track 0 of the node's rig plays now, null without a rig or an animation.
  static const engine::TrackEntry* Track0(const engine::Ref<engine::Node>& node);
  /// The skins button's flock comes in, and calls for attention first when a new bird can be bought.
  static void DressSkinsButton(const engine::Ref<engine::Node>& birdButton);
  static void AskForNativeAd();
};

}  // namespace grainfall
