/*
 * Recolours a popup's frame, header, backgrounds and title whenever its node is enabled, so a
 * popup kept between openings follows a change of event mode. Colour keys are built from the open
 * event's theme. Outside an event the default colours apply, and the frame and header are hidden.
 */
#include "app/GameRoot.h"
#include "data/Config.h"
#include "engine/core/Text.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"

namespace cellworks {

// Gives a popup's frame the open event's colours while the event stage is played.
class CommonPopup : public Component {
 public:
  void Bind(Fields& fields) override {
    // A template may lack either field; its reference then stays null and `ShowInEvent` skips it.
    for (auto [name, image] : {std::pair("Frame", &Frame), std::pair("EventHeader", &EventHeader)}) {
      if (fields.Has(name)) fields.Read(name, *image);
    }
    CELLWORKS_BIND_OPTIONAL(fields, Bg, Title);
  }

 protected:
  void OnEnable() override {
    const bool inEvent = GameRoot::isEventMode;
    // Padded to two digits, so theme 3 gives the key `Event_Color_03`.
    const std::string theme = FormatText("{0:D2}", GameRoot::OpenEventTheme());
    for (const Ref<Image>& image : Bg) {
      image->color = Config::GetColor(inEvent ? "Event_Color_" + theme : "Default_White", "Default_White");
    }
    if (Title) {
      Title->color =
          Config::GetColor(inEvent ? "Event_TextColort_Title_" + theme : "Default_Yellow", "Default_Orange");
    }
    ShowInEvent(Frame, "Event_Color_" + theme);
    ShowInEvent(EventHeader, "Event_Header_" + theme);
  }

 private:
  static void ShowInEvent(const Ref<Image>& image, const std::string& colorKey) {
    if (!image) return;
    image->SetActive(GameRoot::isEventMode);
    if (GameRoot::isEventMode) image->color = Config::GetColor(colorKey);
  }

  std::vector<Ref<Image>> Bg;
  Ref<Label> Title;
  Ref<Image> Frame, EventHeader;
};

CELLWORKS_COMPONENT(CommonPopup);

}  // namespace cellworks
