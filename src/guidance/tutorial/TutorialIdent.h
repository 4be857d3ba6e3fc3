#pragma once

#include <boost/describe/enum.hpp>

namespace cellworks {

// The things that a tutorial can point at.
BOOST_DEFINE_ENUM_CLASS(TutorialIdent, None, QuestRoot, QuestFirstSlot, CardEquipHeader, CardEquipRoomStat,
                        CardEquipCard, CardEquipScroll, CardEquipConfirm, ShopBtn, ShopTabbar, ShopTabChest,
                        ShopGoldChest, ShopCloseBtn, ChestPopupReceive, RewardReceiveBtn, CardEquipAuto,
                        CardInfoImg, CardInfoUpgradeBtn, CardInfoCloseBtn, CardEquipCloseBtn,
                        CardExchangeIngameBtn, CardExchangeCardTabBtn, CardExchangeGaugeArea,
                        CardExchangeCardArea, CardExchangeCloseBtn, EventBtn, EventEnterBtn, QuestList,
                        EventQuestRoot, EventRewardRoot, EventRewardPopupCloseBtn, Roulette, RouletteBtn,
                        RunRouletteBtn, JackpotBtn, JackpotContinueBtn, JackpotVipBtn, StakeOutBuff,
                        BookObject, BookPopup, Book_1World_1Idx, CollectionPopupRewardBtn, BookCloseBtn,
                        RouletteObject, MainRouletteBtn, RewardAdBtn, RewardGetBtn, RewardPopup)

}  // namespace cellworks
