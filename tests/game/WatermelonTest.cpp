/*
 * Plays watermelon levels through the fixture and checks the order in which rows of cells open,
 * empty and disappear, the swing of slice and bird, and the shape and colour of the cells. The
 * static helpers build a level list, PlayLevel starts one of its levels, and the tests then
 * alternate frames or strikes with reads of the level and controller snapshots. Row 0 is the
 * outermost and the bird starts at the highest index, so progress counts down and ends at -1.
 */
#include <algorithm>
#include <cmath>

#include "engine/render/QuadMesh.h"
#include "fruits/Watermelon.h"
#include "tests/game/GameFixture.h"

namespace grainfall::test {
namespace {

using SeedType = Seed::SeedType;
using SeedState = Seed::SeedState;

// Melon() and Cells() reach into the running level, so a test must call PlayLevel first, and with
// a watermelon level: the cast's result is dereferenced at once. The cells are live objects, while
// CurrentRow() and HolderY() each read a fresh snapshot.
class WatermelonTest : public GameFixture {
 public:
  static LevelSettings Swinging(float speed = 15, float henSpeed = -25) {
    LevelSettings s;
    s.seedsAmount = 1;
    s.radius = 3.1f;
    s.speed = speed;
    s.henSpeed = henSpeed;
    return s;
  }
  // Each vector holds one entry per row, outermost first. The bad cells are part of the row's
  // count, not added to it: {8, 7, 6} with {1, 1, 1} makes 21 cells, three of them bad. An empty
  // `bombs` means no bombs in any row.
  static WatermelonSettings Rows(std::vector<int> rows, std::vector<int> bad, std::vector<int> bombs = {}) {
    WatermelonSettings m;
    // The count is taken before `rows` is moved from, since the vectors below need one entry for
    // each row.
    const size_t n = rows.size();
    m.seedsOnRadiuses = std::move(rows);
    m.badSeedsOnRadiuses = std::move(bad);
    m.bombsOnRadiuses = bombs.empty() ? std::vector<int>(n, 0) : std::move(bombs);
    m.laserSeedsAmount = std::vector<int>(n, 0);
    m.colorSeedsAmount = std::vector<int>(n, 0);
    m.goodSeedsColors = {engine::Color::Hex(0xff4d5e), engine::Color::Hex(0xff7a6b), engine::Color::Hex(0xf2385a)};
    m.badSeedsColors = {engine::Color::Hex(0x3a2f36), engine::Color::Hex(0x2f3a44)};
    m.angleAmplitude = 45;
    m.seedHeight = 0.11f;
    return m;
  }
  // Every level slot gets the same watermelon, so the list is full length whichever index a test
  // plays.
  static std::vector<LevelEntry> Levels(const LevelSettings& s, const WatermelonSettings& m) {
    std::vector<LevelEntry> levels;
    for (int i = 0; i < Gameplay::levelsCount; ++i)
      levels.push_back(LevelEntry{Watermelon::MakeTemplate(s, m), "Watermelon", Level::Watermelon, false, {0, -0.5f, 0}});
    return levels;
  }
  Watermelon& Melon() { return *dynamic_cast<Watermelon*>(Gameplay::Instance()->GetCurrentLevel()); }
  std::vector<Seed*>& Cells() { return Melon().GetAllSeeds(); }
  int CurrentRow() { return LevelState()["currentRow"].get<int>(); }
  float HolderY() { return LevelState()["henHolderY"].get<float>(); }
  /// Strikes whenever the strike would take a good cell, until the current row changes.
  bool EatRow(double timeout = 30) {
    // The row is remembered up front because success is judged by the row changing, not by the
    // number of strikes. The default timeout allows 30 * 60 = 1800 turns, each one strike or one
    // frame.
    const int row = CurrentRow();
    for (int i = 0; i < static_cast<int>(timeout * 60) && CurrentRow() == row; ++i) {
      const nlohmann::json nearest = Controller()["nearest"];
      if (!nearest.is_null() && nearest["type"] == "Good" && nearest["state"] == "Default" &&
          nearest["distance"].get<float>() < 0.8f) {
        Strike();
      } else {
        Frames(1);
      }
      // A paused controller ends the attempt at once, so a failed strike that pauses play shows up
      // as false rather than as a long wait.
      if (Controller()["isPaused"].get<bool>()) return false;
    }
    return CurrentRow() != row;
  }
};

TEST_F(WatermelonTest, OnlyTheInnermostRowCanBePeckedAtStart) {
  PlayLevel(Levels(Swinging(), Rows({8, 7, 6}, {1, 1, 1})), 0);
  EXPECT_EQ(LevelState()["fruitType"], "Watermelon");
  EXPECT_EQ(CurrentRow(), 2);
  const nlohmann::json cells = LevelState()["seeds"];
  ASSERT_EQ(cells.size(), 21u);
  for (size_t i = 0; i < Cells().size(); ++i) {
    const int row = cells[i]["row"].get<int>();
    EXPECT_EQ(row, i < 8 ? 0 : i < 15 ? 1 : 2) << "cells are stored row by row, the outermost first";
    // With rows of 8, 7 and 6, only cells 15 to 20 are within reach at the start.
    EXPECT_EQ(Melon().IsSeedAccesible(Cells()[i]), row == 2) << "cell " << i;
  }
  // Over two seconds of swinging, the strike never reaches beyond the current row.
  for (int f = 0; f < 120; ++f) {
    const nlohmann::json nearest = Controller()["nearest"];
    if (!nearest.is_null()) {
      EXPECT_EQ(nearest["row"], 2);
    }
    Frames(1);
  }
}

TEST_F(WatermelonTest, EatingARowsLastGoodCellDropsItAndTheBirdStepsOutOneRow) {
  PlayLevel(Levels(Swinging(), Rows({8, 7, 6}, {1, 1, 1})), 0);
  // A row's height is the seed height times the level radius: 0.11 * 3.1 = 0.341 units, the
  // distance the bird's holder should move for one cleared row.
  const float rowHeight = 0.11f * 3.1f;
  const float before = HolderY();
  ASSERT_TRUE(EatRow()) << "the bird should clear the innermost row";
  EXPECT_EQ(CurrentRow(), 1);
  EXPECT_NEAR(HolderY() - before, rowHeight, 1e-4);
  // Its remains are gone (the bad cell falls away), and the next row opens in the same step.
  for (size_t i = 15; i < 21; ++i) EXPECT_EQ(Cells()[i]->GetSeedState(), SeedState::Eaten) << "cell " << i;
  for (size_t i = 8; i < 15; ++i) EXPECT_TRUE(Melon().IsSeedAccesible(Cells()[i]));
  for (size_t i = 0; i < 8; ++i) EXPECT_FALSE(Melon().IsSeedAccesible(Cells()[i]));
  // The count is of good cells only, so it reaches 0 although the row's bad cell was never struck.
  EXPECT_EQ(LevelState()["goodSeedsOnRadiuses"][2], 0);
  ASSERT_TRUE(EatRow());
  ASSERT_TRUE(EatRow());
  // Rows 1 and 0 are cleared in turn, and -1 says that no row is left.
  EXPECT_EQ(CurrentRow(), -1);
  Frames(2);
  // Either sign of victory will do, as the result may or may not be up two frames after the last
  // bite.
  EXPECT_TRUE(Section("controller")["trimphSecond"].get<bool>() || Controller_().GetFinalResult().shown)
      << "the last row eaten wins the level";
  // The slice goes with the victory burst: no cell is drawn on after the win.
  for (Seed* cell : Cells())
    for (const auto* part : {&cell->GetParts().mesh, &cell->GetParts().meshEaten, &cell->GetParts().meshBad})
      if (engine::Node* quad = part->Get()) {
        EXPECT_FALSE(quad->GetComponent<engine::QuadMesh>()->IsEnabled());
      }
}

TEST_F(WatermelonTest, SliceAndBirdTurnBackTogetherAtTheArcsEdge) {
  PlayLevel(Levels(Swinging(40, -70), Rows({8, 7}, {1, 1})), 0);
  // The arc reaches 45 degrees to each side. The two angles' sizes are added because slice and
  // bird turn in opposite directions, and the half degree is slack for the comparison.
  const float limit = 45 + 0.5f;
  int reversals = 0;
  float lastSpeed = LevelState()["speed"];
  for (int f = 0; f < 60 * 6; ++f) {
    // Both angles are read before the frame runs, so a reversing frame can be compared with the
    // state it started from.
    const float angle = LevelState()["currentAngle"], hen = LevelState()["currentAngleHen"];
    Frames(1);
    const nlohmann::json level = LevelState();
    EXPECT_LE(std::fabs(level["currentAngle"].get<float>()) + std::fabs(level["currentAngleHen"].get<float>()), limit);
    // The speed changes only by turning back here, so any difference counts as one reversal.
    if (level["speed"].get<float>() != lastSpeed) {
      ++reversals;
      EXPECT_FLOAT_EQ(level["currentAngle"].get<float>(), angle) << "the reversing frame takes its step back";
      EXPECT_FLOAT_EQ(level["currentAngleHen"].get<float>(), hen);
      // The ratio stays at -1.75 only if both signs flip in the same frame; if one flipped alone
      // it would become +1.75.
      EXPECT_FLOAT_EQ(level["henSpeed"].get<float>() / level["speed"].get<float>(), -70.0f / 40.0f) << "both reverse";
      lastSpeed = level["speed"];
    }
  }
  EXPECT_GE(reversals, 3) << "110 degrees a second swing through a 90 degree arc in under a second";
}

TEST_F(WatermelonTest, NeighbouringCellsNeverShareAColourAndTheArcsEndsAreStraight) {
  for (int second : {0, 13, 42}) {
    // The clock is fixed before PlayLevel so that the level is built under that second. Three
    // different seconds give the checks more than one layout to hold for.
    engine::Clock::FixSecond(second);
    PlayLevel(Levels(Swinging(), Rows({10, 9, 8}, {3, 3, 2}, {1, 0, 1})), 0);
    auto colourOf = [](const Seed* cell) {
      const auto& p = cell->GetParts();
      // A bad cell shows its colour on its own mesh, so reading `mesh` for every type would
      // compare the wrong quads.
      const engine::Node* quad = (cell->GetSeedType() == SeedType::Bad ? p.meshBad : p.mesh).Get();
      return quad->GetComponent<engine::QuadMesh>()->color;
    };
    const SeedRows& rows = Melon().Rows();
    for (int k = 0; k < rows.Count(); ++k) {
      // The comparison starts afresh in each row: the last cell of one row and the first of the
      // next are not neighbours.
      const Seed* previous = nullptr;
      for (int j = rows.First(k); j < rows.First(k) + rows.Size(k); ++j) {
        const Seed* cell = Cells()[static_cast<size_t>(j)];
        const SeedType t = cell->GetSeedType();
        if (t != SeedType::Good && t != SeedType::Bad) continue;  // specials leave the colour run alone
        if (previous != nullptr) {
          EXPECT_FALSE(colourOf(previous) == colourOf(cell)) << "second " << second << " cell " << j;
        }
        previous = cell;
      }
      // Corners go inner right, outer right, outer left, inner right in the cell's own x; the outer
      // edge is D/d times the inner one. The arc's two end corners are straight, inner ones jittered.
      const float h = 0.11f;
      // Row k lies between distances 1 - h * k and 1 - h * (k + 1) from the centre. For k = 0 that
      // gives 1 / 0.89, about 1.124, and for k = 1 it gives 0.89 / 0.78, about 1.141.
      const float widen = (1 - h * static_cast<float>(k)) / (1 - h * static_cast<float>(k + 1));
      auto quad = [&](int j) { return Cells()[static_cast<size_t>(j)]->GetParts().mesh->GetComponent<engine::QuadMesh>()->Vertices(); };
      const auto first = quad(rows.First(k));
      const auto last = quad(rows.First(k) + rows.Size(k) - 1);
      EXPECT_NEAR(first[2].x, first[3].x * widen, 1e-4) << "row " << k;
      EXPECT_NEAR(last[1].x, -last[3].x * widen, 1e-4) << "row " << k;
      // The first cell is left out because its corners 2 and 3 form the straight end of the arc.
      // One shifted corner among the others is enough, since a jitter may happen to be tiny.
      int jittered = 0;
      for (int j = rows.First(k) + 1; j < rows.First(k) + rows.Size(k); ++j)
        jittered += std::fabs(quad(j)[2].x - quad(j)[3].x * widen) > 1e-4;
      EXPECT_GT(jittered, 0) << "row " << k;
    }
    // Each second gets a freshly reset engine, and the input sampler is installed again after the
    // reset for the next pass.
    engine::Engine::Get().Reset();
    engine::Engine::Get().SetInputSampler([] { engine::Input::BeginFrame(); });
  }
}

TEST_F(WatermelonTest, ABlastThatEmptiesTheOuterRowFirstLetsTheBirdStepPastItLater) {
  PlayLevel(Levels(Swinging(), Rows({6, 6}, {0, 0})), 0);
  Watermelon& melon = Melon();
  // A blast reaching the outer row takes its good cells one by one, as bombs do.
  for (int j = 0; j < 6; ++j) {
    // The cell is marked before its row is told, and one call is made per cell, so the row's good
    // count falls from 6 to 0.
    Cells()[static_cast<size_t>(j)]->MarkTakenOut();
    melon.GoodSeedEaten(0);
  }
  EXPECT_EQ(CurrentRow(), 1) << "the current row still has good cells: the bird stays";
  const float before = HolderY();
  Frames(1);
  for (int j = 0; j < 6; ++j) EXPECT_EQ(Cells()[static_cast<size_t>(j)]->GetSeedState(), SeedState::Eaten);
  ASSERT_TRUE(EatRow());
  EXPECT_EQ(CurrentRow(), -1) << "clearing the current row steps past the emptied one";
  // The bird crosses two row heights at once, 2 * 0.341 = 0.682, because the outer row had nothing
  // left to stop for.
  EXPECT_NEAR(HolderY() - before, 2 * 0.11f * 3.1f, 1e-4);
}

}  // namespace
}  // namespace grainfall::test
