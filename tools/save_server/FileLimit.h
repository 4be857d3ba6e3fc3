#pragma once

#include <cstddef>

namespace cellworks::server {

// Raises the soft limit on open files to the hard one, and returns the limit now in force; 0 when it is
// not known. Each connection takes a descriptor, so a server under load wants them all.
size_t RaiseFileLimit();

}  // namespace cellworks::server
