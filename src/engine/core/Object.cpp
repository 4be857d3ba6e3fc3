/*
 * Creates the shared token by which owners see that an object lives, and words the errors for
 * missing ones.
 */
#include "engine/core/Object.h"

#include <boost/core/demangle.hpp>

#include "engine/core/Log.h"

namespace cellworks {

Owner::Owner(const Object* object) {
  if (!object) return;
  // Made on first use, so an unreferenced object allocates nothing.
  if (!object->life_) object->life_ = std::make_shared<char>();
  life_ = object->life_;
}

void ThrowMissing(const std::type_info& pointerType) {
  std::string name = boost::core::demangle(pointerType.name());
  name.pop_back();  // the '*'
  throw MissingObject("missing " + name);
}

void LogSkippedStep(const std::logic_error& error) {
  log::Error("Step skipped: {}", error.what());
}

}  // namespace cellworks
