#pragma once

#include <string>
#include <string_view>

namespace cellworks {

class Harness;

struct Reply {
  bool ok = false;
  // One line, without its end.
  std::string json;
};

// Carries out one line of a driver script, which must hold a command.
Reply RunCommand(Harness& harness, std::string_view line);

}  // namespace cellworks
