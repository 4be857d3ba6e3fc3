/*
 * Bakes the sprites of an art folder into page files and one index. ExpandAll collects the sprites
 * of the files and groups them by page name, and BakeAtlases then handles the groups in parallel:
 * Restore takes over the rows of a group whose fingerprint and pages still stand, and otherwise
 * Bake renders, packs and writes it. Once the groups are done, their rows make up the index, and
 * files in `out` that no row names are removed.
 */
#include "bake/art/AtlasBaker.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "bake/Parallel.h"
#include "bake/art/ArtLibrary.h"
#include "bake/art/Packer.h"

namespace cellworks::bake {
namespace {

// Raise this when the same sprites would be baked differently.
constexpr int kBakerVersion = 3;
// Must match the cells that PageFile::Add and Bake write; PagesNamedIn relies on the page being
// third.
constexpr std::string_view kIndexHeader =
    "name\tatlas\tpage\tpage_w\tpage_h\toffset\tbytes\tx\ty\tw\th\t"
    "trim_x\ttrim_y\tfull_w\tfull_h\twidth\theight\tleft\ttop\tright\tbottom\n";

// The sprites that are packed together.
struct Group {
  std::string name;
  std::vector<Sprite> sprites;
  std::string rows;  // of the index

  std::string FileName(size_t page) const { return fmt::format("{}_{}.page", name, page); }
};

std::vector<Group> ExpandAll(const fs::path& artFolder) {
  const ArtLibrary library(artFolder);
  const std::vector<fs::path> files = ListFiles(artFolder, ".svg");
  std::vector<std::vector<Sprite>> expanded(files.size());
  // A job writes just its own slot, so the sprites keep the order of the files however the threads
  // run.
  ParallelFor(files.size(), [&](size_t i) { expanded[i] = library.Expand(files[i]); });

  std::map<std::string, std::string> sourceOfName;
  std::map<std::string, std::vector<Sprite>> byPage;
  for (std::vector<Sprite>& sprites : expanded) {
    for (Sprite& sprite : sprites) {
      if (const auto [other, isNew] = sourceOfName.emplace(sprite.name, sprite.source); !isNew) {
        throw std::runtime_error(
            fmt::format("{}: {} is also at {}", sprite.source, sprite.name, other->second));
      }
      // The limit is in pixels: 100 units at scale 1.5 are 150.
      if (std::max(sprite.width, sprite.height) * sprite.scale > kLargestPicture) {
        throw std::runtime_error(fmt::format("{}: {} is larger than a page", sprite.source, sprite.name));
      }
      byPage[sprite.page].push_back(std::move(sprite));
    }
  }
  std::vector<Group> groups;
  groups.reserve(byPage.size());
  for (auto& [page, sprites] : byPage) groups.push_back({page, std::move(sprites)});
  return groups;
}

// The first line of a group's cache file; its rows follow.
std::string Fingerprint(const Group& group) {
  std::string all;
  for (const Sprite& s : group.sprites) {
    // Width and height are covered by the viewBox in the svg.
    all += fmt::format("{} {} {} {} {} {}", s.name, s.atlas, fmt::join(s.slice, " "), s.scale, s.trim, s.svg);
  }
  return fmt::format("{} {:x}\n", kBakerVersion, std::hash<std::string>{}(all));
}

std::set<fs::path> PagesNamedIn(const std::string& rows, const fs::path& out) {
  std::set<fs::path> pages;
  std::istringstream lines(rows);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream cells(line);
    std::string cell;
    for (int column = 0; column < 3; ++column) std::getline(cells, cell, '\t');
    pages.insert(out / cell);
  }
  return pages;
}

bool Restore(Group& group, const fs::path& out, const fs::path& record) {
  if (!fs::exists(record)) return false;
  const std::string fingerprint = Fingerprint(group);
  const std::string remembered = ReadFile(record);
  if (!remembered.starts_with(fingerprint)) return false;
  // These rows may stay behind when a page turns out to be missing, so Bake clears them before it
  // adds its own.
  group.rows = remembered.substr(fingerprint.size());
  const std::set<fs::path> pages = PagesNamedIn(group.rows, out);
  return std::all_of(pages.begin(), pages.end(), [](const fs::path& page) { return fs::exists(page); });
}

// The file of one page. Each picture is compressed by itself, so that the game reads only those that it
// draws.
class PageFile {
 public:
  // Gives the index's columns from `page_w` to `bytes`. A place that is added again is stored once.
  const std::string& Add(const Picture& page, Box place) {
    std::string& columns = columnsByPlace_[{place.x, place.y}];
    if (!columns.empty()) return columns;
    // Takes the margin along on all four sides, while the index gives the place without it.
    const std::string packed = page.Crop({place.x - kPageMargin, place.y - kPageMargin,
                                          place.width + 2 * kPageMargin, place.height + 2 * kPageMargin})
                                   .Compress();
    // bytes.size() is the offset only until the picture is appended: after a first one of 500
    // bytes, the second starts at 500.
    columns = fmt::format("{}\t{}\t{}\t{}", page.width(), page.height(), bytes.size(), packed.size());
    bytes += packed;
    return columns;
  }

  std::string bytes;

 private:
  std::map<std::pair<int, int>, std::string> columnsByPlace_;
};

void Bake(Group& group, const fs::path& out) {
  const size_t count = group.sprites.size();
  std::vector<Picture> pictures(count);
  std::vector<Box> wholes(count);
  std::vector<Box> kept(count);
  ParallelFor(count, [&](size_t i) {
    const Picture whole = Picture::Render(group.sprites[i]);
    wholes[i] = {0, 0, whole.width(), whole.height()};
    // The box is in pixels of the whole picture. If 60 by 50 pixels at 10,5 of a 100 by 80 picture
    // are kept, the row says w 60, h 50, trim_x 10, trim_y 5, full_w 100 and full_h 80.
    kept[i] = group.sprites[i].trim ? whole.VisibleBox() : wholes[i];
    pictures[i] = whole.Crop(kept[i]);
    pictures[i].BleedColors();
  });

  const Packing packing = Pack(pictures);
  std::vector<PageFile> files(packing.pages.size());
  group.rows.clear();
  for (size_t i = 0; i < count; ++i) {
    const Sprite& sprite = group.sprites[i];
    const Packing::Place& place = packing.places[i];
    const int pixels[] = {place.x,   place.y,   kept[i].width,   kept[i].height,
                          kept[i].x, kept[i].y, wholes[i].width, wholes[i].height};
    const std::string& stored =
        files[place.page].Add(packing.pages[place.page], {place.x, place.y, kept[i].width, kept[i].height});
    group.rows += fmt::format("{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\n", sprite.name, sprite.atlas,
                              group.FileName(place.page), stored, fmt::join(pixels, "\t"), sprite.width,
                              sprite.height, fmt::join(sprite.slice, "\t"));
  }
  for (size_t page = 0; page < files.size(); ++page) WriteFile(out / group.FileName(page), files[page].bytes);
}

}  // namespace

void BakeAtlases(const fs::path& artFolder, const fs::path& out, const fs::path& cache) {
  std::vector<Group> groups = ExpandAll(artFolder);
  fs::create_directories(out);
  fs::create_directories(cache);
  ParallelFor(groups.size(), [&](size_t i) {
    Group& group = groups[i];
    const fs::path record = cache / (group.name + ".tsv");
    if (Restore(group, out, record)) return;
    fs::remove(record);  // an interrupted run must not leave it vouching for new pages
    Bake(group, out);
    // Written last, so that a record appears only after its pages are complete.
    WriteFile(record, Fingerprint(group) + group.rows);
  });

  std::string rows;
  // The groups come out of a map by page name, so the index keeps its order from run to run.
  for (const Group& group : groups) rows += group.rows;
  // Read from the rows, so restored pages are kept as well as new ones.
  std::set<fs::path> current = PagesNamedIn(rows, out);
  current.insert(out / "index.tsv");
  RemoveAllBut(out, current);
  WriteFile(out / "index.tsv", std::string(kIndexHeader) + rows);
}

}  // namespace cellworks::bake
