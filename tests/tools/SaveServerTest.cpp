#include <gmock/gmock.h>
#include <httplib.h>

#include <csignal>

#include "driver/TempFolder.h"
#include "engine/core/Text.h"
#include "support/Process.h"

namespace cellworks {
namespace {

TEST(SaveServer, KeepsOneCopyForEachIdRefusesAllElseAndLogsNoId) {
  const TempFolder folder;
  Process server("cellworks-save-server", {"--port", "0", "--store", folder.File("store.db")});
  const std::string greeting = server.ReadLine();
  EXPECT_THAT(greeting, testing::HasSubstr("127.0.0.1"));
  httplib::Client client{std::string(Words(greeting).back())};
  const auto post = [&](const std::string& path, const std::string& body) {
    const auto reply = client.Post(path.c_str(), body, "aaplication/json");
    return reply ? reply->body : "no reply";
  };

  EXPECT_EQ(post("/SaveUserData", R"({"userid":"secret'","saveDate":1,"binary":"AAAA"})"), R"({"result":1})");
  EXPECT_EQ(post("/SaveUserData", R"({"userid":"secret'","saveDate":639000000000000001,"binary":"Zm8="})"),
            R"({"result":1})");

  const std::pair<std::string, std::string> refused[] = {
      {"/LoadUserData", R"({"userid":"other"})"},
      {"/LoadUserData", R"({"userid":"secret')"},
      {"/LoadUserData", R"({"userid":5})"},
      {"/LoadUserData", std::string(200'000, '[')},
      {"/Elsewhere", R"({"userid":"secret'"})"},
      {"/SaveUserData", R"({"userid":"secret'","saveDate":2})"},
      {"/SaveUserData", R"({"userid":"secret'","saveDate":"2","binary":"AAAA"})"},
      {"/SaveUserData", R"({"userid":"secret'","saveDate":2,"binary":"not base64"})"},
      {"/SaveUserData", R"({"userid":"","saveDate":2,"binary":"AAAA"})"},
      {"/SaveUserData",
       R"({"userid":"secret'","saveDate":2,"binary":")" + std::string(8 << 20, 'A') + R"("})"},
  };
  for (const auto& [path, body] : refused) {
    EXPECT_EQ(post(path, body), R"({"result":0})") << body.substr(0, 70);
  }

  EXPECT_EQ(post("/LoadUserData", R"({"userid":"secret'"})"),
            R"({"result":1,"items":{"binary":"Zm8=","saveDate":639000000000000001,"userid":"secret'"}})");
  server.Signal(SIGTERM);
  EXPECT_THAT(server.ReadAll(), testing::Not(testing::HasSubstr("secret")));
}

}  // namespace
}  // namespace cellworks
