/*
 * Turns a compiler type name into a readable one for the log, so engine::Transform becomes
 * Transform.
 */
#include "engine/core/ErrorBoundary.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string TypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates with malloc, hence the free deleter; if it fails, the raw name is
  // used.
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   &std::free);
  std::string text = status == 0 && name ? name.get() : type.name();
  // Our own namespaces add nothing to a log line.
  for (std::string_view prefix : {"engine::", "game::"})
    if (text.rfind(prefix, 0) == 0) text.erase(0, prefix.size());
  return text;
}

}  // namespace engine
