// PATH OP VALUE: how snapshot values are looked up and compared.
#include <gtest/gtest.h>

#include "app/ScriptCondition.h"
#include "app/SnapshotPath.h"
#include "engine/platform/ScriptError.h"

namespace {

using nlohmann::json;

// The values cover what a path can meet: text, a number, an array of objects, an object with a
// digit as its key, and a stored null.
const json kSnapshot = json::parse(R"({
  "scene": "Scene1", "frame": 42,
  "level": {"seeds": [{"type": "good"}, {"type": "bad"}, {"type": "bomb"}, {"type": "good", "angle": 12.5}]},
  "flags": {"3": "three"}, "empty": null
})");

// `expected` is JSON so that one table can hold text, numbers, null and the whole snapshot; a
// nullptr in the table becomes JSON null.
struct PathCase {
  const char* path;
  json expected;
};

// GoogleTest finds this by argument type and prints the path for a failing case instead of the raw
// bytes of the struct.
void PrintTo(const PathCase& c, std::ostream* os) { *os << '"' << c.path << '"'; }

class SnapshotPathTest : public testing::TestWithParam<PathCase> {};

TEST_P(SnapshotPathTest, ReadsTheValueOrNull) {
  EXPECT_EQ(app::SnapshotPath::Lookup(kSnapshot, GetParam().path), GetParam().expected);
}

// The array has indices 0 to 3, so 4 is just past its end. That, a negative index, a word used as
// an index, a step into a plain number and a missing key must each give null and not throw, while
// an empty path gives the whole snapshot.
INSTANTIATE_TEST_SUITE_P(Paths, SnapshotPathTest,
                         testing::Values(PathCase{"scene", "Scene1"}, PathCase{"level.seeds.3.type", "good"},
                                         PathCase{"level.seeds.1.type", "bad"}, PathCase{"level.seeds.3.angle", 12.5},
                                         PathCase{"flags.3", "three"},  // a number names a key in an object
                                         PathCase{"level.seeds.4.type", nullptr}, PathCase{"level.seeds.x", nullptr},
                                         PathCase{"level.seeds.-1", nullptr}, PathCase{"frame.x", nullptr},
                                         PathCase{"missing.deep.path", nullptr}, PathCase{"empty", nullptr},
                                         PathCase{"", kSnapshot}));

// Holds the three words as a script would give them. `quoted` says whether the value stood in
// quotes, which keeps it text even when it looks like a number.
struct ConditionCase {
  const char* path;
  const char* op;
  const char* value;
  bool quoted;
  bool holds;
};

// Puts the quotes back around a quoted value, so that the two cases comparing scene with Scene1
// can be told apart in the output.
void PrintTo(const ConditionCase& c, std::ostream* os) {
  *os << c.path << ' ' << c.op << ' ' << (c.quoted ? "\"" : "") << c.value << (c.quoted ? "\"" : "");
}

class ScriptConditionTest : public testing::TestWithParam<ConditionCase> {};

TEST_P(ScriptConditionTest, Holds) {
  const ConditionCase& c = GetParam();
  app::ScriptCondition condition(c.path, c.op, c.value, c.quoted);
  // Reading and comparing are separate steps: Read takes the value out of the snapshot, and Holds
  // judges that value alone.
  EXPECT_EQ(condition.Holds(condition.Read(kSnapshot)), c.holds) << condition.Describe();
}

INSTANTIATE_TEST_SUITE_P(
    Comparisons, ScriptConditionTest,
    testing::Values(ConditionCase{"frame", "==", "42", false, true}, ConditionCase{"frame", "==", "42.0", false, true},
                    ConditionCase{"frame", "!=", "41", false, true}, ConditionCase{"frame", "<", "43", false, true},
                    ConditionCase{"frame", "<", "42", false, false}, ConditionCase{"frame", "<=", "42", false, true},
                    ConditionCase{"frame", ">", "42", false, false}, ConditionCase{"frame", ">=", "42", false, true},
                    ConditionCase{"level.seeds.3.angle", "~=", "12.50009", false, true},
                    ConditionCase{"level.seeds.3.angle", "~=", "12.5002", false, false},
                    ConditionCase{"scene", "==", "Scene1", false, true},
                    ConditionCase{"scene", "==", "Scene1", true, true},
                    ConditionCase{"frame", "==", "42", true, false},  // a quoted "42" is text
                    ConditionCase{"scene", "<", "Scene2", false, true},
                    ConditionCase{"scene", "<", "5", false, false},  // text never orders against a number
                    ConditionCase{"missing", "==", "null", false, true},
                    ConditionCase{"missing", "!=", "null", false, false},
                    ConditionCase{"missing", ">", "0", false, false},
                    ConditionCase{"missing", "~=", "0", false, false},
                    ConditionCase{"empty", "==", "null", false, true}));

TEST(ScriptCondition, DescribesItselfAsWritten) {
  // The quotes must come back in the description, since without them the value would read as two
  // words.
  EXPECT_EQ(app::ScriptCondition("scene", "==", "Menu Two", true).Describe(), "scene == \"Menu Two\"");
  EXPECT_EQ(app::ScriptCondition("a.b.0", ">=", "1.5", false).Describe(), "a.b.0 >= 1.5");
}

TEST(ScriptCondition, ParsesValues) {
  using app::ScriptCondition;
  EXPECT_EQ(ScriptCondition::ParseValue("true", false), json(true));
  EXPECT_EQ(ScriptCondition::ParseValue("false", false), json(false));
  EXPECT_TRUE(ScriptCondition::ParseValue("null", false).is_null());
  // Whole numbers must stay integers and not turn into floating point; comparing with json(-7)
  // would not show this, because JSON numbers compare by value.
  EXPECT_TRUE(ScriptCondition::ParseValue("-7", false).is_number_integer());
  EXPECT_EQ(ScriptCondition::ParseValue("2.5e1", false), json(25.0));
  EXPECT_EQ(ScriptCondition::ParseValue("true", true), json("true"));
  // A word counts as a number only when all of it is one, so the leading 12 is not split off and
  // the word stays text.
  EXPECT_EQ(ScriptCondition::ParseValue("12abc", false), json("12abc"));
}

TEST(ScriptCondition, RejectsUnknownOperatorsAndNonNumericAbout) {
  EXPECT_THROW(app::ScriptCondition("frame", "=", "1", false), engine::ScriptError);
  // Both throws come from the constructor, so a bad condition is refused before it is ever held
  // against a snapshot.
  EXPECT_THROW(app::ScriptCondition("scene", "~=", "Menu", false), engine::ScriptError);
}

}  // namespace
