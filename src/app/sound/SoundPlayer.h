#pragma once

#include <string_view>

#include "app/Singleton.h"
#include "engine/core/Object.h"

namespace cellworks {

// Plays the game's sounds by key, as far as the player's two options allow. An unknown key plays nothing.
class SoundPlayer : public Quv::SingletonScriptableObject<SoundPlayer> {
 public:
  static void PlaySound(std::string_view key);
  static void PlayBGM(std::string_view key);

  // Music that is off goes on silently; effects that are off are not started.
  static bool BGMVolumeOn() { return Instance().bgmOn; }
  static bool SoundVolumeOn() { return Instance().soundOn; }
  static void SetBGMVolumeOn(bool on);
  static void SetSoundVolumeOn(bool on) { Instance().soundOn = on; }

 private:
  bool bgmOn = true;
  bool soundOn = true;
};

}  // namespace cellworks
