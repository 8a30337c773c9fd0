/*
 * Prints floats for display, rounding on their decimal text instead of their binary value;
 * FormatNumber shortens large values with a letter per factor of 1000 and leaves the digits to
 * FormatFixed.
 */
#include "game/shared/FormatNumber.h"

#include <charconv>
#include <cmath>

namespace game {

std::string FormatFixed(float value, int decimals) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  char buffer[64];
  // Gives the shortest text that reads back as the same float, so 0.35f is "0.35" and rounds to
  // 0.4, although its binary value lies just below.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
  std::string text(buffer, ec == std::errc() ? end : buffer);
  const size_t dot = text.find('.');
  std::string whole = dot == std::string::npos ? text : text.substr(0, dot);
  std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
  const bool roundUp = fraction.size() > size_t(decimals) && fraction[decimals] >= '5';
  fraction.resize(decimals, '0');
  std::string digits = whole + fraction;
  if (roundUp) {
    int i = int(digits.size()) - 1;
    for (; i >= 0; --i) {
      // Carries through nines: 9.96 with one decimal goes from "99" to "00", and the insert below
      // makes it "100", printed as 10.0.
      if (digits[i] == '9') {
        digits[i] = '0';
      } else {
        ++digits[i];
        break;
      }
    }
    if (i < 0) digits.insert(digits.begin(), '1');
  }
  std::string out = digits.substr(0, digits.size() - decimals);
  if (decimals > 0) {
    // Appended piece by piece: "." + text draws a false -Wrestrict from GCC 12's optimiser.
    out += '.';
    out += std::string_view(digits).substr(digits.size() - decimals);
  }
  // A value that rounds to nothing prints without a sign.
  const bool zero = digits.find_first_not_of('0') == std::string::npos;
  if (value >= 0 || zero) return out;
  std::string negative(1, '-');
  negative += out;
  return negative;
}

std::string FormatNumber(float num, bool upperCase) {
  if (!std::isfinite(num)) return FormatFixed(num, 0);
  // Negative numbers of any size also leave here, without a letter.
  if (num < 1000) return FormatFixed(num, 0);
  static constexpr const char* kLower[] = {"", "a", "b", "c", "d", "e", "f", "g", "h"};
  static constexpr const char* kUpper[] = {"", "A", "B", "C", "D", "E", "F", "G", "H"};
  // For 12345, log10 is about 4.09, so k is 1 and the result is "12.3a".
  int k = int(std::log10(num) / 3.f);
  if (k >= 9) k = 8;
  const float quotient = num / std::pow(1000.f, float(k));
  return FormatFixed(quotient, 1) + (upperCase ? kUpper : kLower)[k];
}

}  // namespace game
