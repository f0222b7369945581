/*
 * Turns a data document into checked tasks, all or nothing. The readers below record errors on the
 * document and carry on with placeholder values, so one run can report several mistakes; Parse
 * asks root.Ok() at the end and gives up the whole result if anything failed. Checks that compare
 * values wait for a reader that is still Ok, because placeholders could set off false errors.
 */
#include "modes/FootballTasks.h"

#include <cmath>

#include "engine/core/DataReader.h"

namespace grainfall {

namespace {

/// The football controller picks kick tasks 0 and 1 and balance task 0.
constexpr size_t kKicksNeeded = 2;
constexpr size_t kBalancesNeeded = 1;
/// A throw must rise and come down on screen: points stay within the camera's view.
constexpr float kMaxCoordinate = 4.5f;

engine::Vec3 ReadPoint(const engine::DataReader& r) {
  const std::vector<engine::DataReader> xy = r.Elements();
  if (xy.size() != 2) {
    // Reports a wrong length only when nothing has failed before, so that an earlier error is not
    // followed by a misleading one.
    if (r.Ok()) r.Fail("must be a point [x, y]");
    return {};
  }
  return {xy[0].AsFloat(-kMaxCoordinate, kMaxCoordinate), xy[1].AsFloat(-kMaxCoordinate, kMaxCoordinate), 0};
}

// Like ReadPoint, but for a named field of the task: the error goes to the task and carries the
// field's name.
engine::Vec3 Point(const engine::DataReader& task, const char* name) {
  const std::vector<engine::DataReader> xy = task.Array(name);
  if (xy.size() != 2) {
    if (task.Ok()) task.Fail(std::string("`") + name + "` must be a point [x, y]");
    return {};
  }
  return {xy[0].AsFloat(-kMaxCoordinate, kMaxCoordinate), xy[1].AsFloat(-kMaxCoordinate, kMaxCoordinate), 0};
}

/// The animation named by the task's field `field` ("" when missing, already reported).
std::string Animation(const engine::DataReader& task, const char* field, const std::string& name,
                      const FootballTasks::AnimationCheck& isAnimation) {
  // An empty name passes, and an empty check function turns the lookup off. An unknown name is
  // still returned, as the recorded error discards the document later.
  if (!name.empty() && isAnimation && !isAnimation(name))
    task.Fail(std::string("`") + field + "` names \"" + name + "\", an animation the bird does not have");
  return name;
}

FootballTasks::Kick ReadKick(const engine::DataReader& r, const FootballTasks::AnimationCheck& isAnimation) {
  FootballTasks::Kick kick;
  const std::vector<engine::DataReader> points = r.Array("kickPoints");
  if (points.size() == 2) {
    kick.kickPoints = {ReadPoint(points[0]), ReadPoint(points[1])};
    // Points that failed to read are {0, 0, 0}, and 0 >= 0 would be reported as a wrong order too,
    // hence the Ok test. Two valid points with the same x also fail.
    if (r.Ok() && kick.kickPoints[0].x >= kick.kickPoints[1].x)
      r.Fail("`kickPoints`: item 0 is the left point, it must lie left of item 1");
  } else if (r.Ok()) {
    r.Fail("`kickPoints` must hold two points, the left one first");
  }
  kick.idleAnimationName = Animation(r, "idleAnimationName", r.String("idleAnimationName"), isAnimation);
  const std::vector<engine::DataReader> names = r.Array("kickAnimationNames");
  if (names.size() == 2) {
    for (size_t side = 0; side < 2; ++side)
      kick.kickAnimationNames[side] = Animation(r, "kickAnimationNames", names[side].AsString(), isAnimation);
  } else if (r.Ok()) {
    r.Fail("`kickAnimationNames` must hold two names, the kick to the left first");
  }
  kick.stake = r.Int("stake", 0);
  return kick;
}

FootballTasks::Balance ReadBalance(const engine::DataReader& r, const FootballTasks::AnimationCheck& isAnimation) {
  FootballTasks::Balance b;
  b.center = Point(r, "center");
  b.top = Point(r, "top");
  b.left = Point(r, "left");
  b.right = Point(r, "right");
  b.idleAnimationName = Animation(r, "idleAnimationName", r.String("idleAnimationName"), isAnimation);
  b.playAnimationName = Animation(r, "playAnimationName", r.String("playAnimationName"), isAnimation);
  b.stake = r.Int("stake", 0);
  // After a failed read the points may be zeros; `center` and `top` would then coincide and the
  // distance test would add a misleading error.
  if (!r.Ok()) return b;
  // The ball rolls on an arc above the centre, from the left end over the top to the right end.
  const float minRadius = 0.05f;
  // With `center` at (0, 1) and `top` at (0, 1.04) the distance is 0.04, under 0.05, and the task
  // is refused.
  for (auto [end, name] : {std::pair{b.top, "top"}, {b.left, "left"}, {b.right, "right"}})
    if (engine::Vec3::Distance(end, b.center) < minRadius)
      r.Fail(std::string("`") + name + "` lies on `center`: the arc has no size");
  // Strict on both sides: neighbours with the same x fail.
  if (!(b.left.x < b.top.x && b.top.x < b.right.x)) r.Fail("the arc must run `left`, `top`, `right` from left to right");
  if (b.top.y <= b.center.y) r.Fail("`top` must lie above `center`");
  return b;
}

}  // namespace

std::optional<FootballTasks> FootballTasks::Parse(const engine::DataReader& root, const AnimationCheck& isAnimation) {
  FootballTasks tasks;
  for (const engine::DataReader& k : root.Array("kicks")) tasks.kicks.push_back(ReadKick(k, isAnimation));
  for (const engine::DataReader& b : root.Array("balances")) tasks.balances.push_back(ReadBalance(b, isAnimation));
  // More tasks than needed are accepted. The count is judged only while the document has no other
  // error, since a missing list would also count as too few.
  if (root.Ok() && tasks.kicks.size() < kKicksNeeded)
    root.Fail("`kicks` needs at least " + std::to_string(kKicksNeeded) + " kick tasks (got " +
              std::to_string(tasks.kicks.size()) + ")");
  if (root.Ok() && tasks.balances.size() < kBalancesNeeded) root.Fail("`balances` needs at least one balance task");
  if (!root.Ok()) {
    root.LogErrors();
    return std::nullopt;
  }
  return tasks;
}

std::optional<FootballTasks> FootballTasks::LoadFromDataFolder(const AnimationCheck& isAnimation) {
  const engine::DataFile file = engine::DataFile::Load("football.json");
  return Parse(file.Reader(), isAnimation);
}

}  // namespace grainfall
