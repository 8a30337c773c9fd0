/*
 * Picks an SDL_ttf font for a whole UTF-8 text and opens faces by size on first demand. For tries
 * bold, then regular, and decodes the text to test its glyphs; the fallback face replaces them
 * when it covers what they lack. Open keeps loaded fonts in a map that owns them, so callers must
 * not close what they get, and it remembers faces that failed.
 */
#include "engine/backend/sdl/SdlFonts.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr const char* kSystemFontDir = "/usr/share/fonts/truetype/nanum";
constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Code points of a UTF-8 string; a broken sequence reads as U+FFFD and decoding goes on.
std::vector<uint32_t> CodePoints(std::string_view s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xe ? 2 : (c >> 3) == 0x1e ? 3 : -1;
    if (extra < 0 || (extra > 0 && i + size_t(extra) >= s.size())) {
      out.push_back(0xfffd);
      ++i;
      continue;
    }
    // The lead byte keeps 5, 4 or 3 payload bits for 1, 2 or 3 following bytes. C3 A9 starts as 3,
    // then (3 << 6) | 0x29 gives U+00E9.
    uint32_t cp = extra == 0 ? c : c & (0x3f >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const unsigned char cc = static_cast<unsigned char>(s[i + size_t(k)]);
      if ((cc >> 6) != 0x2) ok = false;
      cp = (cp << 6) | (cc & 0x3f);
    }
    out.push_back(ok ? cp : 0xfffd);
    // A bad sequence skips one byte, so a valid character right behind a stray lead byte is still
    // read.
    i += ok ? size_t(extra) + 1 : 1;
  }
  return out;
}

}  // namespace

std::filesystem::path SdlFonts::DefaultDir() {
  if (const char* dir = std::getenv("MD_FONT_DIR"); dir && *dir) return dir;
  return kSystemFontDir;
}

SdlFonts::SdlFonts(std::filesystem::path dir) : dir_(std::move(dir)) {}

std::filesystem::path SdlFonts::PathOf(Face face) const {
  switch (face) {
    case Face::Regular:
      return dir_ / "NanumGothic.ttf";
    case Face::Bold:
      return dir_ / "NanumGothicBold.ttf";
    case Face::Fallback:
      return kFallbackFont;
  }
  return {};
}

TTF_Font* SdlFonts::Open(Face face, int pixelSize) {
  const auto key = std::pair(face, pixelSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
  // Failure is recorded per face, not per size: one failed open stops tries at new sizes, while
  // sizes already open are still found above.
  if (missing_.count(face)) return nullptr;
  const std::filesystem::path path = PathOf(face);
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
  if (!font) {
    missing_.insert(face);
    log::Error("Font '{}' did not open ({}); texts in it are not drawn. Install fonts-nanum or set MD_FONT_DIR",
               path.string(), TTF_GetError());
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  fonts_.emplace(key, FontPtr(font, &TTF_CloseFont));
  return font;
}

bool SdlFonts::Covers(TTF_Font* font, std::string_view utf8) {
  // Control characters such as line breaks are passed over; counting them would send multi-line
  // text to the fallback.
  for (uint32_t cp : CodePoints(utf8))
    if (cp >= 0x20 && !TTF_GlyphIsProvided32(font, cp)) return false;
  return true;
}

TTF_Font* SdlFonts::For(std::string_view utf8, int pixelSize, bool bold) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  TTF_Font* font = bold ? Open(Face::Bold, pixelSize) : nullptr;
  if (!font) font = Open(Face::Regular, pixelSize);
  if (!font || Covers(font, utf8)) return font;
  // The fallback must cover the whole text, since one font draws all of it.
  if (TTF_Font* fallback = Open(Face::Fallback, pixelSize); fallback && Covers(fallback, utf8)) {
    return fallback;
  }
  for (uint32_t cp : CodePoints(utf8))
    if (cp >= 0x20 && !TTF_GlyphIsProvided32(font, cp) && reportedGlyphs_.insert(cp).second)
      log::Warning("No installed font has U+{:04X}; it shows as a box", cp);
  return font;
}

}  // namespace engine
