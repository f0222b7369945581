#include "screens/Footprints.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "play/looks/Looks.h"
#include "screens/SpriteFade.h"
#include "screens/StepSpawner.h"

namespace grainfall {

namespace {

engine::Template PrintTemplate() {
  return engine::Template{Footprints::kPrintName, [](engine::Node* parent) {
                            engine::Node* print = engine::Node::Create(Footprints::kPrintName, parent);
                            Looks::AttachSprite(*print, "fx/footprint");
                            Looks::SetSortingOrder(*print, Footprints::kPrintOrder);
                            // Faded, it waits for the next step (StepSpawner presses it again).
                            print->AddComponent<SpriteFade>(Footprints::kPrintSeconds);
                            return print;
                          }};
}

}  // namespace

void Footprints::Attach(engine::Node& hen) {
  auto* skeleton = hen.GetComponent<engine::SkeletonAnimation>();
  if (skeleton == nullptr) return;
  // The rig's feet touch the ground at its origin; the run marks each footfall with "step".
  // A run step is quick and constant, so the prints come silent.
  engine::Node* feet = engine::Node::Create("feet", &hen);
  feet->AddComponent<StepSpawner>(skeleton, PrintTemplate(), nullptr, "step");
}

}  // namespace grainfall
