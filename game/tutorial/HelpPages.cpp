/*
 * Reads the help pages of a fixed set of panels from JSON and serves them by panel name. Load
 * checks the document both ways: first that it has no key outside kPanels, then, panel by panel,
 * that each one is present with at least one complete page. Pages keep their order in the file,
 * and a picture is accepted only if the caller listed its name. For then looks a panel up in the
 * finished map and throws when it is absent.
 */
#include "game/tutorial/HelpPages.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/LoadError.h"
#include "engine/storage/Json.h"

namespace game {

namespace {

// PanelNames hands out a span over this array, which stays valid because the array has static
// storage. A name added here becomes both allowed and required in the file.
constexpr std::array<std::string_view, 3> kPanels{"RetryGuidePanel", "BossGuidePanel", "TipGuidePanel"};
constexpr std::array<std::string_view, 3> kPageKeys{"title", "picture", "text"};

std::string NonEmpty(const nlohmann::json& page, std::string_view key, const std::string& where) {
  std::string value = engine::Json::RequireString(page, key, where);
  if (value.empty()) throw engine::LoadError(fmt::format("{}: key '{}': must not be empty", where, key));
  return value;
}

}  // namespace

std::span<const std::string_view> HelpPages::PanelNames() { return kPanels; }

HelpPages HelpPages::Load(const std::filesystem::path& file, std::span<const std::string_view> pictureNames) {
  const std::string fileName = file.filename().string();
  const nlohmann::json doc = engine::Json::ParseFile(file);
  if (!doc.is_object()) throw engine::LoadError(fileName + ": expected an object of panels at the top");
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (std::find(kPanels.begin(), kPanels.end(), it.key()) == kPanels.end())
      throw engine::LoadError(fmt::format("{}: key '{}': the battle scene has no help panel of that name (expected "
                                          "one of: {})",
                                          fileName, it.key(), fmt::join(kPanels, ", ")));
  HelpPages pages;
  for (std::string_view panel : kPanels) {
    const nlohmann::json& list = engine::Json::RequireArray(doc, panel, fileName);
    if (list.empty()) throw engine::LoadError(fmt::format("{}: key '{}': the panel needs at least one page", fileName, panel));
    std::vector<HelpPage>& out = pages.panels[std::string(panel)];
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string where = fmt::format("{}: {}[{}]", fileName, panel, i);
      const nlohmann::json& page = list[i];
      if (!page.is_object()) throw engine::LoadError(where + ": expected an object");
      for (auto it = page.begin(); it != page.end(); ++it)
        if (std::find(kPageKeys.begin(), kPageKeys.end(), it.key()) == kPageKeys.end())
          throw engine::LoadError(fmt::format("{}: key '{}': unknown key (expected one of: {})", where, it.key(),
                                              fmt::join(kPageKeys, ", ")));
      // Braced initializers are evaluated left to right, so a page with several bad fields is
      // reported for its title first, then its picture, then its text.
      HelpPage read{NonEmpty(page, "title", where), NonEmpty(page, "picture", where), NonEmpty(page, "text", where)};
      // An empty `pictureNames` refuses every page, because no picture can then be found.
      if (std::find(pictureNames.begin(), pictureNames.end(), read.picture) == pictureNames.end())
        throw engine::LoadError(fmt::format("{}: key 'picture': no picture named '{}' (expected one of: {})", where,
                                            read.picture, fmt::join(pictureNames, ", ")));
      out.push_back(std::move(read));
    }
  }
  return pages;
}

const std::vector<HelpPage>& HelpPages::For(std::string_view panel) const {
  // The map's std::less<> lets find take the string_view directly, without building a std::string.
  // The reference returned below belongs to this object and must not outlive it.
  auto it = panels.find(panel);
  if (it == panels.end()) throw engine::LoadError("there are no help pages for '" + std::string(panel) + "'");
  return it->second;
}

}  // namespace game
