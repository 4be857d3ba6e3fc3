/*
 * Fills a `Settings` from a JSON file by walking the described members, matching each key to the
 * member's name and its type.
 */
#include "platform/Settings.h"

#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/Files.h"

namespace cellworks::platform {

// A new field must be listed here too. Otherwise it keeps its default, and its key in the file is
// reported as unknown.
BOOST_DESCRIBE_STRUCT(Settings, (),
                      (ads, ads_sdk_key, ads_interstitial_unit, ads_rewarded_unit, remote_config, time_url,
                       cloud_url, request_timeout_seconds, debug_user_id, store_url, terms_url, renderer,
                       promotion_urls))

Settings Settings::Read(const std::string& path) {
  const auto text = ReadFile(path);
  if (!text) throw FatalError(fmt::format("The settings file {} cannot be read", path));
  auto json = nlohmann::json::parse(*text, nullptr, false);
  if (!json.is_object()) throw FatalError(fmt::format("{} does not hold a JSON object", path));

  Settings settings;
  using Members = boost::describe::describe_members<Settings, boost::describe::mod_public>;
  boost::mp11::mp_for_each<Members>([&](auto member) {
    try {
      // An absent key leaves the default in place.
      if (json.contains(member.name)) json.at(member.name).get_to(settings.*member.pointer);
    } catch (const nlohmann::json::exception& error) {
      throw FatalError(fmt::format("{}: \"{}\" is not valid: {}", path, member.name, error.what()));
    }
    // Each known key is taken out once read, so what is left after the loop is the unknown ones,
    // often misspelt, which only bring a warning.
    json.erase(member.name);
  });
  for (const auto& unknown : json.items()) log::Warn("{}: there is no setting \"{}\"", path, unknown.key());
  return settings;
}

}  // namespace cellworks::platform
