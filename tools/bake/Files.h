#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// All of these throw when the file system refuses.
namespace cellworks::bake {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file);
// Creates the folder if need be, and leaves a file that already has this content untouched.
void WriteFile(const fs::path& file, std::string_view content);
// Every file below `folder`, sorted; only those with `extension` if one is given. None if there is no folder.
std::vector<fs::path> ListFiles(const fs::path& folder, std::string_view extension = {});
void RemoveAllBut(const fs::path& folder, const std::set<fs::path>& keep);
// Makes `to` hold exactly the files of `from`.
void MirrorFolder(const fs::path& from, const fs::path& to);

}  // namespace cellworks::bake
