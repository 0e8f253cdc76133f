#include "audio/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <cstdio>
#include <functional>

#include "audio/sound_library.h"
#include "files/linux_files.h"

namespace quenbo::linux_frontend {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kStereo = 2;
constexpr int kBufferFrames = 512;
// Enough that a new cue never cuts off one that still sounds.
constexpr int kMixingChannels = 32;

// ALSA reports a machine without a sound card in eight lines of its own; the one line
// SdlAudio writes is enough.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Opens the sound device; false (with SDL's reason in SDL_GetError) when there is none.
bool OpenMixer() {
  snd_lib_error_set_handler(IgnoreAlsaError);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, kStereo, kBufferFrames) != 0) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kMixingChannels);
  return true;
}

}  // namespace

// A request from the game: holds the lock, taken ahead of the loading thread, from the moment
// the device is open or known to be missing; `sounds` is null while sound is off.
class SdlAudio::Request {
 public:
  explicit Request(SdlAudio& audio) : audio_(audio) {
    ++audio.requestsWaiting_;
    lock_ = std::unique_lock(audio.mutex_);
    --audio.requestsWaiting_;
    audio.changed_.wait(lock_, [&audio] { return audio.device_ != Device::Opening; });
    sounds = audio.device_ == Device::Open ? audio.sounds_.get() : nullptr;
  }
  ~Request() {
    lock_.unlock();
    audio_.changed_.notify_all();  // a loading thread that let this request go first goes on
  }
  Request(const Request&) = delete;
  Request& operator=(const Request&) = delete;

  SoundLibrary* sounds;

 private:
  SdlAudio& audio_;
  std::unique_lock<std::mutex> lock_;
};

SdlAudio::SdlAudio(Decoding decoding) : SdlAudio(LinuxFiles().RunDirectory(), decoding) {}

SdlAudio::SdlAudio(const std::filesystem::path& runDirectory, Decoding decoding)
    : decodingAllowed_(decoding == Decoding::AtOnce),
      sounds_(std::make_unique<SoundLibrary>()),
      loader_([this, runDirectory] { Load(runDirectory); }) {}

SdlAudio::~SdlAudio() {
  {
    const std::lock_guard lock(mutex_);
    closing_ = true;
  }
  changed_.notify_all();
  loader_.join();
  if (device_ != Device::Open) return;
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  sounds_.reset();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Load(const std::filesystem::path& runDirectory) {
  const bool opened = OpenMixer();
  // SDL keeps its reason for each thread apart: it is read here, on the thread that failed.
  if (!opened) std::fprintf(stderr, "quenbo: sound is off (%s)\n", SDL_GetError());
  {
    const std::lock_guard lock(mutex_);
    device_ = opened ? Device::Open : Device::Off;
  }
  changed_.notify_all();

  if (opened) {
    // Music first: it is only opened, to be streamed, and the window starts it at once.
    for (const auto& file : SoundLibrary::MusicFiles(runDirectory / "music")) {
      if (!LoadInTurn([&] { sounds_->Music(file); })) break;
    }
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return decodingAllowed_ || closing_; });
    }
    for (const auto& file : SoundLibrary::ChunkFiles(runDirectory / "sounds")) {
      if (!LoadInTurn([&] { sounds_->Chunk(file); })) break;
    }
  }
  {
    const std::lock_guard lock(mutex_);
    loaded_ = true;
  }
  changed_.notify_all();
}

bool SdlAudio::LoadInTurn(const std::function<void()>& load) {
  if (closing_) return false;
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return requestsWaiting_ == 0; });
  load();
  return true;
}

void SdlAudio::StartDecoding() {
  {
    const std::lock_guard lock(mutex_);
    decodingAllowed_ = true;
  }
  changed_.notify_all();
}

bool SdlAudio::WaitForDevice() { return Request(*this).sounds != nullptr; }

void SdlAudio::WaitForSounds() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return loaded_; });
}

void SdlAudio::PlayWave(const std::filesystem::path& file) { PlayChunk(file); }

void SdlAudio::PlayMp3Once(const std::filesystem::path& file) { PlayChunk(file); }

void SdlAudio::PlayMp3Looping(const std::filesystem::path& file) {
  const Request request(*this);
  if (!request.sounds) return;
  // An unplayable request still ends the music it was meant to replace.
  if (Mix_Music* music = request.sounds->Music(file)) {
    Mix_PlayMusic(music, -1);
  } else {
    Mix_HaltMusic();
  }
}

void SdlAudio::StopMp3Looping() {
  const Request request(*this);
  if (request.sounds) Mix_HaltMusic();
}

void SdlAudio::PlayChunk(const std::filesystem::path& file) {
  const Request request(*this);
  if (!request.sounds) return;
  decodingAllowed_ = true;  // cues are wanted: the loading thread decodes the rest too
  // A file the loading thread has not reached yet is decoded here and now.
  // With every channel busy the cue is dropped rather than cutting another one off.
  if (Mix_Chunk* chunk = request.sounds->Chunk(file)) Mix_PlayChannel(-1, chunk, 0);
}

}  // namespace quenbo::linux_frontend
