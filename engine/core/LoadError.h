#pragma once
// Thrown only where authored data or files are loaded; the engine's step boundary turns it into a clean exit.
#include <stdexcept>
#include <string>

namespace engine {

class LoadError : public std::runtime_error {
 public:
  explicit LoadError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
