#pragma once

#include "data/rows/StageRows.h"
#include "progress/stages/Worlds.h"

// How the collection book is numbered. A world's page has the entries 1 to 10 for its stages and 11 for its
// cat.
namespace cellworks::book {

constexpr int kPieces = worlds::kStagesPerWorld;
constexpr int kCat = kPieces + 1;

// The cat counts as its world's last stage.
constexpr int StageOf(int world, int idx) {
  return worlds::StageAt(world, idx == kCat ? kPieces : idx);
}

const Quv::CollectionData& Row(int world, int idx);
// The currency that an entry pays.
int CoinOf(const Quv::CollectionData& row);
// The atlas of a world's cat, and the frame that serves as its picture.
std::string CatAtlas(int world);
std::string CatPicture(int world);

bool IsInstalled(int world, int idx);
// Without the cat.
int InstalledPieces(int world);
// A piece once its stage is passed, the cat once all pieces are in.
bool CanInstall(int world, int idx);

// A piece to install, a gem reward or coins.
bool HasSomethingToTake();
// Recomputes the book's badge and the arrow that leads to it.
void RecheckAlerts();

}  // namespace cellworks::book
