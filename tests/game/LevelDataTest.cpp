/*
 * Checks the level table from its text to built levels: the shipped data and its difficulty curve,
 * the errors for broken entries, a chosen table laid over the shipped one, and the index that
 * spares a full read. Most tests load the shipped JSON, change one thing and pass it through the
 * same reader the game uses. The cache tests compare the quick path with the full read, entry by
 * entry and error by error. Tables, cache folders and the data root are process-wide settings, so
 * each test puts them back itself.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <nlohmann/json.hpp>

#include "core/Resources.h"
#include "engine/TempDir.h"
#include "engine/core/DiskCache.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/DataReader.h"
#include "engine/core/Engine.h"
#include "play/flow/GameScenes.h"
#include "play/level/LevelCatalog.h"
#include "play/level/LevelCatalogIndex.h"

namespace grainfall::test {
namespace {

// Starts every test from a reset engine with the game's scenes registered from the shipped data.
class LevelDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Get().Reset();
    ASSERT_TRUE(RegisterGameScenes());  // the shipped data/levels.json
  }
  void TearDown() override { engine::Engine::Get().Reset(); }

  // Returns a copy of its own to each caller, so a test can break entries without touching
  // another's data.
  static nlohmann::json Shipped() {
    engine::DataFile file = engine::DataFile::Load("levels.json");
    EXPECT_TRUE(file.Ok()) << file.Error();
    return file.Json();
  }
  // Sends a changed document back through text, parser and reader, as a file would go. It also
  // demands an empty result: one bad entry must refuse the whole table, not just drop that level.
  static std::string FirstError(const nlohmann::json& doc) {
    engine::DataFile file = engine::DataFile::Parse(doc.dump(), "data/levels.json");
    engine::DataReader reader = file.Reader();
    const auto levels = LevelCatalog::Read(reader);
    EXPECT_TRUE(levels.empty()) << "invalid data must be refused whole";
    return reader.FirstError();
  }
};

TEST_F(LevelDataTest, ShippedLevelsAreAll260AndValid) {
  engine::DataFile file = engine::DataFile::Load("levels.json");
  engine::DataReader reader = file.Reader();
  const auto levels = LevelCatalog::Read(reader);
  EXPECT_TRUE(reader.Ok()) << reader.FirstError();
  ASSERT_EQ(levels.size(), 260u);
  // Thirteen blocks of 20, each brought in by a fruit not met before, on its block's first level.
  std::set<std::string> met;
  // Block b starts at level 20 × b, so block 2 covers levels 40 to 59. A class joins `met` only
  // after its block is checked, so a level may use its own block's fruit or an earlier one, never
  // a later one.
  for (size_t block = 0; block < 13; ++block) {
    EXPECT_EQ(met.count(levels[block * 20].className), 0u) << "block " << block << " brings no new fruit";
    for (size_t n = block * 20; n < block * 20 + 20; ++n) {
      const bool known = met.count(levels[n].className) > 0 || levels[n].className == levels[block * 20].className;
      EXPECT_TRUE(known) << "level " << n << " plays " << levels[n].className << " before its block";
    }
    met.insert(levels[block * 20].className);
  }
  EXPECT_EQ(met.size(), 13u) << "every fruit class has its block";
}

TEST_F(LevelDataTest, ShippedCurveTeachesBeforeItTests) {
  const nlohmann::json levels = Shipped()["levels"];
  EXPECT_EQ(levels[0]["tutorialType"], "TT_GoodAndBad");
  EXPECT_EQ(levels[1]["tutorialType"], "TT_Worm");
  EXPECT_GE(levels[2]["bombsAmount"].get<int>(), 1);
  EXPECT_EQ(levels[2]["tutorialType"], "TT_Bomb");
  EXPECT_EQ(levels[0]["bombsAmount"], 0);
  EXPECT_EQ(levels[1]["bombsAmount"], 0) << "the bomb card comes with the first bomb";
  // Stays -1 for a feature that never appears, which then fails the comparisons below, so they
  // also prove that each feature is in the table.
  int firstLaser = -1, firstColor = -1, firstSpecial = -1, firstInsect = -1, firstFog = -1;
  for (int n = 0; n < 260; ++n) {
    const auto& l = levels[static_cast<size_t>(n)];
    if (firstLaser < 0 && l["laserSeedsAmount"].get<int>() > 0) firstLaser = n;
    if (firstColor < 0 && l["colorSeedsAmount"].get<int>() > 0) firstColor = n;
    if (firstSpecial < 0 && l["gameplayChangingSeedType"] != "GCST_None") firstSpecial = n;
    if (firstInsect < 0 && l["insectPresent"].get<bool>()) firstInsect = n;
    if (firstFog < 0 && l["hasFog"].get<bool>()) firstFog = n;
  }
  // The star times are the measured ones (data/make_levels.py --stars), not first guesses, and
  // two stars leave room for more than a pass beyond three.
  const nlohmann::json measured = engine::DataFile::Load("level_stars.json").Json();
  for (int n = 0; n < 260; ++n) {
    const auto& l = levels[static_cast<size_t>(n)];
    const auto& times = measured[std::to_string(n)];
    // Stops at the first level without measured times, since the entries below would otherwise be
    // read from a value that is no list.
    ASSERT_TRUE(times.is_array()) << "level " << n << " has no measured star times";
    EXPECT_EQ(l["timeFor3Stars"], times[0]) << "level " << n;
    EXPECT_EQ(l["timeFor2Stars"], times[1]) << "level " << n;
    // With three stars at 20 s, for example, two stars must last until 30 s or longer.
    EXPECT_GE(l["timeFor2Stars"].get<double>(), 1.5 * l["timeFor3Stars"].get<double>()) << "level " << n;
  }
  EXPECT_GT(firstLaser, 2);
  // The new mechanics come one after another: lasers, then colour seeds, then the special seeds.
  // Insects and fog are only held back until after level 2.
  EXPECT_GT(firstColor, firstLaser);
  EXPECT_GT(firstSpecial, firstColor);
  EXPECT_GT(firstInsect, 2);
  EXPECT_GT(firstFog, 2);
  // Each fruit grows: its last level holds more seeds than its first, with a larger bad share.
  std::map<std::string, std::pair<size_t, size_t>> span;  // class → first and last level
  for (size_t n = 0; n < 260; ++n) {
    // emplace leaves an existing entry alone, so the first level is kept while the last one is
    // overwritten on every pass. Levels in later blocks that return to a fruit count too.
    auto [it, inserted] = span.emplace(levels[n]["class"], std::make_pair(n, n));
    it->second.second = n;
  }
  for (const auto& [fruit, ends] : span) {
    const auto& a = levels[ends.first];
    const auto& b = levels[ends.second];
    EXPECT_GT(b["seedsAmount"].get<int>(), a["seedsAmount"].get<int>()) << fruit;
    // Compares shares, not counts: 2 bad of 10 is 0.2, and 5 of 20 is 0.25. More bad seeds alone
    // would not do if the ring grew faster.
    EXPECT_GT(b["badSeedsAmount"].get<double>() / b["seedsAmount"].get<double>(),
              a["badSeedsAmount"].get<double>() / a["seedsAmount"].get<double>())
        << fruit;
  }
}

// One way to break a single field of a shipped level, with the text the error must contain.
struct BrokenCase {
  const char* name;
  int level;
  const char* field;
  nlohmann::json value;  ///< null: the field is removed
  const char* message;
};

class BrokenLevelDataTest : public LevelDataTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenLevelDataTest, ErrorNamesTheLevelAndTheField) {
  nlohmann::json doc = Shipped();
  // A reference into `doc`, so the edits below change the document that is sent to the reader.
  auto& entry = doc["levels"][static_cast<size_t>(GetParam().level)];
  // Null stands for a missing field, so these cases cannot express a field that is present but
  // null.
  if (GetParam().value.is_null()) {
    entry.erase(GetParam().field);
  } else {
    entry[GetParam().field] = GetParam().value;
  }
  const std::string error = FirstError(doc);
  // The level is looked for by its JSON path, such as /levels/17, and the field by name, so that
  // whoever edits the data can find the entry from the message alone.
  EXPECT_NE(error.find("/levels/" + std::to_string(GetParam().level)), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// Each case breaks a different level and a different rule: range, presence, known name, or the
// relation between two fields. The last argument names the tests after the cases; GoogleTest needs
// these names unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Fields, BrokenLevelDataTest,
    ::testing::Values(BrokenCase{"negativeBombs", 17, "bombsAmount", -1, "bombsAmount"},
                      BrokenCase{"noSeeds", 3, "seedsAmount", 0, "seedsAmount"},
                      BrokenCase{"missingRadius", 40, "radius", nullptr, "radius"},
                      BrokenCase{"unknownClass", 5, "class", "Banana", "class"},
                      BrokenCase{"unknownTutorial", 9, "tutorialType", "TT_Dance", "tutorialType"},
                      BrokenCase{"unknownSeedTemplate", 11, "seedPrefab", "NoSuchSeed", "seedPrefab"},
                      BrokenCase{"starTimesSwapped", 12, "timeFor2Stars", 1.0, "timeFor2Stars"},
                      BrokenCase{"moreBadThanSeeds", 100, "badSeedsAmount", 99, "badSeedsAmount"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelDataTest, ALevelTooFewIsRefused) {
  nlohmann::json doc = Shipped();
  // Takes the last level away, which leaves 259 valid ones: the count alone must be enough for a
  // refusal.
  doc["levels"].erase(doc["levels"].size() - 1);
  EXPECT_NE(FirstError(doc).find("exactly 260"), std::string::npos);
}

TEST_F(LevelDataTest, ATableHoldsOneTo260Levels) {
  const nlohmann::json one = Shipped()["levels"][0];
  struct Case {
    size_t count;
    bool accepted;
  };
  // Tries both limits and the values just outside them: 0 and 261 are refused, 1 and 260 accepted.
  for (const Case c : {Case{0, false}, Case{1, true}, Case{12, true}, Case{260, true}, Case{261, false}}) {
    nlohmann::json doc = {{"levels", nlohmann::json::array()}};
    // The same valid level is repeated, so nothing but the count can decide the outcome.
    for (size_t i = 0; i < c.count; ++i) doc["levels"].push_back(one);
    engine::DataFile file = engine::DataFile::Parse(doc.dump(), "trial.json");
    engine::DataReader reader = file.Reader();
    // The limits passed here allow a shorter table; without them, as in FirstError, the reader
    // wants exactly 260.
    const auto levels = LevelCatalog::Read(reader, 1, LevelCatalog::kLevelCount);
    EXPECT_EQ(reader.Ok(), c.accepted) << c.count << " levels: " << reader.FirstError();
    EXPECT_EQ(levels.size(), c.accepted ? c.count : 0u);
  }
}

TEST_F(LevelDataTest, TheChosenTableReplacesOnlyTheFirstLevels) {
  nlohmann::json doc = Shipped();
  nlohmann::json table = {{"levels", {doc["levels"][7], doc["levels"][8]}}};
  // The opposite of what shipped level 1 has, so a matching value later can only have come from
  // the table.
  const bool fogOfLevel1 = !doc["levels"][1]["hasFog"].get<bool>();
  table["levels"][1]["hasFog"] = fogOfLevel1;
  // The process id keeps test runs at the same time from sharing one file.
  const auto path = std::filesystem::temp_directory_path() / ("grainfall-table-" + std::to_string(::getpid()) + ".json");
  {
    // The inner block closes the stream, so the whole text is on disk before the table is loaded.
    std::ofstream out(path);
    out << table.dump();
  }
  LevelCatalog::UseTable(path);
  const auto levels = LevelCatalog::Load();
  // The choice of table outlives the test, so it is cleared, and the file removed, before an
  // assertion can return early.
  LevelCatalog::UseTable({});
  std::filesystem::remove(path);
  ASSERT_TRUE(levels.has_value());
  ASSERT_EQ(levels->size(), 260u);
  // The name follows the place in the merged list: this entry was taken from shipped level 8
  // index, yet is called "Level 1".
  EXPECT_EQ((*levels)[1].levelTemplate.name, "Level 1");
  EXPECT_EQ((*levels)[1].hasFog, fogOfLevel1) << "level 2 comes from the table";
  const auto shipped = LevelCatalog::LoadFromDataFolder();
  ASSERT_TRUE(shipped.has_value());
  // The first two levels after the table and the very last one must still be the shipped ones.
  for (size_t n : {size_t{2}, size_t{3}, size_t{259}}) EXPECT_EQ((*levels)[n].hasFog, (*shipped)[n].hasFog) << n;

  LevelCatalog::UseTable("/no/such/table.json");
  EXPECT_FALSE(LevelCatalog::Load().has_value()) << "a missing table is refused, not ignored";
  LevelCatalog::UseTable({});
}


// Writes the node tree as nested names: a node A with children B and C gives "A(B() C() )". Two
// trees compare equal only if names, order and nesting agree.
std::string DescribeLevelNodes(const engine::Node& node) {
  std::string text = node.GetName() + "(";
  for (const auto& child : node.Children()) text += DescribeLevelNodes(*child) + " ";
  return text + ")";
}

/// What a built level shows of its entry: its settings, its class and the nodes it is made of.
std::string DescribeBuiltLevel(const engine::Template& levelTemplate) {
  // Builds the level for real, as settings and nodes only exist after that. The caller must have a
  // scene loaded, and the built nodes are destroyed before returning.
  engine::Node* root = engine::Instantiate(levelTemplate, nullptr);
  if (root == nullptr) return "nothing built";
  std::ostringstream text;
  text << levelTemplate.name << ' ' << DescribeLevelNodes(*root);
  if (const Level* level = root->GetComponentInChildren<Level>(true)) {
    // Spaces keep neighbouring numbers apart; without them 1 and 12 would read the same as 11 and
    // 2.
    const LevelSettings& s = level->Settings();
    text << ' ' << level->ClassName() << ' ' << s.seedsAmount << ' ' << s.badSeedsAmount << ' ' << s.bombsAmount << ' '
         << s.radius << ' ' << s.speed << ' ' << s.henSpeed << ' ' << s.seedsWidth << ' ' << s.timeFor2Stars << ' '
         << s.timeFor3Stars << ' ' << s.turnsToRespawn << ' ' << static_cast<int>(s.tutorialType) << ' ' << s.hasFog
         << ' ' << static_cast<int>(s.gameplayChangingSeedType) << ' ' << s.insectPresent;
  }
  engine::Destroy(root);
  return text.str();
}

TEST_F(LevelDataTest, LevelsMadeFromTheIndexWhenFirstBuiltAreTheLevelsOfAFullRead) {
  std::string error;
  const std::optional<std::string> text = engine::DataFile::ReadText("levels.json", error);
  ASSERT_TRUE(text.has_value()) << error;
  enginetest::TempDir cache;
  // An empty cache folder of its own makes the full read below the one that writes the index.
  engine::DiskCache::Use(cache.Path());
  const auto full = LevelCatalog::LoadFromDataFolder();  // read and checked whole: the index is kept
  ASSERT_TRUE(full.has_value());
  auto shared = std::make_shared<const std::string>(*text);
  const auto indexed = LevelCatalogIndex::Entries(shared, "data/levels.json");
  std::string changed = *text;
  // Swaps 17 characters for 17, so the text keeps its length and only its content can give the
  // change away. The searched text must occur in the shipped file: if it did not, replace would
  // throw.
  changed.replace(changed.find("\"seedsAmount\": 10"), 17, "\"seedsAmount\": 12");
  EXPECT_FALSE(LevelCatalogIndex::Entries(std::make_shared<const std::string>(changed), "data/levels.json"))
      << "other bytes are read and checked in full";
  // The cache is switched off before the assertions, so none of them can leave it pointing at a
  // folder that is about to go.
  engine::DiskCache::Use(std::nullopt);
  ASSERT_TRUE(indexed.has_value());
  ASSERT_EQ(indexed->size(), full->size());
  // The plain fields are compared for all 260 levels; building is slower and is done only for
  // every seventh, 38 levels from 0 to 259.
  for (size_t n = 0; n < full->size(); ++n) {
    const LevelEntry &a = (*full)[n], &b = (*indexed)[n];
    EXPECT_EQ(a.levelTemplate.name, b.levelTemplate.name);
    EXPECT_EQ(a.className, b.className) << n;
    EXPECT_EQ(a.fruitType, b.fruitType) << n;
    EXPECT_EQ(a.hasFog, b.hasFog) << n;
    EXPECT_EQ(a.startPosition.x, b.startPosition.x) << n;
    EXPECT_EQ(a.startPosition.y, b.startPosition.y) << n;
  }
  // Building needs a loaded scene to put the nodes in.
  ASSERT_TRUE(engine::Engine::Get().LoadSceneNow("Scene1"));
  // Every fruit class, fog and every special are met in a stride through the table.
  for (size_t n = 0; n < full->size(); n += 7)
    EXPECT_EQ(DescribeBuiltLevel((*indexed)[n].levelTemplate), DescribeBuiltLevel((*full)[n].levelTemplate)) << n;
}

TEST_F(LevelDataTest, BrokenLevelDataIsRefusedWithTheSameErrorsWhateverTheCacheHolds) {
  std::string error;
  std::optional<std::string> text = engine::DataFile::ReadText("levels.json", error);
  ASSERT_TRUE(text.has_value()) << error;
  enginetest::TempDir cache, data;
  engine::DiskCache::Use(cache.Path());
  ASSERT_TRUE(LevelCatalog::LoadFromDataFolder().has_value());  // the shipped table's index is kept
  // Breaks the first entry that matches, level 0 as the error below shows, by asking for 99 bad
  // seeds. The index in the cache still describes the unbroken text.
  text->replace(text->find("\"badSeedsAmount\": 2"), 19, "\"badSeedsAmount\": 99");
  enginetest::WriteFile(data / "levels.json", *text);
  // Points the data folder at the broken copy, so the ordinary load path reads it.
  setenv("GRAINFALL_DATA_ROOT", data.Path().c_str(), 1);
  std::vector<std::string> withCache, withoutCache;
  // The first round runs with the cache in use; the end of that round switches it off, so the
  // second has to read without it.
  for (std::vector<std::string>* lines : {&withCache, &withoutCache}) {
    engine::LogCapture log;
    EXPECT_FALSE(LevelCatalog::LoadFromDataFolder().has_value());
    for (const auto& line : log.Lines())
      if (line.level == engine::LogLevel::Error) lines->push_back(line.text);
    engine::DiskCache::Use(std::nullopt);
  }
  // Restored before the assertions, so a failure here cannot send later tests to the temporary
  // folder.
  unsetenv("GRAINFALL_DATA_ROOT");
  ASSERT_FALSE(withCache.empty());
  EXPECT_NE(withCache.front().find("/levels/0 `badSeedsAmount` must not exceed"), std::string::npos) << withCache.front();
  // The whole list of errors must agree, in order, not only the first one.
  EXPECT_EQ(withCache, withoutCache);
}

struct SpanCase {
  const char* text;
  // The expected entries as they stand in the text, character for character.
  std::vector<std::string> levels;
};

// The spans are found in raw text, so the cases hold what could mislead a scan: brackets and
// escaped quotes inside strings, "levels" as a value or in a nested object, and the key given
// twice, where the last one counts. An empty or absent array gives no spans.
TEST(LevelCatalogIndexTest, FindsTheEntriesOfTheRootLevelsArrayOnly) {
  const SpanCase cases[] = {
      {R"({"levels": [{"a": 1}, {"b": [2, {"c": 3}]}]})", {R"({"a": 1})", R"({"b": [2, {"c": 3}]})"}},
      {R"({"name": "levels", "other": [{"x": 1}], "levels": [{"y": "]}["}]})", {R"({"y": "]}["})"}},
      {R"({"levels": [{"q": "a \" [{ quote"}], "more": {"levels": [{"z": 1}]}})", {R"({"q": "a \" [{ quote"})"}},
      {R"({"levels": [{"old": 1}], "levels": [{"new": 1}, {"newer": 2}]})", {R"({"new": 1})", R"({"newer": 2})"}},
      {R"({"levels": []})", {}},
      {R"({"stages": [{"a": 1}]})", {}},
  };
  for (const SpanCase& c : cases) {
    std::vector<std::string> found;
    // A span is a pair of offsets with the end excluded. In the first case the first entry runs
    // from 12 to 20, which cuts out the eight characters of {"a": 1}.
    for (const auto& [begin, end] : LevelCatalogIndex::LevelSpans(c.text))
      found.push_back(std::string(c.text).substr(begin, end - begin));
    EXPECT_EQ(found, c.levels) << c.text;
  }
}

}  // namespace
}  // namespace grainfall::test
