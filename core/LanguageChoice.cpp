/*
 * Settles the language by falling through its sources in order, where an unknown code passes the
 * decision on and the locale step has an answer for every input. Apply supplies the process
 * environment, while Remember stores the code that a later Choose reads back.
 */
#include "core/LanguageChoice.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

namespace grainfall {

Language LanguageChoice::FromLocale(const Environment& environment) {
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = environment ? environment(variable) : nullptr;
    // An empty variable counts as unset: with LANGUAGE empty and LC_ALL "zh_CN.UTF-8", the answer
    // is Chinese.
    if (value == nullptr || *value == '\0') continue;
    // LANGUAGE may list several ("zh_CN:en"); the first one is the player's.
    return std::string_view(value).starts_with("zh") ? Language::Chinese : Language::English;
  }
  return Language::English;
}

Language LanguageChoice::Choose(const std::optional<std::string>& option, const Environment& environment) {
  if (option) {
    if (std::optional<Language> language = Strings::FromCode(*option)) return *language;
    engine::Log::Error("--lang " + *option + ": the languages are zh and en; using the usual choice");
  }
  // Testing for the key first keeps the warning for stored values that are wrong, so a player who
  // has not chosen yet causes none.
  if (engine::Prefs::HasKey(kPrefKey)) {
    const std::string stored = engine::Prefs::GetString(kPrefKey);
    if (std::optional<Language> language = Strings::FromCode(stored)) return *language;
    engine::Log::Warning(std::string("preference \"") + kPrefKey + "\" = \"" + stored +
                         "\" is not a language (zh, en); following the system locale");
  }
  return FromLocale(environment);
}

Language LanguageChoice::Apply(const std::optional<std::string>& option) {
  const Language language = Choose(option, [](const char* name) { return std::getenv(name); });
  Strings::Use(language);
  return language;
}

void LanguageChoice::Remember(Language language) {
  engine::Prefs::SetString(kPrefKey, Strings::Code(language));
  engine::Prefs::Save();
  Strings::Switch(language);
}

}  // namespace grainfall
