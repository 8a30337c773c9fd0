#include "engine/storage/TextResources.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Empty when the name is fine, else why it is refused. Names are plain relative paths of non-empty segments;
// anything else could reach files outside Resources or mean something different on another system.
std::string_view NameProblem(std::string_view name) {
  if (name.empty()) return "the name is empty";
  if (name.front() == '/') return "absolute names are not allowed";
  if (name.find('\\') != std::string_view::npos) return "backslashes are not allowed";
  if (name.find('\0') != std::string_view::npos) return "the name holds a NUL byte";
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view segment = name.substr(start, end - start);
    if (segment == "..") return "'..' would leave the Resources folder";
    if (segment.empty() || segment == ".") return "the name has an empty or '.' segment";
    start = end + 1;
  }
  return {};
}

}  // namespace

TextResources::TextResources(const fs::path& dataDir) : resourcesDir_(dataDir / "Resources") {}

std::optional<std::string> TextResources::Load(std::string_view logicalPath) const {
  if (std::string_view problem = NameProblem(logicalPath); !problem.empty()) {
    log::Warning("text resource '{}' refused: {}", logicalPath, problem);
    return std::nullopt;
  }
  fs::path file = resourcesDir_ / (std::string(logicalPath) + ".json");
  std::error_code ec;
  if (!fs::exists(file, ec)) return std::nullopt;

  std::string error;
  std::optional<std::string> text = AtomicFile::Read(file, &error);
  if (!text) log::Warning("text resource '{}' unreadable: {}", logicalPath, error);
  return text;
}

}  // namespace engine
