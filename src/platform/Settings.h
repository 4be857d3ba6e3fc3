#pragma once

#include <array>
#include <string>

namespace cellworks::platform {

// The addresses, keys and ids of "settings.json", under their names there. With the defaults the game makes
// no network request.
struct Settings {
  // Throws `FatalError` for a file that is absent, is no JSON object or holds a value of the wrong type.
  static Settings Read(const std::string& path);

  bool ads = true;
  std::string ads_sdk_key;
  std::string ads_interstitial_unit;
  std::string ads_rewarded_unit;

  // A web address or a file.
  std::string remote_config;
  std::string time_url;
  std::string cloud_url;
  float request_timeout_seconds = 4;
  // Stands in for the user id in a debug build that is not signed in.
  std::string debug_user_id;

  std::string store_url;
  // The site whose path "/terms/kr" holds the terms.
  std::string terms_url;
  // "software" or "accelerated"; empty leaves it to what the display offers.
  std::string renderer;
  std::array<std::string, 4> promotion_urls{"https://www.libsdl.org/", "https://www.sqlite.org/",
                                            "https://www.cairographics.org/", "https://curl.se/"};
};

}  // namespace cellworks::platform
