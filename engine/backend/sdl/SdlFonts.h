#pragma once
// The game's fonts, opened once per pixel size. Nanum Gothic covers Hangul, Latin and the symbols the game shows
// (▲ ▼ ★); a text with a character it lacks is drawn with the fallback font when that one has it.
#include <SDL2/SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class SdlFonts {
 public:
  // MD_FONT_DIR when set, otherwise the system's Nanum folder.
  static std::filesystem::path DefaultDir();

  explicit SdlFonts(std::filesystem::path dir = DefaultDir());
  SdlFonts(const SdlFonts&) = delete;
  SdlFonts& operator=(const SdlFonts&) = delete;

  // The font to draw `utf8` with at a pixel size; null (said once in the log) when no font file opens.
  TTF_Font* For(std::string_view utf8, int pixelSize, bool bold);
  const std::filesystem::path& dir() const { return dir_; }

 private:
  using FontPtr = std::unique_ptr<TTF_Font, void (*)(TTF_Font*)>;
  enum class Face { Regular, Bold, Fallback };
  TTF_Font* Open(Face face, int pixelSize);
  std::filesystem::path PathOf(Face face) const;
  static bool Covers(TTF_Font* font, std::string_view utf8);

  std::filesystem::path dir_;
  std::map<std::pair<Face, int>, FontPtr> fonts_;
  std::set<Face> missing_;
  std::set<uint32_t> reportedGlyphs_;
};

}  // namespace engine
