#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace cellworks {

class Animator;
class Label;

// Locks a control until the player reaches the stage of its `ContentsOpen` row. With an animator the control
// stays visible and gets the triggers "Normal" and "Disabled"; without one it is hidden while locked.
class ContentsOpenComponent : public Component {
 public:
  void CheckEnable(int idx) const;
  // Whether the control is in its shown state.
  bool CheckEnable() const;
  // Writes the lock text; again after the language has changed.
  void RefreshText() const;

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  bool IsShownAt(int stage) const { return (stage >= openStage) != reverse; }

  std::string keyLocalize;
  Ref<Animator> ani;
  // Shows the control only while the feature is locked.
  bool reverse = false;
  // A text key, or the format itself.
  std::string contentsOpenTextFormatKey;
  Ref<Label> contentsOpenText;
  int openStage = 0;
  std::vector<Ref<Node>> lockUnActiveObjs;
};

}  // namespace cellworks
