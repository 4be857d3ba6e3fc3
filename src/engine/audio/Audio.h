#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace cellworks {

// Plays the baked sounds by key. Until `OpenDevice` has succeeded it is silent.
class Audio : public Service<Audio> {
 public:
  explicit Audio(std::string folder);
  ~Audio();

  void OpenDevice();
  // While the game is in the background.
  void SetPaused(bool paused);

  bool Has(std::string_view key) const;
  void PlayEffect(std::string_view key);
  // Loops from the start, replacing the music that played.
  void PlayMusic(std::string_view key);
  // Muted music goes on silently.
  void SetMusicMuted(bool muted);

 private:
  struct Device;

  std::string FileOf(std::string_view key) const;

  std::string folder_;
  std::string music_;
  bool musicMuted_ = false;
  // The music's position in seconds, while the device is closed for a pause.
  std::optional<double> resumeAt_;
  std::unique_ptr<Device> device_;
};

}  // namespace cellworks
