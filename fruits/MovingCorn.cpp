/*
 * Makes a corn level whose ring drifts on two independent sine waves while it turns. Reading an
 * entry yields the swing settings, which the template carries into the component. Each movement
 * step turns the ring and the bird's pivot, advances one clock, derives the offset from it and
 * then places ring, berry, insect and pivot from that same offset, so they drift together.
 */
#include "fruits/MovingCorn.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/Resources.h"
#include "engine/core/Time.h"
#include "play/level/LevelClasses.h"
#include "play/seeds/SeedTemplate.h"

namespace grainfall {

using engine::Node;
using engine::Vec3;

MovingCorn::MovingCorn(const LevelSettings& s, const CornSettings& c, const MovingCornSettings& w, const Parts& p)
    : Corn(s, c, p), swing(w) {}

void MovingCorn::UpdateMovement() {
  const float dt = engine::Time::deltaTime;
  Node* holder = seedHolder.Get();
  // The bird's holder hangs off this pivot, so turning the pivot carries the bird around the
  // circle.
  Node* pivot = henHolder.Get() != nullptr ? henHolder->GetParent() : nullptr;
  // The swing turns the ring at its plain speed: the speed factor belongs to the still cob.
  if (holder != nullptr) holder->Rotate(settings.speed * dt);
  if (pivot != nullptr) pivot->Rotate(settings.henSpeed * dt);
  timeSinceStart += dt;
  const float tau = 2 * engine::kPi;
  // The offset is computed from the total time rather than added up, so it cannot creep away from
  // the centre. With a horizontal period of 4 s and an amplitude of 2, x is 2 after 1 s, 0 after 2
  // s and -2 after 3 s.
  positionUpdated = {std::sin(timeSinceStart * tau / swing.horizontalPeriod) * swing.horizontalAmplitude,
                     std::sin(timeSinceStart * tau / swing.verticalPeriod) * swing.verticalAmplitude, 0};
  // A miss shakes only the ring: the shake writes its offset into the shift, added here.
  if (holder != nullptr) holder->SetLocalPosition(positionUpdated + shift);
  // The berry under the ring drifts and shakes with it.
  for (Node* body : {middle.Get(), back.Get()})
    if (body != nullptr) body->SetLocalPosition(positionUpdated + shift);
  if (Insect* present = insect.Get(); present != nullptr && holder != nullptr) {
    Node& bug = present->GetNode();
    // The insect's own rotation doubles as its angle on the circle, so no separate angle is
    // stored. It gains 2.5 times the ring's turn per step.
    const float b = bug.GetRotation() + dt * settings.speed * 2.5f;
    const float r = settings.radius;
    // Must follow the ring's move above, since it takes the ring's position of this frame, shake
    // included.
    bug.SetPosition(holder->GetPosition() + Vec3{r * std::cos(b * engine::kDeg2Rad), r * std::sin(b * engine::kDeg2Rad), 0});
    bug.SetRotation(b);
  }
  // Set without the shift, which keeps the bird's circle steady during a shake.
  if (pivot != nullptr) pivot->SetLocalPosition(positionUpdated);
}

void MovingCorn::WriteClassSnapshot(nlohmann::json& level) const {
  level["timeSinceStart"] = timeSinceStart;
  level["positionUpdated"] = {{"x", positionUpdated.x}, {"y", positionUpdated.y}, {"z", positionUpdated.z}};
}

MovingCornSettings MovingCorn::ReadSwing(const engine::DataReader& e) {
  MovingCornSettings w;
  w.verticalAmplitude = e.Float("verticalAmplitude", 0.0f, 5.0f);
  w.horizontalAmplitude = e.Float("horizontalAmplitude", 0.0f, 5.0f);
  // A period of 0 would divide the swing by zero; a negative one only starts it the other way.
  auto period = [&](const char* field) {
    const float value = e.Float(field, -1000.0f, 1000.0f);
    // Only a field that is present can be refused. A value of 0.005 is reported and replaced by 1,
    // so the division in UpdateMovement stays finite.
    if (e.Has(field) && std::fabs(value) < 0.01f) {
      e.Fail(std::string("`") + field + "` must not be 0 (a swing needs a period of at least 0.01 s)");
      return 1.0f;
    }
    return value;
  };
  w.verticalPeriod = period("verticalPeriod");
  w.horizontalPeriod = period("horizontalPeriod");
  return w;
}

engine::Template MovingCorn::MakeTemplate(const LevelSettings& settings, const CornSettings& cornSettings,
                                          const MovingCornSettings& swing) {
  // Captured by value, because the template can run after these reference parameters have gone.
  return engine::Template{"MovingCorn", [settings, cornSettings, swing](Node* parent) {
    Node* root = Node::Create("MovingCorn", parent);
    root->AddComponent<MovingCorn>(settings, cornSettings, swing, MakeParts(root, cornSettings));
    return root;
  }};
}

void MovingCorn::RegisterClass() {
  Resources::Register("RaspberrySeed", MakeSeedTemplate("raspberry"));
  LevelClasses::Register(LevelClass{"MovingCorn", Level::Raspberry, {0, 0.5f, 0},
                                    [](const engine::DataReader& entry, const LevelSettings& settings) {
                                      // The same entry is read twice, once for the corn's own
                                      // settings and once for the swing.
                                      return MakeTemplate(settings, ReadSettings(entry, settings), ReadSwing(entry));
                                    }});
}

}  // namespace grainfall
