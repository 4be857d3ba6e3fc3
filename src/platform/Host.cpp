/*
 * Passes a link to the browser only if IsWebAddress accepts it, and otherwise logs a warning.
 */
#include "platform/Host.h"

#include "engine/core/Log.h"
#include "platform/Http.h"

namespace cellworks::platform {

void Host::OpenLink(const std::string& url) {
  if (IsWebAddress(url)) {
    OpenInBrowser(url);
  } else {
    log::Warn("The link \"{}\" is not a web address and was not opened", url);
  }
}

}  // namespace cellworks::platform
