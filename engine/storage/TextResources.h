#pragma once
// Text resources by logical name: "Stages/w1" is <data>/Resources/Stages/w1.json.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class TextResources {
 public:
  explicit TextResources(const std::filesystem::path& dataDir);

  // Never throws. A resource that does not exist gives nullopt quietly (callers may probe); one that exists but
  // cannot be read, or a name that is malformed or points outside Resources, gives nullopt and logs a warning.
  std::optional<std::string> Load(std::string_view logicalPath) const;

  const std::filesystem::path& ResourcesDir() const { return resourcesDir_; }

 private:
  std::filesystem::path resourcesDir_;
};

}  // namespace engine
