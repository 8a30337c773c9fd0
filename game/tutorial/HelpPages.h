#pragma once
// The authored pages of the battle scene's help panels, data/help.json: for each panel, by the panel's object
// name, its pages in order, each with a title, a picture (by name; the scene paints it) and a text.
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct HelpPage {
  std::string title;
  std::string picture;
  std::string text;
};

struct HelpPages {
  std::map<std::string, std::vector<HelpPage>, std::less<>> panels;

  // The panels the battle scene holds; each needs at least one page.
  static std::span<const std::string_view> PanelNames();

  // Throws engine::LoadError naming the file, the panel, the page, the key and the reason: a panel missing or
  // unknown, a panel without pages, an empty title or text, a picture not among `pictureNames`, or an unknown key.
  static HelpPages Load(const std::filesystem::path& file, std::span<const std::string_view> pictureNames);

  // The pages of a panel that Load accepted.
  const std::vector<HelpPage>& For(std::string_view panel) const;
};

}  // namespace game
