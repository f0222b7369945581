/*
 * Converts between key names and Key values, with a table for the named keys and enum arithmetic
 * for letters and digits.
 */
#include "engine/input/Key.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace engine {
namespace {
// Holds the spelling that KeyName returns; KeyFromName lowercases both sides before comparing.
constexpr std::array<std::pair<Key, std::string_view>, 10> kNamed = {{
    {Key::Space, "Space"}, {Key::Left, "Left"}, {Key::Right, "Right"}, {Key::Up, "Up"},
    {Key::Down, "Down"}, {Key::Escape, "Escape"}, {Key::Return, "Return"}, {Key::Backspace, "Backspace"},
    {Key::Tab, "Tab"}, {Key::F11, "F11"},
}};

std::string Lower(std::string_view s) {
  std::string out(s);
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}
}  // namespace

Key KeyFromName(std::string_view name) {
  std::string n = Lower(name);
  // Aliases work one way: "esc" gives Key::Escape, whose KeyName is "Escape".
  if (n == "back" || n == "esc") return Key::Escape;
  if (n == "enter") return Key::Return;
  for (auto& [key, keyName] : kNamed)
    if (Lower(keyName) == n) return key;
  // Relies on A to Z being consecutive in the enum: "c" gives A + 2, which is C. Digits need the
  // same of Num0 to Num9.
  if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (n[0] - 'a'));
  if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
    return static_cast<Key>(static_cast<int>(Key::Num0) + (n[0] - '0'));
  return Key::Unknown;
}

std::string KeyName(Key key) {
  for (auto& [k, keyName] : kNamed)
    if (k == key) return std::string(keyName);
  int i = static_cast<int>(key);
  if (key >= Key::A && key <= Key::Z) return std::string(1, static_cast<char>('A' + (i - static_cast<int>(Key::A))));
  if (key >= Key::Num0 && key <= Key::Num9)
    return std::string(1, static_cast<char>('0' + (i - static_cast<int>(Key::Num0))));
  return "Unknown";
}

}  // namespace engine
