/*
 * Forwards a component's requests to its world, which holds the clock, the random source and the
 * routine scheduler, so these calls need a component that already belongs to a world.
 */
#include "engine/core/Component.h"

#include "engine/core/ErrorBoundary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const { return gameObject().transform(); }

void Component::SetEnabled(bool enabled) { world().SetEnabled(*this, enabled); }

const Time& Component::time() const { return world().time; }

Random& Component::random() const { return world().random; }

RoutineHandle Component::StartRoutine(Routine routine) {
  // Checked before world() is used, so a component without an owner gets a warning and an empty
  // handle.
  if (!owner_ || !owner_->activeInHierarchy() || isDestroying()) {
    log::Warning("A routine cannot start on {} of '{}': the object is inactive", TypeName(typeid(*this)),
                 owner_ ? owner_->name() : std::string("?"));
    return {};
  }
  return world().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { world().routines().Stop(handle); }

void Component::StopAllRoutines() { world().routines().StopAllOn(*this); }

}  // namespace engine
