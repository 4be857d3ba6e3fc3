/*
 * Runs HTTP requests on one shared curl multi handle, stepped from the frame loop without
 * blocking. `Get` and `Post` each keep a `Transfer` in their coroutine, and `Complete` starts it
 * and then advances the shared handle once a frame until that transfer has ended. Whichever
 * request advances the handle also ends the others that are done, finding each through the pointer
 * stored in its curl handle. Those notice it when their own task next runs.
 */
#include "platform/Http.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Saturate.h"

namespace cellworks::platform {
namespace {

// 32 << 20 is 33,554,432 bytes.
constexpr size_t kLargestBody = size_t{32} << 20;
constexpr int kDrainPollMilliseconds = 50;

bool IsOnThisMachine(const std::string& url) {
  const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
  char* name = nullptr;
  if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
      curl_url_get(parsed.get(), CURLUPART_HOST, &name, 0) != CURLUE_OK) {
    return false;
  }
  const std::string host = name;
  curl_free(name);
  in_addr address{};
  if (inet_pton(AF_INET, host.c_str(), &address) == 1) return ntohl(address.s_addr) >> 24 == IN_LOOPBACKNET;
  return host == "localhost" || host == "[::1]";
}

size_t AppendBody(const char* data, size_t /*one*/, size_t size, void* target) {
  auto& body = *static_cast<std::string*>(target);
  // Taking fewer bytes than offered makes curl fail the transfer, and `End` then drops the partial
  // body.
  if (body.size() + size > kLargestBody) return 0;
  body.append(data, size);
  return size;
}

}  // namespace

bool IsWebAddress(std::string_view text) {
  return text.starts_with("http://") || text.starts_with("https://");
}

// Shared with the transfers, because the tasks that hold them may outlive the client.
struct Http::Session {
  CURLM* multi = curl_multi_init();

  ~Session() { curl_multi_cleanup(multi); }
};

class Http::Transfer {
 public:
  Transfer(Http& http, const std::string& url, HttpResponse& response) : response_(response) {
    if (!http.session_) http.session_ = std::make_shared<Session>();
    session_ = http.session_;
    response_ = {};
    Set(CURLOPT_URL, url.c_str());
    Set(CURLOPT_PROTOCOLS_STR, "http,https");
    // Curl reads 0 as no time limit at all, hence the minimum of one millisecond.
    Set(CURLOPT_TIMEOUT_MS, std::max<long>(1, Saturate32(http.timeoutSeconds_ * 1000)));
    Set(CURLOPT_NOSIGNAL, 1L);
    // Otherwise a time-out waits for a name look-up that hangs.
    Set(CURLOPT_QUICK_EXIT, 1L);
    Set(CURLOPT_PRIVATE, this);
    Set(CURLOPT_WRITEFUNCTION, AppendBody);
    Set(CURLOPT_WRITEDATA, &response_.body);
    if (IsOnThisMachine(url)) Set(CURLOPT_PROXY, "");
  }

  // Also runs when the awaiting task is dropped midway, which cancels the request. The handle must
  // leave the multi handle before it is cleaned up, and the header list must outlive the handle
  // that uses it.
  ~Transfer() {
    curl_multi_remove_handle(session_->multi, easy_);
    curl_easy_cleanup(easy_);
    curl_slist_free_all(headers_);
  }

  // Curl holds `this` and the address of the response body, so a transfer must stay where it was
  // made.
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  template <class T>
  void Set(CURLoption option, T value) {
    curl_easy_setopt(easy_, option, value);
  }

  void AddHeader(const std::string& line) {
    headers_ = curl_slist_append(headers_, line.c_str());
    Set(CURLOPT_HTTPHEADER, headers_);
  }

  void Start() { curl_multi_add_handle(session_->multi, easy_); }
  bool Ended() const { return ended_; }

  void End(CURLcode result) {
    ended_ = true;
    if (result != CURLE_OK) {
      // Replaces the whole response, so a partial body goes and the status is 0 again.
      response_ = {.error = curl_easy_strerror(result)};
      return;
    }
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    response_.status = Saturate32(status);
    // The -1 picks the last reply, so after redirects only the final one's headers are kept. Of a
    // repeated header the last value wins.
    for (curl_header* header = nullptr; (header = curl_easy_nextheader(easy_, CURLH_HEADER, -1, header));) {
      std::string name = header->name;
      std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
      response_.headers[name] = header->value;
    }
  }

 private:
  HttpResponse& response_;
  std::shared_ptr<Session> session_;
  CURL* easy_ = curl_easy_init();
  curl_slist* headers_ = nullptr;
  bool ended_ = false;
};

Http::Http(float timeoutSeconds) : timeoutSeconds_(timeoutSeconds) {}

Http::~Http() = default;

Task Http::Get(std::string url, HttpResponse& response) {
  Transfer transfer(*this, url, response);
  transfer.Set(CURLOPT_FOLLOWLOCATION, 1L);
  transfer.Set(CURLOPT_MAXREDIRS, 5L);
  co_await Complete(transfer);
}

Task Http::Post(std::string url, std::string contentType, std::string body, HttpResponse& response) {
  Transfer transfer(*this, url, response);
  // Narrows the protocols that the constructor allowed.
  if (!IsOnThisMachine(url)) transfer.Set(CURLOPT_PROTOCOLS_STR, "https");
  transfer.AddHeader("Content-Type: " + contentType);
  // A name with no value removes the header, so curl does not hold a large body back waiting for a
  // "100 Continue".
  transfer.AddHeader("Expect:");
  // Curl does not copy these bytes. `body` lives in the coroutine's frame, and so as long as the
  // transfer.
  transfer.Set(CURLOPT_POSTFIELDS, body.data());
  transfer.Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  co_await Complete(transfer);
}

Task Http::Complete(Transfer& transfer) {
  transfer.Start();
  // Waits a frame before the first check, so a request never ends in the frame that began it.
  do {
    co_await NextFrame();
    Advance();
  } while (!transfer.Ended());
}

int Http::Advance() {
  int running = 0;
  curl_multi_perform(session_->multi, &running);
  int queued = 0;
  while (const CURLMsg* message = curl_multi_info_read(session_->multi, &queued)) {
    Transfer* transfer = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    transfer->End(message->data.result);
  }
  return running;
}

// Ends the transfers only; the tasks awaiting them go on at their next frame. Without a first
// request there is no session and nothing to wait for.
void Http::Drain() {
  while (session_ && Advance() > 0) {
    curl_multi_poll(session_->multi, nullptr, 0, kDrainPollMilliseconds, nullptr);
  }
}

}  // namespace cellworks::platform
