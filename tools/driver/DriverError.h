#pragma once

#include <stdexcept>

namespace cellworks {

// Something that a player could not have done, or that did not come in time.
class DriverError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace cellworks
