#pragma once

#include <array>
#include <span>

#include "data/StageUpgradeAlreadyData.h"
#include "engine/scene/Node.h"

namespace cellworks {

class Image;
class Label;

namespace Quv {
struct RoomInfoData;
}

// The part of the equip popup that tells what a choice of cards would do to a room or the event roulette: its
// figures, its automation and its set bonuses. It reads no seat and changes nothing.
class EquipPreview : public Component {
 public:
  void Draw(const Quv::RoomInfoData& room, std::span<const int> cards) const;

  void Bind(Fields& fields) override;

 private:
  static constexpr int kSetTiers = 2;

  static Quv::StageUpgradeAlreadyData GetStageUpgradeData(const Quv::RoomInfoData& room);
  void DrawHeader(const Quv::RoomInfoData& room) const;
  void DrawFigures(const Quv::RoomInfoData& room, std::span<const int> cards) const;
  void setAutoInfo(int roomIdx, std::span<const int> cards) const;
  void setSetBuffInfo(const Quv::RoomInfoData& room, std::span<const int> cards) const;

  Ref<Image> roomTypeIcon, roomTypeIcon2, roomIcon, moneyIcon, upgradePriceIcon;
  Ref<Label> roomTypeText, titleText;
  Ref<Label> earnText, speedText, priceText, earnBonusText, speedBonusText, priceBonusText;
  Ref<Node> maxSpeedObj, unAutoObj, AutoObj, setBuffDim;
  Ref<Label> autoDesc_1, autoDesc_2, setBuffDimDesc;
  std::array<Ref<Label>, kSetTiers> setBuffTitle, setBuffDesc;
  std::array<Ref<Image>, kSetTiers> setBuffIcon;
  std::array<Ref<Node>, kSetTiers> setBuffEffect;
};

}  // namespace cellworks
