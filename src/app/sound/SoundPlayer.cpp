/*
 * Maps sound keys to the audio engine under the two options kept in the singleton. An effect is
 * dropped while effects are off, but music starts either way and is only muted. The components at
 * the end take their key from a template and play it on a click or on being enabled.
 */
#include "app/sound/SoundPlayer.h"

#include "engine/audio/Audio.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Toggle.h"

namespace cellworks {

void SoundPlayer::PlaySound(std::string_view key) {
  // `Exists` comes first because `SoundVolumeOn` reads the instance.
  if (Exists() && SoundVolumeOn()) Audio::Instance().PlayEffect(key);
}

void SoundPlayer::PlayBGM(std::string_view key) {
  // Muting first keeps a track that starts while music is off from being heard.
  Audio::Instance().SetMusicMuted(!BGMVolumeOn());
  Audio::Instance().PlayMusic(key);
}

void SoundPlayer::SetBGMVolumeOn(bool on) {
  Instance().bgmOn = on;
  Audio::Instance().SetMusicMuted(!on);
}

namespace {

class SoundCue : public Component {
 public:
  void Bind(Fields& fields) override { CELLWORKS_BIND(fields, keySound); }

 protected:
  void Play() const { SoundPlayer::PlaySound(keySound); }

 private:
  std::string keySound;
};

// Sounds when the button on its node is clicked, or the toggle there comes on.
class PlaySoundButtonClick : public SoundCue {
  void OnCreate() override {
    if (const auto button = GetNode().Get<Button>()) {
      button->Clicked.Connect(this, [this] { Play(); });
    } else if (const auto toggle = GetNode().Get<Toggle>()) {
      toggle->Changed.Connect(this, [this](bool on) {
        if (on) Play();
      });
    }
  }
};

// Sounds each time its node is shown.
class PlaySoundEnable : public SoundCue {
  void OnEnable() override { Play(); }
};

CELLWORKS_COMPONENT(PlaySoundButtonClick);
CELLWORKS_COMPONENT(PlaySoundEnable);

}  // namespace
}  // namespace cellworks
