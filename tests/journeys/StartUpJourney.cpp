/*
 * Starts the game against a local server that plays the remote configuration, and with different
 * device settings. The server returns whatever the remote member holds at the moment of the
 * request, so a test changes the answer between two launches without a new server.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "app/ui/UISystem.h"
#include "data/DefineExtension.h"
#include "engine/core/Text.h"
#include "platform/Device.h"
#include "state/UserDataSystem.h"
#include "support/Journey.h"
#include "support/LoopbackServer.h"

namespace cellworks {
namespace {

class StartUp : public Journey {
 protected:
  StartUp() { UseRemote(); }

  // Only a silent peer is waited out, briefly; one that answers has the game's own wait, so that a busy
  // machine cannot turn its answer into a time-out.
  void UseRemote(bool silent = false) {
    remote.silent = silent;
    UseSettings(fmt::format(R"({{"remote_config": "{}", {}"store_url": "https://store.invalid/"}})",
                            server.Url(), silent ? R"("request_timeout_seconds": 0.5, )" : ""));
  }

  // Declared before the server whose handler reads it, so it is built first and outlives it.
  LoopbackServer::Answer remote;
  const LoopbackServer server{[this](const LoopbackServer::Request&) { return remote; }};
};

TEST_F(StartUp, ABuildBelowTheRemoteMinimumOpensTheStoreAndEndsBeforeTheSaveIsTouched) {
  const std::string version = platform::Device::Version();
  // The build is the last part of the version: for 1.4.27 it is 27. A remote minimum of 28 then
  // ends the start, and 27 itself lets it pass.
  const int build = ParseInt(Split(version, '.').back()).value();
  remote.body = fmt::format(R"({{"update_control": {}}})", build + 1);
  Start();
  for (int frames = 0; frames < kFramesPerSecond && IsRunning(); ++frames) Step();
  ASSERT_FALSE(IsRunning());
  EXPECT_THAT(host.links, testing::ElementsAre("https://store.invalid/"));
  EXPECT_FALSE(std::filesystem::exists(DataFile("MasterNew.db")));

  remote.body = fmt::format(R"({{"update_control": {}}})", build);
  Launch();
  EXPECT_TRUE(IsOpen("HUD"));
  EXPECT_EQ(host.links.size(), 1u);
}

TEST_F(StartUp, RemoteValuesHoldForOneRunAndSilenceLeavesTheSheets) {
  EditSheet("ContentsOpen", "shop", "value", "3");
  EditSheet("Define", "interstitial_ad_quest", "value", "4");
  remote.body = R"({"shop": 1, "interstitial_ad_quest": 0})";
  LaunchAtStage(1);
  // A remote 0 does not replace the sheet's value, while the shop's 1 does.
  EXPECT_EQ(DefineValue("interstitial_ad_quest"), 4);
  Press("HUDBottom/ShopBtn");
  Until("PopupShop", 1);

  UseRemote(true);
  Relaunch();
  // The 1 from the run before is gone, so it was not saved.
  EXPECT_EQ(OpenStage("shop"), 3);
}

TEST_F(StartUp, TheDeviceDecidesLanguageAndCachingAtEveryStart) {
  using enum Config::Language;
  // Codes match by exact case, so KO falls back to English, and caching begins above 2000
  // megabytes, not at it.
  for (const auto& [code, language, megabytes] :
       {std::tuple("ja", ja, 2000), {"KO", en, 2001}, {"ko", ko, 512}, {"", en, 4096}}) {
    host.language = code;
    host.memoryMegabytes = megabytes;
    Launch();
    EXPECT_EQ(User().Language, language) << code;
    EXPECT_EQ(Screens().cacheMode, megabytes > 2000);
    Quit();
  }
}

}  // namespace
}  // namespace cellworks
