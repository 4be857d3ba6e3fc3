/*
 * Feeds each request to one `Framing` at once and to another byte by byte, and expects both to
 * find it whole at the same place. `Advance` is given all that has come so far, from the first
 * byte on, and not just the new part.
 */
#include <gmock/gmock.h>

#include "save_server/Framing.h"

namespace cellworks::server {
namespace {

struct Case {
  std::string request;
  // Where the request counts as whole: its end, or earlier where it cannot be framed.
  size_t whole;
  bool wantsContinue = false;
};

TEST(Framing, ARequestIsWholeAtTheEndOfItsBodyHoweverItArrives) {
  const std::string headers = "POST /SaveUserData HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  const std::string chunked = headers + "transfer-encoding: Chunked\r\n\r\n";
  const std::string badLength = headers + "Content-Length: 5x\r\n\r\n";
  // A is hexadecimal for the 10 digits that follow it. A bad length is settled at the end of the
  // headers, and the bad chunk size after "zz" and its line break, 4 bytes into the body.
  const Case cases[] = {
      {headers + "\r\n", 0},
      {headers + "Content-Length: 5\r\n\r\nhello", 0},
      {headers + "Expect: 100-continue\r\nContent-Length:  2 \r\n\r\n{}", 0, true},
      {chunked + "5;x=1\r\nhello\r\nA\r\n0123456789\r\n0\r\n\r\n", 0},
      {chunked + "2\r\n{}\r\n0\r\nX-Trailer: 1\r\n\r\n", 0},
      {badLength + "hello", badLength.size()},
      {chunked + "zz\r\nhello\r\n", chunked.size() + 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    // A `whole` of 0 stands for the full length of the request.
    const size_t whole = c.whole == 0 ? c.request.size() : c.whole;
    Framing atOnce;
    EXPECT_EQ(atOnce.Advance(c.request.substr(0, whole)), Framing::Stage::Whole);
    Framing byteByByte;
    for (size_t size = 1; size < whole; ++size) {
      // Checked at every shorter length, so a request taken as whole too early shows its exact
      // size.
      ASSERT_NE(byteByByte.Advance(std::string_view(c.request).substr(0, size)), Framing::Stage::Whole)
          << size;
    }
    EXPECT_EQ(byteByByte.Advance(std::string_view(c.request).substr(0, whole)), Framing::Stage::Whole);
    EXPECT_EQ(byteByByte.WantsContinue(), c.wantsContinue);
  }
}

}  // namespace
}  // namespace cellworks::server
