#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "screens/ShownScreen.h"

namespace engine {
class Node;
}

namespace grainfall {

/// The one-time notice of what is new, for players who have progress from an older version; its
/// signs swing in each time it is shown. Closed by the start screen's CloseUpdate.
class UpdateScreen : public ShownScreen {
 public:
  explicit UpdateScreen(const std::vector<engine::Node*>& signs);

 protected:
  void OnShown() override;

 private:
  std::vector<engine::Ref<engine::Node>> signs;
};

}  // namespace grainfall
