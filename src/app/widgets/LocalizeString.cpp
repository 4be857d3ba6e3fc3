/*
 * Looks up the text of keyLocalize and hands it to the label on the same node.
 */
#include "app/widgets/LocalizeString.h"

#include "data/LocalizeExtension.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Label.h"

namespace cellworks {

CELLWORKS_COMPONENT(LocalizeString);

void LocalizeString::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, keyLocalize);
}

void LocalizeString::SetKey(std::string key) {
  keyLocalize = std::move(key);
  Refresh();
}

void LocalizeString::Refresh() const {
  SetText(Localized(keyLocalize));
}

// A text set here directly lasts until the next Refresh, which writes the key's text over it.
void LocalizeString::SetText(std::string txt) const {
  if (const auto label = GetNode().Get<Label>()) label->SetText(std::move(txt));
}

}  // namespace cellworks
