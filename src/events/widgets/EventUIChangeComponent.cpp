#include "app/GameRoot.h"
#include "data/Config.h"
#include "engine/core/Text.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Image.h"

namespace cellworks {

// Tints images with the colours of the event's theme whenever its node becomes active. Only templates use it.
class EventUIChangeComponent : public Component {
 public:
  void Bind(Fields& fields) override {
    CELLWORKS_BIND(fields, haveToColorChangeImgs, colorConfigTxts, checkCurEvent);
    if (colorConfigTxts.size() < haveToColorChangeImgs.size()) fields.Fail("every image needs a colour key");
    // In a template, braces would read as a parameter.
    for (std::string& key : colorConfigTxts) key = ReplaceAll(key, "NN", "{0}");
  }

 protected:
  void OnEnable() override {
    const int theme = checkCurEvent ? GameRoot::OpenEventTheme() : GameRoot::EnteredEventTheme();
    for (size_t i = 0; i < haveToColorChangeImgs.size(); ++i) {
      haveToColorChangeImgs[i]->color =
          Config::GetColor(FormatText(colorConfigTxts[i], fmt::format("{:02}", theme)));
    }
  }

 private:
  std::vector<Ref<Image>> haveToColorChangeImgs;
  // "NN" or "{0}" stands for the theme.
  std::vector<std::string> colorConfigTxts;
  // Follows the open event, or else the one that the player has entered.
  bool checkCurEvent = true;
};

CELLWORKS_COMPONENT(EventUIChangeComponent);

}  // namespace cellworks
