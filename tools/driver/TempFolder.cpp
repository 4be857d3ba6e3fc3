#include "driver/TempFolder.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"

namespace cellworks {

TempFolder::TempFolder() : path_(std::filesystem::temp_directory_path() / "cellworks-XXXXXX") {
  if (!mkdtemp(path_.data())) throw FatalError(fmt::format("The folder {} cannot be made", path_));
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace cellworks
