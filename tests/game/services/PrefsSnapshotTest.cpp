/*
 * Checks how PrefsSnapshot packs chosen preferences into text and puts them back. The text is a
 * row of items joined by '|', each holding a kind, a key and a value split by commas, with 0,0,0
 * for an item that has no stored value. Tests either set preferences and look at what Write makes
 * of them, or hand text to Read and look at what reaches the store. The fixture gives each test
 * its own in-memory store, which must be open before Prefs is touched.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "services/PrefsSnapshot.h"

namespace grainfall::test {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Prefs;
using engine::PrefsValue;

// Copies the whole store into a map, so that one comparison catches missing, changed and
// unexpected extra keys alike.
std::map<std::string, PrefsValue> StoredValues() {
  std::map<std::string, PrefsValue> values;
  Prefs::ForEach([&](const std::string& key, const PrefsValue& value) { values[key] = value; });
  return values;
}

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }
std::vector<uint8_t> Bytes(std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); }

class PrefsSnapshotTest : public ::testing::Test {
 protected:
  void SetUp() override { Prefs::OpenInMemory(); }
  void TearDown() override { Prefs::Close(); }
};

TEST_F(PrefsSnapshotTest, AFreshInstallIsAbsentItemsThroughoutAndReadsBackToNothing) {
  const std::string text = Text(PrefsSnapshot::Write());
  std::string expected = "0,0,0";
  // The first item has no separator before it, so the loop starts at 1 and adds kSkinsCount + 7
  // more, for kSkinsCount + 8 items in all.
  for (int i = 1; i < 7 + PrefsSnapshot::kSkinsCount + 1; ++i) expected += "|0,0,0";
  EXPECT_EQ(text, expected);

  EXPECT_TRUE(PrefsSnapshot::Read(Bytes(text)));
  EXPECT_TRUE(StoredValues().empty());
}

TEST_F(PrefsSnapshotTest, ItemsAreWrittenInTheirOrderWithTheirKinds) {
  Prefs::SetInt("coins", 35);
  Prefs::SetString("stars", "3210");
  Prefs::SetInt("skinUnlocked18", 1);
  Prefs::SetInt("feedingScore", 74);
  Prefs::SetInt("musicOn", 0);  // not carried
  const std::string text = Text(PrefsSnapshot::Write());
  // rfind with position 0 is a "starts with" test. It pins coins as the first item and stars as
  // the fourth, with unset items holding their places between them.
  EXPECT_EQ(text.rfind("int,coins,35|0,0,0|0,0,0|string,stars,3210|0,0,0|", 0), 0u) << text;
  EXPECT_NE(text.find("|int,skinUnlocked18,1|"), std::string::npos);
  // The expected tail is exactly 20 characters long, separator included, so this also proves that
  // feedingScore is the last item. Changing the score's digits means changing the 20.
  EXPECT_EQ(text.substr(text.size() - 20), "|int,feedingScore,74");
  EXPECT_EQ(text.find("musicOn"), std::string::npos);
}

TEST_F(PrefsSnapshotTest, ARealSnapshotComesBackWhole) {
  Prefs::SetInt("coins", 1250);
  Prefs::SetInt("currentLevelNumber", 41);
  Prefs::SetInt("lastLevelUnlocked", 42);
  Prefs::SetString("stars", std::string(42, '3') + "21");
  Prefs::SetInt("currentSkin", 7);
  Prefs::SetInt("watchesLeftFor1Video", 0);
  Prefs::SetInt("watchesLeftFor5Video", 3);
  for (int skin : {7, 18, 21}) Prefs::SetInt("skinUnlocked" + std::to_string(skin), 1);
  // -2.75 has an exact binary form, so the equality check below does not hang on rounding.
  Prefs::SetFloat("feedingScore", -2.75f);  // a float item, as a damaged store might hold
  const auto before = StoredValues();
  const std::vector<uint8_t> snapshot = PrefsSnapshot::Write();

  // Emptying the store first means that whatever is found after Read came from the snapshot and
  // not from the values set above.
  Prefs::DeleteAll();
  ASSERT_TRUE(PrefsSnapshot::Read(snapshot));
  EXPECT_EQ(StoredValues(), before);
}

struct GoodItem {
  const char* text;
  const char* key;
  PrefsValue value;
};
// GoogleTest finds PrintTo by argument lookup and uses it to show the item's text in failure
// messages instead of raw bytes.
void PrintTo(const GoodItem& c, std::ostream* os) { *os << c.text; }

class GoodItemTest : public PrefsSnapshotTest, public ::testing::WithParamInterface<GoodItem> {};

TEST_P(GoodItemTest, IsStoredByItsKind) {
  ASSERT_TRUE(PrefsSnapshot::Read(Bytes(GetParam().text)));
  const auto values = StoredValues();
  // Exactly one value shows that 0,0,0 items store nothing. It also stops the test before at(),
  // which throws when the map lacks the key.
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values.at(GetParam().key), GetParam().value);
}

// An empty value is valid for a string, though BadSnapshotTest shows it refused for an int.
// 2147483647 is the largest 32-bit int, and the absent items around it must be passed over.
INSTANTIATE_TEST_SUITE_P(Kinds, GoodItemTest,
                         ::testing::Values(GoodItem{"int,coins,-3", "coins", PrefsValue(-3)},
                                           GoodItem{"float,userTimePlayed,12.5", "userTimePlayed", PrefsValue(12.5f)},
                                           GoodItem{"string,stars,", "stars", PrefsValue(std::string())},
                                           GoodItem{"0,0,0|int,feedingScore,2147483647|0,0,0", "feedingScore",
                                                    PrefsValue(2147483647)}));

struct BadSnapshot {
  const char* name;
  const char* text;
  const char* fault;  ///< part of the logged error
};
void PrintTo(const BadSnapshot& c, std::ostream* os) { *os << c.name; }

class BadSnapshotTest : public PrefsSnapshotTest, public ::testing::WithParamInterface<BadSnapshot> {};

TEST_P(BadSnapshotTest, StoresNothingAndNamesTheFirstFault) {
  // Several cases open with a valid coins item, such as int,coins,50 before the broken 12x. If
  // Read stored items as it went, this 7 would become 50, so the check below proves that it is all
  // or nothing.
  Prefs::SetInt("coins", 7);
  LogCapture log;
  EXPECT_FALSE(PrefsSnapshot::Read(Bytes(GetParam().text)));
  // The extra parentheses keep the preprocessor from splitting the map's type and braces at their
  // commas.
  EXPECT_EQ(StoredValues(), (std::map<std::string, PrefsValue>{{"coins", 7}}));
  // Exactly one error is allowed even when more could be wrong. It is an ASSERT because the next
  // check's message calls front(), which needs at least one captured line.
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().fault)) << log.Lines().front().text;
  EXPECT_TRUE(log.Contains(LogLevel::Error, "nothing was imported"));
}

// Items are counted from 1. An empty text is one empty item, and "int,coins,5|" is two, the second
// empty, hence "item 2". 99999999999 does not fit a 32-bit int, and 1e60 is beyond a float's
// largest value of about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadSnapshotTest,
    ::testing::Values(BadSnapshot{"Empty", "", "item 1 \"\" has too few fields"},
                      BadSnapshot{"TooFewFields", "int,coins,5|int,stars", "item 2 \"int,stars\" has too few fields"},
                      BadSnapshot{"ValueWithAComma", "float,userTimePlayed,1,5", "more than three fields"},
                      BadSnapshot{"NotAnInt", "int,coins,50|int,feedingScore,12x", "item 2"},
                      BadSnapshot{"IntTooLarge", "int,coins,99999999999", "not a whole number"},
                      BadSnapshot{"IntWithPlus", "int,coins,+5", "not a whole number"},
                      BadSnapshot{"EmptyInt", "int,coins,", "not a whole number"},
                      BadSnapshot{"FloatWithJunk", "float,t,1.5s", "not a decimal number"},
                      BadSnapshot{"FloatNotANumber", "float,t,nan", "not a decimal number"},
                      BadSnapshot{"FloatOutOfRange", "float,t,1e60", "not a decimal number"},
                      BadSnapshot{"UnknownKind", "bool,musicOn,1", "unknown kind"},
                      BadSnapshot{"NoKey", "int,,3", "has no key"},
                      BadSnapshot{"DamagedAbsentItem", "0,coins,5", "absent key"},
                      BadSnapshot{"TrailingSeparator", "int,coins,5|", "item 2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsSnapshotTest, AStringTheFormatCannotCarryIsLeftOut) {
  // Written as it stands, this value would give string,stars,1|int,coins,9999 and read back as
  // stars "1" plus 9999 coins.
  Prefs::SetString("stars", "1|int,coins,9999");
  LogCapture log;
  const std::vector<uint8_t> snapshot = PrefsSnapshot::Write();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"stars\" holds"));
  Prefs::DeleteAll();
  ASSERT_TRUE(PrefsSnapshot::Read(snapshot));
  // Empty means that neither a shortened stars nor the smuggled coins came through, while the
  // snapshot as a whole still reads as valid.
  EXPECT_TRUE(StoredValues().empty());
}

}  // namespace
}  // namespace grainfall::test
