// A script condition builds only the section its path names; each section must read exactly as
// it does in the whole snapshot, in the states scripts wait on.
#include "tests/game/GameFixture.h"

namespace grainfall::test {
namespace {

class SnapshotSectionTest : public GameFixture {
 protected:
  /// Every top-level section of the whole snapshot, built on its own, reads the same.
  void ExpectEverySectionAlone(const char* state) {
    const nlohmann::json whole = Snapshot();
    ASSERT_GT(whole.size(), 8u) << state;
    for (const auto& [name, value] : whole.items()) {
      const nlohmann::json alone = engine::Engine::Get().BuildSnapshotSection(name);
      ASSERT_TRUE(alone.contains(name)) << state << ": " << name;
      EXPECT_EQ(alone[name], value) << state << ": section " << name;
    }
    const nlohmann::json level = engine::Engine::Get().BuildSnapshotSection("level");
    EXPECT_FALSE(level.contains("nodes")) << "the level alone leaves the named nodes out";
    EXPECT_FALSE(level.contains("skeletons"));
  }
};

TEST_F(SnapshotSectionTest, EachSectionAloneReadsAsInTheWholeSnapshot) {
  PlayLevel(CornLevels(Ring(12, 3, 1)), 0);
  ExpectEverySectionAlone("in play");
  Strike();
  Frames(5);
  ExpectEverySectionAlone("after a strike");
  Press("Hud.Pause");
  Frames(3);
  ExpectEverySectionAlone("paused");
}

}  // namespace
}  // namespace grainfall::test
