#pragma once
// Typed text goes one code point at a time, so a Korean syllable never shows half-built.
#include <cstddef>
#include <string_view>

namespace game {

// The length of the UTF-8 sequence that starts at `at`: 1 for a stray continuation byte or a sequence cut short,
// so broken text is still typed byte by byte and always ends.
inline size_t Utf8SequenceLength(std::string_view text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 1;
  if (at + length > text.size()) return 1;
  for (size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(text[at + i]) & 0xc0) != 0x80) return 1;
  return length;
}

}  // namespace game
