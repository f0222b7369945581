#pragma once
#include <functional>
#include <string>

#include "core/Phrase.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace grainfall {

/// The layout the two online lists share, the achievements and the leaderboard: the backdrop
/// that catches every touch, the title plate, the band their rows share and the round back
/// button, and the way each list is found and opened in the loaded scene.
class OnlineListLayout {
 public:
  /// Readies `screen` (a canvas under the backdrop) and returns its frame, the title plate
  /// `titleY` below the frame's top, its text `titleSize` high.
  static engine::Node* Frame(engine::Node& screen, const Phrase& title, float titleY, float titleSize);
  /// The band the rows share: the frame's width, from the back button's band up to `top` below
  /// the frame's top.
  static engine::Node* List(engine::Node& frame, float top);
  /// Row `i` of `count`, `height` high, the rows spread evenly over `list`, on a plain plate.
  static engine::Node* Row(engine::Node& list, int i, int count, float height);
  /// The round back button in the frame's lower corner; a press runs `close`.
  static void BackButton(engine::Node& frame, const std::string& handlerName, std::function<void()> close);
  /// The back button that closes the list `Screen` on `screen`, under its handler name.
  template <class Screen>
  static void BackButton(engine::Node& screen, engine::Node& frame, const std::string& handlerName) {
    engine::Ref<engine::Node> ref(&screen);
    BackButton(frame, handlerName, [ref] {
      if (engine::Node* n = ref.Get())
        if (auto* list = n->GetComponent<Screen>()) list->Close();
    });
  }
  /// Opens the list `Screen` of the loaded scene; `missing` is logged when the scene has none.
  template <class Screen>
  static void OpenInScene(const char* missing) {
    auto* list = engine::Engine::Get().FindComponent<Screen>(true);
    if (list == nullptr) {
      engine::Log::Warning(missing);
      return;
    }
    list->Open();
  }
  /// Sets the text of `node` while it is still there.
  static void SetText(const engine::Ref<engine::Node>& node, const Phrase& text);
  static void SetText(const engine::Ref<engine::Node>& node, const std::string& text);
};

}  // namespace grainfall
