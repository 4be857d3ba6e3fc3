/*
 * Swaps a themed template in under its node, asynchronously: Load drops the waiting request,
 * destroys the old piece and stores the new one before `onReady` runs.
 */
#include "events/widgets/ThemedPiece.h"

#include <fmt/core.h>

#include "engine/templates/Fields.h"

namespace cellworks {

CELLWORKS_COMPONENT(ThemedPiece);

void ThemedPiece::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, address_);
}

void ThemedPiece::Load(int theme, Action onReady) {
  load_.Clear();
  // While a load is pending `piece_` is null, so asking for the same theme again restarts it with
  // the new callback.
  if (piece_ && theme == theme_) return Run(onReady);

  if (const Ref<Node> old = std::exchange(piece_, nullptr)) old->Destroy();
  theme_ = theme;
  // Without a theme the node stays empty and `onReady` does not run.
  if (theme <= 0) return;
  LoadTemplate(load_, fmt::format("{}{:02}", address_, theme), [this, onReady](Template loaded) {
    piece_ = loaded.Instantiate(GetNode());
    Run(onReady);
  });
}

}  // namespace cellworks
