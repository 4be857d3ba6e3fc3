/*
 * Reads, writes, lists and mirrors files for the bake tools. MirrorFolder builds on the rest: it
 * copies through ReadFile and WriteFile, then has RemoveAllBut delete what was not copied.
 */
#include "bake/Files.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace cellworks::bake {

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::ostringstream content;
  content << in.rdbuf();
  return std::move(content).str();
}

void WriteFile(const fs::path& file, std::string_view content) {
  // The size is compared first, so content of another length is never read back.
  if (fs::exists(file) && fs::file_size(file) == content.size() && ReadFile(file) == content) return;
  if (file.has_parent_path()) fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  // The flush brings out a failed write here, where it can still throw; the stream's destructor
  // would swallow it.
  if (!(out << content << std::flush)) throw std::runtime_error("cannot write " + file.string());
}

std::vector<fs::path> ListFiles(const fs::path& folder, std::string_view extension) {
  std::vector<fs::path> files;
  if (!fs::is_directory(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && (extension.empty() || entry.path().extension() == extension)) {
      files.push_back(entry.path());
    }
  }
  // Directory iteration has no specified order.
  std::sort(files.begin(), files.end());
  return files;
}

void RemoveAllBut(const fs::path& folder, const std::set<fs::path>& keep) {
  for (const fs::path& file : ListFiles(folder)) {
    // Paths are compared as spelled, so `keep` must hold them as ListFiles gives them, starting
    // with `folder`. Emptied folders stay.
    if (!keep.contains(file)) fs::remove(file);
  }
}

void MirrorFolder(const fs::path& from, const fs::path& to) {
  std::set<fs::path> copies;
  for (const fs::path& file : ListFiles(from)) {
    // Mirroring `a` to `out` turns a/x/b into out/x/b.
    const fs::path copy = to / file.lexically_relative(from);
    WriteFile(copy, ReadFile(file));
    copies.insert(copy);
  }
  // If `from` is empty or missing, `copies` is empty and every file below `to` goes.
  RemoveAllBut(to, copies);
}

}  // namespace cellworks::bake
