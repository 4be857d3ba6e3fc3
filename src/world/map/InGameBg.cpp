/*
 * Works out a background number, from the open event's theme in event mode and otherwise from the
 * stage, and puts the pictures of that number on the layers.
 */
#include "world/map/InGameBg.h"

#include "app/GameRoot.h"
#include "data/Config.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Image.h"

namespace cellworks {

CELLWORKS_COMPONENT(InGameBg);

void InGameBg::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, Color1, Sky, Color2, Main, Star, Clouds);
}

int InGameBg::BackgroundOfStage(int stage) {
  // Stages count from 1: stage 20 gives 0 * 3 + 1 + 1 = 2, and stage 21 gives 1 * 3 + 2 + 1 = 6.
  return (stage - 1) / 20 * 3 + (stage - 1) % 3 + 1;
}

void InGameBg::SetStage() const {
  constexpr int kFirstEventBackground = 100;
  const int number = GameRoot::isEventMode ? kFirstEventBackground + GameRoot::OpenEventTheme()
                                           : BackgroundOfStage(GameRoot::CurStageIdx());
  const auto dress = [number](const Ref<Image>& image, const std::string& part) {
    image->sprite = Config::GetBGImage(number, "Background_{0}_" + part);
  };
  dress(Color1, "Color1");
  dress(Sky, "Sky");
  dress(Color2, "Color2");
  dress(Main, "Main");
  dress(Star, "Star");
  for (const Ref<Image>& cloud : Clouds->GetAllInChildren<Image>()) dress(cloud, "Cloud");
  // Comes after dressing, since the size is taken from the new picture.
  Main->SetNativeSize();
}

}  // namespace cellworks
