#pragma once
#include <string>
#include <string_view>

namespace engine {

/// Keys the game reads. Escape is the device's back key.
enum class Key {
  Unknown,
  Space, Left, Right, Up, Down, Escape, Return, Backspace, Tab, F11,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Count
};

/// "Space", "Escape", "C", "7"... (case-insensitive); Key::Unknown for anything else.
Key KeyFromName(std::string_view name);
std::string KeyName(Key key);

}  // namespace engine
