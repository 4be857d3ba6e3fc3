/*
 * Tests the device layer, meaning settings, stored files, links, analytics and HTTP, against a
 * real temporary folder and a server on this machine, with a simulated clock and a recording host.
 * Restart stands for a new start of the program on the same folder, so whatever a test finds
 * afterwards was read from disk. Network calls go through Await, which runs a task to its end
 * before the test looks at the response.
 */
#include "platform/Device.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <optional>

#include "driver/TempFolder.h"
#include "engine/EngineFixture.h"
#include "platform/Files.h"
#include "platform/simulated/RecordingHost.h"
#include "platform/simulated/SimulatedClock.h"
#include "support/LoopbackServer.h"

namespace cellworks::platform {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;
using Answer = LoopbackServer::Answer;
using Request = LoopbackServer::Request;

// Makes a task's end visible as a flag. The flag is held by reference, so it must outlive the
// task.
Task ThenSet(Task task, bool& done) {
  co_await task;
  done = true;
}

class DeviceTest : public EngineFixture {
 protected:
  // The old device goes first because a folder admits one user at a time. Only settings.json is
  // rewritten, so other files carry over; without an argument, earlier settings are lost. The
  // returned reference is valid until the next call.
  Device& Restart(std::string_view settings = "{}") {
    device.reset();
    ReplaceFile(folder.File("settings.json"), settings);
    return device.emplace(clock, host, folder.Path());
  }

  // Drain comes before Step, so that the step finds the request finished and can resume the task.
  // The caller's argument is evaluated first, so a Restart inside it has already replaced the
  // device when Drain is called.
  void Await(Task task) {
    bool done = false;
    const Subscriptions owner;
    StartTask(owner, ThenSet(std::move(task), done));
    device->http.Drain();
    Step();
    ASSERT_TRUE(done);
  }

  TempFolder folder;
  SimulatedClock clock{DateTime::FromUnixSeconds(1'800'000'000)};
  RecordingHost host;
  // Declared last and so destroyed first, while the folder, clock and host it was built from still
  // exist.
  std::optional<Device> device;
};

TEST_F(DeviceTest, RefusesAFolderThatIsInUseOrCannotBeMade) {
  Restart();
  EXPECT_THAT([&] { DataFolder second(folder.Path()); },
              ThrowsMessage<FatalError>(HasSubstr("already running")));
  // settings.json is a regular file, so no folder can be made beneath it.
  EXPECT_THAT([&] { DataFolder below(folder.File("settings.json/data")); },
              ThrowsMessage<FatalError>(HasSubstr("cannot be written")));
  device.reset();
  EXPECT_NO_THROW(DataFolder{folder.Path()});
}

TEST_F(DeviceTest, BadSettingsStopTheStartAndAreNamed) {
  EXPECT_THAT([&] { Restart("[1"); }, ThrowsMessage<FatalError>(HasSubstr("settings.json")));
  EXPECT_THAT([&] { Restart(R"({"ads": "no"})"); }, ThrowsMessage<FatalError>(HasSubstr("\"ads\"")));
  // An unknown key such as "colour" doesn't stop the start.
  EXPECT_FALSE(Restart(R"({"ads": false, "colour": 3})").settings.ads);
}

TEST_F(DeviceTest, PreferencesOutlastARestartAndADamagedFileCountsAsEmpty) {
  Restart().preferences.SetString("left", "638000000000000001");
  device->preferences.SetInt("consent", 1);
  device->preferences.SetInt("gone", 2);
  device->preferences.Delete("gone");

  EXPECT_EQ(Restart().preferences.GetString("left"), "638000000000000001");
  EXPECT_EQ(device->preferences.GetInt("consent"), 1);
  EXPECT_EQ(device->preferences.GetInt("gone"), std::nullopt);

  // Cut off in the middle of a value: not even the part that could be read, "63", is returned.
  ReplaceFile(folder.File("preferences.json"), R"({"left": "63)");
  EXPECT_EQ(Restart().preferences.GetString("left"), std::nullopt);
}

TEST_F(DeviceTest, TheUserIdIsMadeOnceAndKeptPrivate) {
  using std::filesystem::perms;
  const std::string id = Restart().UserId();
  EXPECT_THAT(id, testing::MatchesRegex("[0-9a-f]{32}"));
  EXPECT_EQ(Restart().UserId(), id);
  EXPECT_EQ(std::filesystem::status(folder.File("user-id")).permissions(),
            perms::owner_read | perms::owner_write);

  std::filesystem::remove(folder.File("user-id"));
  // No restart in between, so the id is looked up on disk at each call and not remembered by the
  // device.
  EXPECT_NE(device->UserId(), id);
}

TEST_F(DeviceTest, OnlyWebLinksAreOpened) {
  for (const char* link : {"file:///etc/passwd", "--help", "", "https://example.org/a"}) host.OpenLink(link);
  EXPECT_THAT(host.links, testing::ElementsAre("https://example.org/a"));
}

TEST_F(DeviceTest, TheAnalyticsLogKeepsParameterOrderAndStaysBounded) {
  const std::string file = folder.File("analytics.jsonl");
  Restart().analytics.Record("product", "tap", {{"stage", "012"}, {"ref", "x"}});
  EXPECT_THAT(ReadFile(file).value(), HasSubstr(R"("event":"tap","parameters":{"stage":"012","ref":"x"})"));

  const std::string bulk(10'000, 'x');
  for (int i = 0; i < 200; ++i) device->analytics.Record("product", bulk);
  // The limit may be overshot by a little, here by less than two of the bulky records.
  EXPECT_LT(std::filesystem::file_size(file), AnalyticsLog::kLargestFile + 2 * bulk.size());
}

TEST_F(DeviceTest, HttpCarriesHeadersBodiesAndStatuses) {
  // Echoes what arrived, and answers 500 to any request with a body, so the post below also shows
  // that an error status keeps its body.
  const LoopbackServer server([](const Request& request) {
    return Answer{.body = request.path + '|' + request.contentType + '|' + request.body,
                  .status = request.body.empty() ? 200 : 500,
                  .headers = {{"Date", "today"}}};
  });
  HttpResponse response;
  Await(Restart().http.Get(server.Url() + "/home", response));
  EXPECT_TRUE(response.Succeeded());
  // Sent as "Date" and found as "date": the case of a header's name doesn't matter.
  EXPECT_EQ(response.headers["date"], "today");

  const std::string body(100'000, 'b');
  Await(device->http.Post(server.Url() + "/save", "a/b", body, response));
  EXPECT_EQ(response.status, 500);
  EXPECT_EQ(response.body, "/save|a/b|" + body);
}

TEST_F(DeviceTest, HttpRefusesLocalFilesAndPlainPostsToOtherMachines) {
  HttpResponse response;
  Await(Restart().http.Get("file://" + folder.File("settings.json"), response));
  EXPECT_EQ(response.error, "Unsupported protocol");
  for (const char* url :
       {"http://backup.invalid/", "http://127.0.0.1.invalid/", "http://localhost@a.invalid/"}) {
    Await(device->http.Post(url, "a/b", "secret", response));
    EXPECT_EQ(response.error, "Unsupported protocol") << url;
  }
}

TEST_F(DeviceTest, ASilentPeerTimesOutAndARequestMayOutliveTheDevice) {
  const LoopbackServer server([](const Request&) { return Answer{.silent = true}; });
  HttpResponse response;
  Await(Restart(R"({"request_timeout_seconds": 0.2})").http.Get(server.Url(), response));
  EXPECT_FALSE(response.Arrived());

  Subscriptions owner;
  StartTask(owner, device->http.Get(server.Url(), response));
  Step();
  // The waiting task is dropped and then the device, with the silent request still under way; the
  // last step must get by without either.
  owner.Clear();
  device.reset();
  Step();
}

TEST_F(DeviceTest, RemoteConfigurationTakesWholeNumbersAndSurvivesAnyReply) {
  const LoopbackServer server([](const Request& request) {
    // Only a and b are kept, both as text: a fraction, an object and a word are left out without
    // spoiling the rest.
    if (request.path == "/good") return Answer{R"({"a": 57, "b": "-1", "c": 1.5, "d": {"e": 1}, "f": "x"})"};
    if (request.path == "/error") return Answer{R"({"a": 1})", 500};
    return Answer{.body = "<html>", .silent = request.path == "/silent"};
  });
  // Only the silent peer is waited out, briefly; one that answers has the game's own wait, so that a busy
  // machine cannot turn its answer into a time-out.
  const auto fetch = [&](const std::string& source, bool silent = false) {
    Restart(fmt::format(R"({{"remote_config": "{}"{}}})", source,
                        silent ? R"(, "request_timeout_seconds": 0.5)" : ""));
    Await(FetchRemoteConfig(device->remoteValues));
    return device->remoteValues;
  };
  EXPECT_EQ(fetch(server.Url() + "/good"), (RemoteValues{{"a", "57"}, {"b", "-1"}}));
  for (const char* path : {"/error", "/html", "/silent"}) {
    EXPECT_EQ(fetch(server.Url() + path, path == std::string_view("/silent")).size(), 0u) << path;
  }

  // A source may also be a plain path. Restart leaves this file alone, so it can be written
  // beforehand.
  ReplaceFile(folder.File("remote.json"), R"({"shop": 2})");
  EXPECT_EQ(fetch(folder.File("remote.json")), (RemoteValues{{"shop", "2"}}));
}

}  // namespace
}  // namespace cellworks::platform
