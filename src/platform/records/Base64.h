#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cellworks::platform {

// The standard alphabet of RFC 4648, padded, without line breaks. Any other text decodes to none.
std::string EncodeBase64(std::string_view bytes);
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace cellworks::platform
