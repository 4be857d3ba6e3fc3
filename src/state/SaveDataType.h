#pragma once

namespace cellworks {

// Which tables a save rewrites. The event twin of a type lies `EventAll` above it.
enum class SaveDataType {
  All,
  UserData,
  ItemData,
  RoomData,
  QuestData,
  ManagerData,
  PackageData,
  ExChangeData,
  RandomCardData,
  OptionData,
  BookData,
  AbilityData,
  // What is paid for and not yet granted, of both modes.
  OwedData,
  EventAll,
  EventUserData,
  EventItemData,
  EventRoomData,
  EventQuestData,
  EventManagerData,
  EventPackageData,
  EventExchangeData,
  EventRandomCardData,
  EventRouletteData,
};

// The event twin of a normal type when `isEvent` is set. A type without a twin stays as it is.
constexpr SaveDataType ForMode(SaveDataType type, bool isEvent) {
  if (!isEvent || type > SaveDataType::RandomCardData) return type;
  return static_cast<SaveDataType>(static_cast<int>(type) + static_cast<int>(SaveDataType::EventAll));
}

}  // namespace cellworks
