#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cellworks::platform {

// None when the file is absent or cannot be read to its end.
std::optional<std::string> ReadFile(const std::string& path);

// Writes beside the file, syncs and renames, so that a kill leaves the old content or the new one. Only the
// owner can read the result. A failure is logged and leaves the file as it was.
bool ReplaceFile(const std::string& path, std::string_view content);

// Creates the file empty and readable by its owner only, unless it exists. SQLite gives its journals the
// mode of the main file, so a database opened after this keeps them private too.
void CreatePrivateFile(const std::string& path);

}  // namespace cellworks::platform
