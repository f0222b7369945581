/*
 * Checks how the game's language is chosen, how texts are looked up in it and whether the shipped
 * tables match each other and the font. LanguageChoice takes the command-line option first, then
 * the saved setting, then the locale variables. Strings answers a key from the current language's
 * table, then from the other language's, and finally with the key itself. Its tables and current
 * language are shared by the whole process, so the fixtures that change them put Chinese back
 * afterwards. The last suite switches languages inside the running game and reads the labels on
 * screen.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "core/LanguageChoice.h"
#include "core/Strings.h"
#include "engine/core/DataReader.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Text.h"
#include "tests/engine/TempDir.h"
#include "tests/game/screens/ScreensFixture.h"

namespace grainfall::test {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Prefs;

/// An environment made of the given variables only.
LanguageChoice::Environment LocaleOf(std::map<std::string, std::string> variables) {
  // The map moves into the returned function, which keeps the strings alive: the pointers handed
  // out point into it and are good only as long as that function exists. A variable that is not in
  // the map gives null, as std::getenv does.
  return [variables = std::move(variables)](const char* name) -> const char* {
    auto it = variables.find(name);
    return it == variables.end() ? nullptr : it->second.c_str();
  };
}

struct LocaleCase {
  const char* name;
  std::map<std::string, std::string> environment;
  Language expected;
};

class LocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleTest, TheFirstVariableSetDecides) {
  EXPECT_EQ(LanguageChoice::FromLocale(LocaleOf(GetParam().environment)), GetParam().expected);
}

// Together the cases fix the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG. LANGUAGE may hold a list
// separated by colons, of which the first entry counts: "en:zh_CN" gives English even with a
// Chinese LANG. Both zh_CN and zh_TW mean Chinese, and other locales such as de_DE or C fall back
// to English.
INSTANTIATE_TEST_SUITE_P(
    Variables, LocaleTest,
    ::testing::Values(
        LocaleCase{"none", {}, Language::English},
        LocaleCase{"langChinese", {{"LANG", "zh_CN.UTF-8"}}, Language::Chinese},
        LocaleCase{"langTaiwan", {{"LANG", "zh_TW.UTF-8"}}, Language::Chinese},
        LocaleCase{"langGerman", {{"LANG", "de_DE.UTF-8"}}, Language::English},
        LocaleCase{"langC", {{"LANG", "C"}}, Language::English},
        LocaleCase{"messagesBeatLang", {{"LC_MESSAGES", "zh_CN.UTF-8"}, {"LANG", "en_US.UTF-8"}}, Language::Chinese},
        LocaleCase{"allBeatsMessages", {{"LC_ALL", "en_GB.UTF-8"}, {"LC_MESSAGES", "zh_CN.UTF-8"}}, Language::English},
        LocaleCase{"languageBeatsAll", {{"LANGUAGE", "zh_CN:en"}, {"LC_ALL", "en_US.UTF-8"}}, Language::Chinese},
        LocaleCase{"languageListFirstWins", {{"LANGUAGE", "en:zh_CN"}, {"LANG", "zh_CN.UTF-8"}}, Language::English},
        LocaleCase{"emptyIsSkipped", {{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "zh_CN.UTF-8"}}, Language::Chinese}),
    [](const auto& info) { return std::string(info.param.name); });

class LanguageChoiceTest : public ::testing::Test {
 protected:
  // Preferences held in memory keep these tests away from settings saved on the machine, and let
  // each one begin without a chosen language.
  void SetUp() override { Prefs::OpenInMemory(); }
  void TearDown() override {
    Prefs::Close();
    // Remember also switches Strings, so without this line English would leak into later tests
    // that expect Chinese texts.
    Strings::Switch(Language::Chinese);
  }
};

TEST_F(LanguageChoiceTest, TheOptionBeatsTheSettingWhichBeatsTheLocale) {
  // The locale says Chinese throughout. Each step then adds a stronger source with the opposite
  // answer: the setting "en" overrules the locale, and the option "zh" overrules the setting.
  const auto chinese = LocaleOf({{"LANG", "zh_CN.UTF-8"}});
  EXPECT_EQ(LanguageChoice::Choose(std::nullopt, chinese), Language::Chinese);
  Prefs::SetString(LanguageChoice::kPrefKey, "en");
  EXPECT_EQ(LanguageChoice::Choose(std::nullopt, chinese), Language::English);
  EXPECT_EQ(LanguageChoice::Choose(std::string("zh"), chinese), Language::Chinese);
}

TEST_F(LanguageChoiceTest, ABadOptionOrSettingIsLoggedAndTheNextChoiceServes) {
  LogCapture log;
  // No setting is saved yet, so after "fr" is refused the locale decides. Chinese proves that the
  // refusal does not simply end in the English default.
  EXPECT_EQ(LanguageChoice::Choose(std::string("fr"), LocaleOf({{"LANG", "zh_CN.UTF-8"}})), Language::Chinese);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "--lang fr: the languages are zh and en"));
  Prefs::SetString(LanguageChoice::kPrefKey, "klingon");
  EXPECT_EQ(LanguageChoice::Choose(std::string(""), LocaleOf({{"LANG", "en_US.UTF-8"}})), Language::English);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"klingon\" is not a language"));
}

TEST_F(LanguageChoiceTest, RememberingSavesTheChoiceAndSpeaksIt) {
  LanguageChoice::Remember(Language::English);
  EXPECT_EQ(Prefs::GetString(LanguageChoice::kPrefKey), "en");
  EXPECT_EQ(Strings::Current(), Language::English);
  EXPECT_EQ(Strings::Get("hud.pause.title"), "Paused");
}

/// Tables written into a data folder of the test's own.
class StringTablesTest : public ::testing::Test {
 protected:
  // Use loads tables, while Switch only picks between the two already loaded. Switch alone would
  // leave this test's own tables in place.
  void TearDown() override { Strings::Use(Language::Chinese); }  // back to the shipped tables
  void Write(const char* code, const std::string& json) {
    enginetest::WriteFile(folder / (std::string("strings/") + code + ".json"), json);
  }
  // A member, so each test writes into a folder of its own and cannot see another test's tables.
  enginetest::TempDir folder;
};

TEST_F(StringTablesTest, AMissingKeyShowsTheOtherLanguageAndIsLoggedOnce) {
  Write("zh", R"({"greet": "你好", "only.zh": "只有中文"})");
  Write("en", R"({"greet": "Hello", "only.en": "English only"})");
  LogCapture log;
  // The files have to be written before this call, because this is where the tables are read.
  Strings::Use(Language::English, folder.Path());
  EXPECT_EQ(Strings::Get("greet"), "Hello");
  EXPECT_EQ(Strings::Get("only.zh"), "只有中文");
  // Asked a second time on purpose: the count below must still be one warning, so a text drawn
  // every frame would not flood the log.
  EXPECT_EQ(Strings::Get("only.zh"), "只有中文");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"only.zh\" is missing from data/strings/en.json"));
  // Both tables came in with Use, so the fallback can be tried in the other direction without
  // loading again.
  Strings::Switch(Language::Chinese);
  EXPECT_EQ(Strings::Get("only.en"), "English only");
  // In no table at all: the key itself, never an empty text.
  EXPECT_EQ(Strings::Get("nowhere"), "nowhere");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"nowhere\" is in no table"));
}

TEST_F(StringTablesTest, ADamagedTableIsLoggedAndTheOtherLanguageAnswers) {
  struct Damage {
    const char* json;
    const char* logged;
  } cases[] = {{R"({"greet": "你好",)", "data/strings/zh.json: invalid JSON"},
               {R"(["你好"])", "data/strings/zh.json: must be an object"},
               {R"({"greet": 42, "bye": "再见"})", "\"greet\" must be a text"}};
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.json);
    Write("zh", d.json);
    Write("en", R"({"greet": "Hello", "bye": "Bye"})");
    // Opened before the tables load, because the errors are logged during loading and not at the
    // first lookup.
    LogCapture log;
    Strings::Use(Language::Chinese, folder.Path());
    EXPECT_TRUE(log.Contains(LogLevel::Error, d.logged));
    EXPECT_EQ(Strings::Get("greet"), "Hello");
  }
  // No table at all: keys show, nothing crashes.
  enginetest::TempDir empty;
  LogCapture log;
  Strings::Use(Language::English, empty.Path());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "data/strings/en.json: file not found"));
  EXPECT_EQ(Strings::Get("greet"), "greet");
}

TEST_F(StringTablesTest, PlaceholdersAreFilledByNameAndAnUnknownOneStaysVisible) {
  // "half" lacks its closing brace and exists only in this table, for the last check below.
  Write("zh", R"({"score": "{name}: {score} 分", "half": "{score"})");
  Write("en", R"({"score": "{name} scored {score}"})");
  Strings::Use(Language::English, folder.Path());
  // The values are given in a different order from the text's placeholders, which shows that they
  // are matched by name and not by position.
  EXPECT_EQ(Strings::Format("score", {{"score", "12"}, {"name", "Wren"}}), "Wren scored 12");
  Strings::Switch(Language::Chinese);
  EXPECT_EQ(Strings::Format("score", {{"score", "7"}, {"name", "小鸡"}}), "小鸡: 7 分");
  LogCapture log;
  EXPECT_EQ(Strings::Format("score", {{"score", "7"}}), "{name}: 7 分");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "placeholder {name} that nothing fills"));
  // Without a closing brace there is no placeholder, so the text comes back unchanged although a
  // value for "score" is given.
  EXPECT_EQ(Strings::Format("half", {{"score", "7"}}), "{score");
}

/// The placeholders of a text: "{level}".
std::set<std::string> PlaceholdersOf(const std::string& text) {
  // A set, because translations may order or repeat placeholders differently. "{name} scored
  // {score}" gives "{name}" and "{score}", braces included.
  std::set<std::string> names;
  for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
    const size_t close = text.find('}', open);
    // If nothing closes this brace, nothing closes a later one either, so the search can end.
    if (close == std::string::npos) break;
    names.insert(text.substr(open, close - open + 1));
  }
  return names;
}

TEST(ShippedStringTablesTest, BothLanguagesHaveEveryKeyWithTheSamePlaceholders) {
  // The files are read directly rather than through Strings, whose fallback to the other language
  // would hide a missing key.
  const engine::DataFile zh = engine::DataFile::Load("strings/zh.json");
  const engine::DataFile en = engine::DataFile::Load("strings/en.json");
  ASSERT_TRUE(zh.Ok()) << zh.Error();
  ASSERT_TRUE(en.Ok()) << en.Error();
  for (const auto& [key, text] : zh.Json().items()) {
    SCOPED_TRACE(key);
    // Must stop the test on failure, since the lines below index the English table with this key.
    ASSERT_TRUE(en.Json().contains(key)) << "missing from en.json";
    EXPECT_FALSE(text.get<std::string>().empty());
    EXPECT_FALSE(en.Json()[key].get<std::string>().empty());
    EXPECT_EQ(PlaceholdersOf(text.get<std::string>()), PlaceholdersOf(en.Json()[key].get<std::string>()));
  }
  // Only presence is left to check here: keys found in both tables had their placeholders compared
  // above.
  for (const auto& [key, text] : en.Json().items()) EXPECT_TRUE(zh.Json().contains(key)) << key << " missing from zh.json";
}

TEST(ShippedStringTablesTest, TheGameFontHasAGlyphForEveryCharacterOfBothLanguages) {
  engine::FontLibrary fonts;
  // Checked first, so a machine without the font gives one clear message instead of a failure for
  // each text.
  ASSERT_TRUE(fonts.Ready()) << "no CJK font: install fonts-wqy-microhei";
  for (const char* table : {"strings/zh.json", "strings/en.json"}) {
    const engine::DataFile file = engine::DataFile::Load(table);
    ASSERT_TRUE(file.Ok()) << file.Error();
    for (const auto& [key, text] : file.Json().items())
      EXPECT_TRUE(fonts.MissingGlyphs(text.get<std::string>()).empty()) << table << ": " << key << " would show boxes";
  }
}

class LanguageSwitchTest : public ScreensFixture {
 protected:
  // A missing parent, child or text component gives "<no text>", so the comparison fails readably
  // instead of crashing. Inactive nodes are searched too, which lets the test read screens that
  // are hidden.
  static std::string TextOf(const char* parent, const char* child) {
    engine::Node* node = engine::Engine::Get().GetScene().FindIncludingInactive(parent);
    engine::Node* label = node != nullptr ? node->FindChild(child) : nullptr;
    auto* text = label != nullptr ? label->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->text() : "<no text>";
  }
};

TEST_F(LanguageSwitchTest, TheSettingsSwitchChangesTheShownTextsAtOnceAndIsRemembered) {
  Open(RT_None);
  EXPECT_EQ(Section("startScreen")["level"], "等级: 1");
  Gameplay::Instance()->OpenSettings();
  Frames(40);
  // The button's caption names the language in use, so it reads "中文" now and "ENGLISH" after the
  // click.
  EXPECT_EQ(TextOf("languageButton", "caption"), "中文");
  Press("GameSettings.LanguageClicked");
  EXPECT_EQ(TextOf("languageButton", "caption"), "ENGLISH");
  EXPECT_EQ(TextOf("resetButton", "caption"), "RESET PROGRESS");
  EXPECT_EQ(Prefs::GetString(LanguageChoice::kPrefKey), "en");
  EXPECT_EQ(Section("settings")["language"], "en");
  // The hidden start screen and HUD speak English at once too.
  EXPECT_EQ(Section("startScreen")["level"], "Level: 1");
  EXPECT_EQ(TextOf("pauseMenu", "panel/title"), "Paused");
  Press("GameSettings.CloseSettings");
  Frames(40);
  EXPECT_EQ(Section("startScreen")["level"], "Level: 1");
  Gameplay::Instance()->OpenSettings();
  Frames(40);
  // The same button toggles, so a second click returns to Chinese and must overwrite the saved
  // "en".
  Press("GameSettings.LanguageClicked");
  EXPECT_EQ(TextOf("resetButton", "caption"), "重置进度");
  EXPECT_EQ(Prefs::GetString(LanguageChoice::kPrefKey), "zh");
}

}  // namespace
}  // namespace grainfall::test
