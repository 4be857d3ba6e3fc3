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
  void Paint(Color color) const {
    if (Graphic* graphic = GetNode().GetGraphic()) graphic->color = color;
  }

  std::string keyColor;
};

// Without a key the image keeps its colour.
class ImageColorSetting : public ColorSetting {
  void OnStart() override {
    if (!keyColor.empty()) SetImageColor(Config::GetColor(keyColor));
  }
  void SetImageColor(Color color) const { Paint(color); }
};

// Without a key the text is white.
class TextColorSetting : public ColorSetting {
  void OnStart() override { SettingColor(); }
  void SettingColor() const { SetTextColor(Config::GetColor(keyColor)); }
  void SetTextColor(Color color) const { Paint(color); }
};

CELLWORKS_COMPONENT(ImageColorSetting);
CELLWORKS_COMPONENT(TextColorSetting);

}  // namespace
}  // namespace cellworks
