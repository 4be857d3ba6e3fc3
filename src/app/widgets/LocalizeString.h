#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace cellworks {

// Gives the label on its node a localised text each time it is shown.
class LocalizeString : public Component {
 public:
  // After the language has changed.
  void Refresh() const;
  const std::string& Key() const { return keyLocalize; }
  void SetKey(std::string key);
  void SetText(std::string txt) const;

  void Bind(Fields& fields) override;

 protected:
  void OnEnable() override { Refresh(); }

 private:
  std::string keyLocalize;
};

}  // namespace cellworks
