/*
 * Backs up and restores whole games through the options page, against the real save server,
 * against a scripted local one, and with no server set. A test typically backs up, changes the
 * running game, restores and then looks at which of the two states it finds. BackUp only presses
 * the button, while Restore waits until the loading page has come and gone. Other tests cover the
 * access rights of the data folder, replies that must not harm the save, and a save that cannot be
 * read.
 */
#include <SQLiteCpp/Database.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

#include "app/GameRoot.h"
#include "app/ui/UISystem.h"
#include "data/DefineExtension.h"
#include "data/LocalizeExtension.h"
#include "data/Tables.h"
#include "engine/core/Text.h"
#include "guidance/tutorial/TutorialSystem.h"
#include "platform/Files.h"
#include "platform/records/Base64.h"
#include "shop/ShopSystem.h"
#include "state/TimeSystem.h"
#include "state/UserDataSystem.h"
#include "support/Journey.h"
#include "support/LoopbackServer.h"
#include "support/Process.h"

namespace cellworks {
namespace {

using Answer = LoopbackServer::Answer;

class BackupJourney : public Journey {
 protected:
  // With the game's own wait for a reply, so that a busy machine cannot turn an answer into a time-out.
  void UseCloud(std::string_view url) { UseSettings(fmt::format(R"({{"cloud_url": "{}"}})", url)); }

  // Both pages are reached through the options, so no other popup may cover the button when this
  // is called.
  void OpenPage(std::string_view button) {
    Press("HUD/OptionBtn");
    Press(button);
    Wait(0.2);
  }

  void BackUp() {
    OpenPage("SaveBtn");
    Press("SaveDtBtn");
  }

  void Restore() {
    OpenPage("LoadBtn");
    Press("LoadDtBtn");
    // The loading page has to be seen first; otherwise the wait for its end would succeed before
    // the restore had begun.
    Until("LoadingPage", 1);
    UntilTrue([this] { return !IsOpen("LoadingPage"); }, "the restored game");
    Wait(1);
    ClosePopups();
  }

  void ExpectToast(std::string_view key) {
    Until("Toast", 1);
    EXPECT_EQ(Text("Toast/Context"), Localized(key));
    // Waits it out, so that the next check cannot take this toast for its own. The screen must
    // also be free again by then.
    UntilGone("Toast");
    EXPECT_FALSE(Screens().IsLocked());
  }
};

TEST_F(BackupJourney, TheSaveServerCarriesAGameToAFolderThatHoldsOnlyTheUserId) {
  // Port 0 lets the system pick a free port, so the address is known only from the last word of
  // the server's greeting.
  Process server("cellworks-save-server", {"--port", "0", "--store", scratch.File("store.db")});
  const std::string greeting = server.ReadLine();
  UseCloud(Words(greeting).back());

  // Made where the clock runs ten days ahead, with a boost of 3 h running, and restored where it does not.
  const DateTime behind = clock.LocalNow();
  clock.Set(behind.AddDays(10));
  LaunchAtStage(6, [] { User().Cash.Set(77); });
  User().SetBoostEndTime(TimeSystem::GetCurTime().AddHours(3));
  EnterEvent();
  User().EarnHotDog(31);
  BackUp();
  ExpectToast("toast_data_save_success");
  const std::string savedAt = Text("LastSaveTime_save");
  EXPECT_EQ(savedAt, "14-01-27 12:00");
  Quit();
  clock.Set(behind);

  const std::string userId = DataFile("user-id");
  options.dataDir = scratch.File("second");
  std::filesystem::create_directory(options.dataDir);
  std::filesystem::copy(userId, options.dataDir);
  // Another stage than the saved one, so that the restore has something to change.
  LaunchAtStage(5);
  OpenPage("LoadBtn");
  EXPECT_EQ(Text("LastSaveTime_load"), savedAt);
  ClosePopups();
  // The restore is started from inside the event and must still come out in the normal game.
  EnterEvent();
  Restore();

  // The second round looks at the game after a relaunch, which shows that the restored state was
  // saved too.
  for (int start = 0; start < 2; ++start) {
    EXPECT_FALSE(GameRoot::isEventMode);
    EXPECT_EQ(User().StageIdx.Get(), 6);
    EXPECT_EQ(User().Cash.Get(), 77);
    EXPECT_EQ(User().GetEventHotdogCnt(), 31);
    // By this clock the boost would end in ten days and 3 hours, so the time left has to be cut to
    // the maximum.
    EXPECT_LE(User().RemainBoostTimeProperty.Get(), DefineValue("2x_boost_time_max"));
    Relaunch();
  }
}

// The save holds the user id, the only key to the backup.
TEST_F(BackupJourney, TheDataFolderAndEveryFileInItAreTheOwnersAlone) {
  namespace fs = std::filesystem;
  const auto mode = [](const fs::path& path) {
    return fmt::format("{:o}", static_cast<int>(fs::status(path).permissions()));
  };
  // Checks the folder and whatever is in it at the moment of the call. It returns the names, so
  // that the caller can make sure the files that matter were among them.
  const auto expectPrivate = [&] {
    EXPECT_EQ(mode(options.dataDir), "700");
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(options.dataDir)) {
      names.insert(entry.path().filename());
      EXPECT_EQ(mode(entry.path()), "600") << entry.path().filename();
    }
    return names;
  };
  LaunchAtStage(7);
  BackUp();
  ClosePopups();
  expectPrivate();

  Quit();
  // As an older game left them.
  fs::permissions(options.dataDir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
  // The folder is now at 755 and this file at 644; the next launch has to bring them back to 700
  // and 600.
  fs::permissions(DataFile("MasterNew.db"), fs::perms::group_read | fs::perms::others_read,
                  fs::perm_options::add);
  Launch();
  Press("HUDRight/tower");
  // Checked while the game runs, because SQLite keeps the -wal and -shm files only while the
  // database is open.
  EXPECT_THAT(expectPrivate(),
              testing::IsSupersetOf({"MasterNew.db", "MasterNew.db-wal", "MasterNew.db-shm", "backups.db",
                                     "analytics.jsonl", "preferences.json", "user-id"}));
}

TEST_F(BackupJourney, WithoutAServerARestoreReplacesAllButVip) {
  LaunchAtStage(3);
  BackUp();
  ClosePopups();
  Press("HUD/OptionBtn");
  Press("BgmBtn");
  ClosePopups();
  // This and the other changes come after the backup, so the restore has to undo them all except
  // the VIP status.
  User().SetReward(Config::Card, 41101, 1);
  User().Tutorial.Add("Later");
  GameRoot::Instance().ShopSystem.VIP = true;

  Restore();
  EXPECT_FALSE(User().GetManagerData(41101));
  EXPECT_FALSE(User().Tutorial.Contains("Later"));
  EXPECT_TRUE(GameRoot::Instance().ShopSystem.VIP);
  Press("HUD/OptionBtn");
  EXPECT_TRUE(Sees("BgmBtn/on"));
}

TEST_F(BackupJourney, RestoringAVipWithdrawsTheVipOffer) {
  EditSheet("Define", "vip_icon_ad_count", "value", "1");
  LaunchAtStage(3);
  ShopSystem& shop = GameRoot::Instance().ShopSystem;
  // The backup holds the purchase, while the running shop has not yet taken it up. One ad is
  // therefore enough to bring up the VIP offer, which the restore must take away.
  User().BuyInappIds.Add(Quv::Tables::GetTable<Quv::ShopVIP>().GetData(ShopSystem::kVipRow).purchase_key);
  BackUp();
  ClosePopups();
  shop.AddADCount();
  Until("HUDLeft/VIP");

  Restore();
  EXPECT_TRUE(shop.VIP);
  EXPECT_FALSE(Sees("HUDLeft/VIP"));
}

TEST_F(BackupJourney, TheUploadIsAWholeDatabaseAndNoBadReplyCostsTheSave) {
  std::mutex mutex;
  Answer reply{R"({"result":1})"};
  LoopbackServer::Request upload;
  const LoopbackServer server([&](const LoopbackServer::Request& request) {
    // The handler shares the reply and the upload with the test, so both sides take the lock.
    const std::scoped_lock lock(mutex);
    // Each later save overwrites this, so the test takes the bytes and the user id out of the
    // first one before it saves again.
    if (request.path == "/SaveUserData") upload = request;
    return reply;
  });
  UseCloud(server.Url());
  LaunchAtStage(3);
  User().EarnCash(41);
  BackUp();
  ExpectToast("toast_data_save_success");
  ClosePopups();

  EXPECT_EQ(upload.contentType, "aaplication/json");
  const std::string bytes =
      platform::DecodeBase64(nlohmann::json::parse(upload.body)["binary"].get<std::string>()).value();
  platform::ReplaceFile(scratch.File("uploaded.db"), bytes);
  // The 41 must be in the uploaded bytes themselves, since no write-ahead log travels with them.
  EXPECT_EQ(SQLite::Database(scratch.File("uploaded.db")).execAndGet("SELECT Cash FROM UserData").getInt(),
            41);

  const std::string userId = nlohmann::json::parse(upload.body)["userid"];
  const std::string whole = platform::EncodeBase64(bytes);
  // Builds a load reply around a backup. Without an owner it carries the player's own id; the
  // doubled braces are fmt's way of writing single ones.
  const auto holding = [&](std::string_view binary, int status = 200, std::string_view owner = {}) {
    return Answer{fmt::format(R"({{"result":1,"items":{{"binary":"{}","saveDate":-5,"userid":"{}"}}}})",
                              binary, owner.empty() ? userId : owner),
                  status};
  };
  // The game now has 42 and the good backup 41, which tells a kept save from a replaced one.
  User().EarnCash(1);
  // The body reports success both times, so the status alone must make the save fail.
  for (const int status : {500, 404}) {
    SCOPED_TRACE(status);
    {
      const std::scoped_lock lock(mutex);
      reply = {R"({"result":1})", status};
    }
    BackUp();
    ExpectToast("toast_data_save_fail");
    ClosePopups();
  }

  // A copy with a value that a save cannot hold.
  const auto damaged = [&](const std::string& sql) {
    const std::string copy = scratch.File("damaged.db");
    // Starts from the good bytes each time, so each reply has just one damaged value.
    platform::ReplaceFile(copy, bytes);
    SQLite::Database(copy, SQLite::OPEN_READWRITE).exec(sql);
    return platform::EncodeBase64(platform::ReadFile(copy).value());
  };
  // Two of these carry the whole, undamaged backup and must be refused for their status or their
  // owner alone. Half a database and values out of range must be noticed before anything is
  // replaced.
  const Answer badReplies[] = {{"<html>"},
                               {R"({"result":1})"},
                               {R"({"result":1})", 404},
                               holding("not base64!"),
                               holding(platform::EncodeBase64("not a database")),
                               holding(platform::EncodeBase64(bytes.substr(0, bytes.size() / 2))),
                               holding(damaged("UPDATE UserData SET Cash = -100")),
                               holding(damaged("INSERT INTO OwedData VALUES (1, 0, 5, 101, '2147483647')")),
                               holding(whole, 500),
                               holding(whole, 200, userId + "x"),
                               {R"({"result":0})", 500},
                               {.silent = true}};
  for (const Answer& bad : badReplies) {
    SCOPED_TRACE(bad.body.substr(0, 60));
    {
      const std::scoped_lock lock(mutex);
      reply = bad;
    }
    OpenPage("LoadBtn");
    EXPECT_EQ(Text("LastSaveTime_load"), "-");
    Press("LoadDtBtn");
    ExpectToast("toast_data_load_fail");
    Press("PopupOption/closeBtn");
  }
  // Killed, not quit, so the 42 can come only from what was already on disk.
  Kill();
  Launch();
  EXPECT_EQ(User().Cash.Get(), 42);

  reply = holding(whole);
  Restore();
  // The same bytes in a proper reply do restore the 41, so the refusals above were due to the
  // replies.
  EXPECT_EQ(User().Cash.Get(), 41);
}

TEST_F(BackupJourney, ADamagedSaveIsNotUploadedAndARestoreTurnsSavingOnAgain) {
  LaunchAtStage(3, [] { User().Cash.Set(50); });
  BackUp();
  Quit();
  platform::ReplaceFile(DataFile("MasterNew.db"), "garbage");
  Launch();
  // Takes the expected error out of the list, which leaves it empty.
  EXPECT_THAT(std::exchange(errors, {}), testing::ElementsAre(testing::HasSubstr("cannot be read")));
  GameRoot::Instance().TutorialSystem.CloseTuto();
  Wait(2);
  ClosePopups();
  // Must fail, as it would otherwise replace the good backup that the restore below depends on.
  BackUp();
  ExpectToast("toast_data_save_fail");
  ClosePopups();

  Restore();
  // The backup holds 50. The 51 after a kill shows that the game writes to its save again.
  User().EarnCash(1);
  Kill();
  Launch();
  EXPECT_EQ(User().Cash.Get(), 51);
}

}  // namespace
}  // namespace cellworks
