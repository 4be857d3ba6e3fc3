#include "data/Config.h"
#include "engine/scene/Graphic.h"
#include "engine/templates/Fields.h"

namespace cellworks {
namespace {

// Gives what its node draws a named colour.
class ColorSetting : public Component {
 public:
  void Bind(Fields& fields) override { CELLWORKS_BIND(fields, keyColor); }

 protected:
  void SettingColor() const {
    if (Graphic* graphic = GetNode().GetGraphic()) graphic->color = Config::GetColor(keyColor);
  }

  std::string keyColor;
};

// Without a key the image keeps its colour.
class ImageColorSetting : public ColorSetting {
  void OnStart() override {
    if (!keyColor.empty()) SettingColor();
  }
};

// Without a key the text is white.
class TextColorSetting : public ColorSetting {
  void OnStart() override { SettingColor(); }
};

CELLWORKS_COMPONENT(ImageColorSetting);
CELLWORKS_COMPONENT(TextColorSetting);

}  // namespace
}  // namespace cellworks
