#include "screens/FootprintsPool.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"
#include "screens/SpriteFade.h"

namespace grainfall {

using engine::Node;

Node* FootprintsPool::Reusable(Node* ground) {
  // Prints go with their ground (a level's seed holder is destroyed with the level).
  std::erase_if(prints, [](const engine::Ref<Node>& p) { return p.Get() == nullptr || p.Get()->IsDestroyPending(); });
  for (const engine::Ref<Node>& ref : prints) {
    Node* candidate = ref.Get();
    if (candidate->GetParent() != ground) continue;
    if (const auto* fade = candidate->GetComponent<SpriteFade>(); fade != nullptr && fade->HasFaded()) return candidate;
  }
  return nullptr;
}

Node* FootprintsPool::Press(Node* ground, engine::Vec3 position, float angle) {
  if (Node* again = Reusable(ground)) {
    again->SetPosition(position);
    again->SetRotation(angle);
    // As a new copy would be: whatever hid the old print (a won level hides every sprite on
    // its fruit, the prints included) is undone.
    if (auto* sprite = again->GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(true);
    again->GetComponent<SpriteFade>()->Restart();
    return again;
  }
  Node* made = engine::Instantiate(print, ground, position, angle);
  if (made != nullptr && made->GetComponent<SpriteFade>() != nullptr) prints.emplace_back(made);
  return made;
}

}  // namespace grainfall
