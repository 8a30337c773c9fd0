#pragma once
// The boundary around every callback and routine step: an exception ends that step only, is logged, and the frame
// goes on. Load errors are not a step's own fault, so they travel on to the world's step boundary.
#include <exception>
#include <string>
#include <typeinfo>

#include "engine/core/LoadError.h"
#include "engine/core/Log.h"

namespace engine {

std::string TypeName(const std::type_info& type);

template <typename F, typename Describe>
bool Guarded(F&& step, Describe&& where) {
  try {
    step();
    return true;
  } catch (const LoadError&) {
    throw;
  } catch (const std::exception& e) {
    log::Error("💥 Exception in {}: {}", where(), e.what());
  } catch (...) {
    log::Error("💥 Unknown exception in {}", where());
  }
  return false;
}

}  // namespace engine
