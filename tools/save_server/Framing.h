#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace cellworks::server {

// Tells from the bytes of a request received so far whether it is whole: its headers and the body they
// announce, by length or in chunks. What cannot be framed counts as whole, for the routes to refuse.
class Framing {
 public:
  enum class Stage { Headers, Body, Whole };

  // `received` holds every byte so far, the earlier ones as before.
  Stage Advance(std::string_view received);
  // Whether the client waits for a word before it sends the body.
  bool WantsContinue() const { return continue_; }
  // The size of the whole request as its headers give it; 0 until they are in, or when it comes in chunks.
  size_t Size() const {
    return stage_ == Stage::Headers || chunked_ ? 0 : bodyStart_ + std::min(length_, SIZE_MAX - bodyStart_);
  }

 private:
  void ReadHeaders(std::string_view headers);
  Stage AdvanceChunks(std::string_view received);

  Stage stage_ = Stage::Headers;
  size_t scanned_ = 0;
  size_t bodyStart_ = 0;
  size_t length_ = 0;
  bool chunked_ = false;
  bool continue_ = false;
  // Where the next chunk's size line begins.
  size_t chunk_ = 0;
  bool inTrailer_ = false;
};

}  // namespace cellworks::server
