#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace cellworks::platform {

// A small key-value store in one JSON file. A change is on the disk when the call returns; an unreadable file
// counts as empty.
class Preferences {
 public:
  explicit Preferences(std::string path);

  // None when the key is absent or holds the other type.
  std::optional<std::string> GetString(const std::string& key) const;
  std::optional<int> GetInt(const std::string& key) const;

  void SetString(const std::string& key, std::string value);
  void SetInt(const std::string& key, int value);
  void Delete(const std::string& key);

  // While held, changes stay in memory and the file is left as it is.
  void Hold(bool held) { held_ = held; }

 private:
  template <class T>
  std::optional<T> Get(const std::string& key) const;
  void Write() const;

  std::string path_;
  std::map<std::string, std::variant<int, std::string>> values_;
  bool held_ = false;
};

}  // namespace cellworks::platform
