#pragma once

#include <memory>
#include <vector>

#include "bake/Files.h"
#include "bake/art/Expression.h"
#include "bake/art/Sprite.h"

namespace cellworks::bake {

class Source;

// The shapes and values of an art folder's lib/, with whose help any source is expanded into plain SVG.
// A mistake in a source throws, naming file and line.
class ArtLibrary {
 public:
  explicit ArtLibrary(const fs::path& artFolder);
  ~ArtLibrary();

  // May be called from several threads at once.
  std::vector<Sprite> Expand(const fs::path& file) const;

 private:
  std::vector<std::unique_ptr<Source>> sources_;
  Scope values_;
};

}  // namespace cellworks::bake
