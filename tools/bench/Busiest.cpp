/*
 * Builds one heavy save and then plays copies of it. The constructor fills a save in the folder
 * "prepared" and kills the game; Restart copies that save to "played" for each fresh start, so
 * playing cannot change the original. DrawnFrame leaves the frame's batches in list_, where
 * DrawCalls counts them.
 */
#include "bench/Busiest.h"

#include <ctime>
#include <filesystem>

#include "app/GameRoot.h"
#include "app/ui/UISystem.h"
#include "data/Tables.h"
#include "driver/Staging.h"
#include "engine/scene/Scene.h"
#include "state/UserDataSystem.h"
#include "world/InGameBase.h"
#include "world/rooms/PrisonRoom.h"

namespace cellworks {

Busiest::Busiest(const char* language, Vec2 size) {
  host.language = language;
  log::SetPrintLevel(log::Level::Error);
  options.size = size;
  options.dataDir = folder_.File("prepared");
  Start();
  UntilTrue([] { return GameRoot::Instance().IsInit(); }, "the save to load");
  staging::MarkTutorialsPlayed();
  staging::EnterStage(Quv::Tables::GetTable<Quv::StageClear>().DataList().back().stage);
  staging::AutomateEverything(100);
  GameRoot::Instance().UserData.Save(SaveDataType::All);
  Kill();

  // The folder has to change before Restart, which deletes options.dataDir.
  options.dataDir = folder_.File("played");
  Restart();
  Wait(120);
  ClosePopups();
  InGameBase::Instance().GotoRoom(InGameBase::Instance().roomList.at(4)->RoomIndex);
  Wait(1);
  DrawnFrame();
}

Busiest::~Busiest() {
  // The members, and with them the temporary folder, are destroyed before the base class, so the
  // game has to stop here first.
  Kill();
}

void Busiest::Restart() {
  Kill();
  std::filesystem::remove_all(options.dataDir);
  std::filesystem::copy(folder_.File("prepared"), options.dataDir);
  Start();
  Wait(8);
  ClosePopups();
  DrawnFrame();
}

void Busiest::ClosePopups() {
  while (const auto popup = Screens().GetOpenPopupLastUI()) {
    popup->Close();
    Wait(0.5);
  }
}

double Busiest::DrawnFrame() {
  const std::clock_t start = std::clock();
  Step();
  if (!IsRunning()) return 0;
  list_.Build(options.size.x / Scene::kWidth);
  for (const DrawList::Batch& batch : list_.Batches()) {
    for (const DrawList::Shape& shape : batch.shapes) shape.texture->Pixels();
  }
  return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

}  // namespace cellworks
