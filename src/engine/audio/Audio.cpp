#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <filesystem>
#include <map>

#include "engine/core/Log.h"

namespace cellworks {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferSamples = 1024;
constexpr int kChannels = 16;

// While it lives, ALSA's own error lines are dropped. Without a sound card, opening the device prints eight
// of them to the terminal; SDL's error says the same in one line. ALSA is reached through the copy that SDL
// has loaded, so that a build without it needs nothing.
class QuietAlsa {
 public:
  using Handler = void (*)(const char* file, int line, const char* function, int error, const char* format,
                           ...);

  QuietAlsa() {
    library_ = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (library_) {
      setHandler_ = reinterpret_cast<void (*)(Handler)>(dlsym(library_, "snd_lib_error_set_handler"));
    }
    if (setHandler_) setHandler_(&Drop);
  }
  ~QuietAlsa() {
    // None restores ALSA's own.
    if (setHandler_) setHandler_(nullptr);
    if (library_) dlclose(library_);
  }
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;

 private:
  static void Drop(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                   const char* /*format*/, ...) {}

  void* library_ = nullptr;
  void (*setHandler_)(Handler) = nullptr;
};

}  // namespace

struct Audio::Device {
  std::map<std::string, Mix_Chunk*> effects;
  Mix_Music* music = nullptr;

  ~Device() {
    for (const auto& [file, effect] : effects) Mix_FreeChunk(effect);
    Mix_FreeMusic(music);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

Audio::Audio(std::string folder) : folder_(std::move(folder)) {}
Audio::~Audio() = default;

void Audio::OpenDevice() {
  if (device_) return;
  const QuietAlsa quiet;
  const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!started || Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferSamples) != 0) {
    log::Warn("Playing without sound: {}", SDL_GetError());
    if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  device_ = std::make_unique<Device>();
  Mix_AllocateChannels(kChannels);
  SetMusicMuted(musicMuted_);
  if (!music_.empty()) PlayMusic(music_);
}

// A device that is merely paused goes on mixing silence, which keeps the processor and the sound card awake.
void Audio::SetPaused(bool paused) {
  if (paused && device_) {
    resumeAt_ = device_->music ? Mix_GetMusicPosition(device_->music) : 0;
    device_.reset();
  } else if (!paused && resumeAt_) {
    OpenDevice();
    if (device_ && device_->music) Mix_SetMusicPosition(*resumeAt_);
    resumeAt_.reset();
  }
}

std::string Audio::FileOf(std::string_view key) const {
  return fmt::format("{}/{}.wav", folder_, key);
}

bool Audio::Has(std::string_view key) const {
  std::error_code absent;
  return std::filesystem::is_regular_file(FileOf(key), absent);
}

void Audio::PlayEffect(std::string_view key) {
  if (!device_) return;
  const auto [entry, isNew] = device_->effects.try_emplace(FileOf(key));
  if (isNew) entry->second = Mix_LoadWAV(entry->first.c_str());
  if (entry->second) {
    Mix_PlayChannel(-1, entry->second, 0);
  } else if (isNew) {
    log::Error("Cannot read the sound {}", entry->first);
  }
}

void Audio::PlayMusic(std::string_view key) {
  music_ = std::string(key);
  if (!device_) return;
  Mix_FreeMusic(std::exchange(device_->music, Mix_LoadMUS(FileOf(music_).c_str())));
  if (!device_->music) return log::Error("Cannot read the music {}", FileOf(music_));
  Mix_PlayMusic(device_->music, -1);
}

void Audio::SetMusicMuted(bool muted) {
  musicMuted_ = muted;
  if (device_) Mix_VolumeMusic(muted ? 0 : MIX_MAX_VOLUME);
}

}  // namespace cellworks
