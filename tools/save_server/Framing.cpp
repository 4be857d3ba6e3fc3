#include "Framing.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

namespace cellworks::server {
namespace {

// Headers longer than this are not read further.
constexpr size_t kLongestHeaders = 64 << 10;
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kHeadersEnd = "\r\n\r\n";

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

Framing::Stage Framing::Advance(std::string_view received) {
  if (stage_ == Stage::Headers) {
    // The end may straddle what came before.
    const size_t from = scanned_ < kHeadersEnd.size() ? 0 : scanned_ - kHeadersEnd.size();
    const size_t end = received.find(kHeadersEnd, from);
    scanned_ = received.size();
    if (end == std::string_view::npos) {
      if (received.size() > kLongestHeaders) stage_ = Stage::Whole;
      return stage_;
    }
    bodyStart_ = end + kHeadersEnd.size();
    chunk_ = bodyStart_;
    stage_ = Stage::Body;
    ReadHeaders(received.substr(0, end));
  }
  if (stage_ == Stage::Body) {
    if (chunked_) return AdvanceChunks(received);
    if (received.size() - bodyStart_ >= length_) stage_ = Stage::Whole;
  }
  return stage_;
}

void Framing::ReadHeaders(std::string_view headers) {
  // The request line comes first and is left to the routes.
  size_t line = headers.find(kLineEnd);
  while (line != std::string_view::npos && stage_ != Stage::Whole) {
    line += kLineEnd.size();
    const size_t next = headers.find(kLineEnd, line);
    const std::string_view field = headers.substr(line, next == std::string_view::npos ? next : next - line);
    line = next;
    const size_t colon = field.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string name = Lower(Trim(field.substr(0, colon)));
    const std::string value = Lower(Trim(field.substr(colon + 1)));
    if (name == "transfer-encoding") {
      chunked_ = value.find("chunked") != std::string::npos;
    } else if (name == "expect") {
      continue_ = value == "100-continue";
    } else if (name == "content-length") {
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length_);
      if (error != std::errc{} || end != value.data() + value.size()) stage_ = Stage::Whole;
    }
  }
}

Framing::Stage Framing::AdvanceChunks(std::string_view received) {
  for (;;) {
    const size_t end = received.find(kLineEnd, chunk_);
    if (end == std::string_view::npos) return stage_;
    const std::string_view line = received.substr(chunk_, end - chunk_);
    if (inTrailer_) {
      chunk_ = end + kLineEnd.size();
      if (!line.empty()) continue;
      stage_ = Stage::Whole;
      return stage_;
    }
    size_t size = 0;
    const auto [digitsEnd, error] = std::from_chars(line.data(), line.data() + line.size(), size, 16);
    if (error != std::errc{} || digitsEnd == line.data()) {
      stage_ = Stage::Whole;
      return stage_;
    }
    if (size == 0) {
      inTrailer_ = true;
      chunk_ = end + kLineEnd.size();
      continue;
    }
    const size_t next = end + kLineEnd.size() + size + kLineEnd.size();
    if (size > received.size() || next > received.size()) return stage_;
    chunk_ = next;
  }
}

}  // namespace cellworks::server
