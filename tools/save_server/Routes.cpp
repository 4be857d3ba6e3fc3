#include "Routes.h"

#include <strings.h>

#include "LargeBuffers.h"

namespace cellworks::server {
namespace {

using platform::BackupStore;

constexpr const char* kJson = "application/json";
// A save's request, its body, the copy read out of it and that copy decoded to check it; a load's reply,
// which a copy of Base64 is read straight into, or the copies that one with bytes to escape takes on the
// store's own way.
constexpr size_t kSaveCopies = 4;
constexpr size_t kLoadCopies = 4;
// What a load's reply adds to its copy.
constexpr size_t kReplyFields = 4 << 10;
static_assert(Routes::kLargestRequest + kReplyFields < Routes::kLargestReply);
// A load first takes room for a copy of this, some ten times a normal save; one of a larger copy takes the
// room of its own once its size is known.
constexpr size_t kFirstLoadCopy = 256 << 10;

// Of the request that this thread answers: its room, whether its answer was left for more room, and the size
// of a reply put out in pieces, which the reply is made room for at once rather than grown by copies.
thread_local size_t tRoom = 0;
thread_local bool tLeft = false;
thread_local std::optional<Keeper::Streamed> tStreamed;

// Without a length or chunks, a body ends only where the connection does, and what arrived by then may be a
// part of it.
bool HasFramedBody(const httplib::Request& request) {
  return request.has_header("Content-Length") ||
         strcasecmp(request.get_header_value("Transfer-Encoding").c_str(), "chunked") == 0;
}

// The request as read, and the reply as written, in memory.
class Exchange : public httplib::Stream {
 public:
  explicit Exchange(std::string request) : request_(std::move(request)) {}

  bool is_readable() const override { return true; }
  bool is_writable() const override { return true; }
  ssize_t read(char* data, size_t size) override {
    const size_t taken = std::min(size, request_.size() - read_);
    std::copy_n(request_.data() + read_, taken, data);
    read_ += taken;
    // Once read, the request is one copy fewer to hold while the store works.
    if (read_ == request_.size()) {
      std::string().swap(request_);
      read_ = 0;
    }
    return static_cast<ssize_t>(taken);
  }
  ssize_t write(const char* data, size_t size) override {
    if (reply_.empty() && tStreamed) reply_ = large_buffers::Take(tStreamed->size + kReplyFields);
    reply_.append(data, size);
    return static_cast<ssize_t>(size);
  }
  void get_remote_ip_and_port(std::string& /*ip*/, int& /*port*/) const override {}
  void get_local_ip_and_port(std::string& /*ip*/, int& /*port*/) const override {}
  socket_t socket() const override { return INVALID_SOCKET; }

  std::string& Reply() { return reply_; }

 private:
  std::string request_;
  size_t read_ = 0;
  std::string reply_;
};

}  // namespace

Routes::Routes(Keeper& keeper) {
  set_payload_max_length(kLargestRequest);
  // The library's limit covers neither chunked nor compressed bodies, so the body is counted as it arrives.
  Post(".*", [&keeper](const httplib::Request& request, httplib::Response& response,
                       const httplib::ContentReader& read) {
    std::string body;
    const bool whole = !request.is_multipart_form_data() && read([&body](const char* data, size_t size) {
      return body.append(data, size).size() <= kLargestRequest;
    });
    const size_t mostCopy = tRoom / kLoadCopies > kReplyFields ? tRoom / kLoadCopies - kReplyFields : 0;
    size_t copy = 0;
    std::optional<Keeper::Reply> reply =
        whole ? keeper.Answer(request.path, body, mostCopy, copy) : std::string(BackupStore::kFailure);
    tLeft = !reply;
    if (tLeft) tRoom = kLoadCopies * (copy + kReplyFields);
    if (auto* streamed = reply ? std::get_if<Keeper::Streamed>(&*reply) : nullptr) {
      // Written after the headers, once the library is done; a library's server that does not listen writes
      // no body from a provider.
      response.set_header("Content-Type", kJson);
      response.set_header("Content-Length", std::to_string(streamed->size));
      tStreamed = std::move(*streamed);
      return;
    }
    response.set_content(
        reply ? std::get<std::string>(std::move(*reply)) : std::string(BackupStore::kFailure), kJson);
  });
  set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
    if (request.method == "POST" && HasFramedBody(request)) return HandlerResponse::Unhandled;
    response.status = request.method == "POST" ? 411 : 405;
    return HandlerResponse::Handled;
  });
  set_error_handler([](const httplib::Request& /*request*/, httplib::Response& response) {
    response.set_content(BackupStore::kFailure, kJson);
  });
}

size_t Routes::MostHeld(std::string_view start, size_t size) {
  const std::string_view line = start.substr(0, start.find("\r\n"));
  const size_t path = line.find(' ') + 1;
  const bool load = path != 0 && line.substr(path, line.find(' ', path) - path) == BackupStore::kLoadPath;
  return load ? kLoadCopies * (kFirstLoadCopy + kReplyFields) : kSaveCopies * size;
}

std::optional<std::string> Routes::Answer(std::string request, size_t& room) {
  Exchange exchange(std::move(request));
  bool closed = false;
  tRoom = room;
  tLeft = false;
  tStreamed.reset();
  process_request(exchange, true, closed, [](httplib::Request& /*request*/) {});
  if (tLeft) {
    room = tRoom;
    return std::nullopt;
  }
  if (tStreamed) {
    std::string& reply = exchange.Reply();
    const bool written = tStreamed->write([&reply](std::string_view piece) {
      reply.append(piece);
      return true;
    });
    tStreamed.reset();
    if (!written) return std::string();
  }
  return std::move(exchange.Reply());
}

}  // namespace cellworks::server
