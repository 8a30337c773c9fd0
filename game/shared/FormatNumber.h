#pragma once
#include <string>

namespace game {

// Gold, HP, attack power, damage and abilities: below 1000 with no decimals, above as value / 1000^k with one
// decimal and a suffix letter, 1500 -> "1.5a". `upperCase` gives the info panel's "1.5A".
std::string FormatNumber(float num, bool upperCase = false);

// `value` with `decimals` decimals, halves rounded away from zero as the shortest text of the float reads them,
// so 1.25 -> "1.3" and 12.345 -> "12.3".
std::string FormatFixed(float value, int decimals);

}  // namespace game
