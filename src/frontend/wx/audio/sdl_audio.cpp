#include "audio/sdl_audio.h"

#include <cstdio>
#include <functional>
#include <string>

#include "audio/mixer.h"
#include "files/linux_files.h"

namespace quenbo::linux_frontend {

// A request from the game: holds the lock, taken ahead of the loading thread, from the moment
// the device is open or known to be missing; `mixer` is null while sound is off.
class SdlAudio::Request {
 public:
  explicit Request(SdlAudio& audio) : audio_(audio) {
    ++audio.requestsWaiting_;
    lock_ = std::unique_lock(audio.mutex_);
    --audio.requestsWaiting_;
    audio.changed_.wait(lock_, [&audio] { return audio.device_ != Device::Opening; });
    mixer = audio.mixer_.get();
  }
  ~Request() {
    lock_.unlock();
    audio_.changed_.notify_all();  // a loading thread that let this request go first goes on
  }
  Request(const Request&) = delete;
  Request& operator=(const Request&) = delete;

  Mixer* mixer;

 private:
  SdlAudio& audio_;
  std::unique_lock<std::mutex> lock_;
};

SdlAudio::SdlAudio(Decoding decoding) : SdlAudio(LinuxFiles().RunDirectory(), decoding) {}

SdlAudio::SdlAudio(const std::filesystem::path& runDirectory, Decoding decoding)
    : decodingAllowed_(decoding == Decoding::AtOnce),
      loader_([this, runDirectory] { Load(runDirectory); }) {}

SdlAudio::~SdlAudio() {
  {
    const std::lock_guard lock(mutex_);
    closing_ = true;
  }
  changed_.notify_all();
  loader_.join();
}

void SdlAudio::Load(const std::filesystem::path& runDirectory) {
  std::string whyNot;
  std::unique_ptr<Mixer> mixer = Mixer::Open(whyNot);
  const bool opened = mixer != nullptr;
  if (!opened) std::fprintf(stderr, "quenbo: sound is off (%s)\n", whyNot.c_str());
  {
    const std::lock_guard lock(mutex_);
    mixer_ = std::move(mixer);
    device_ = opened ? Device::Open : Device::Off;
  }
  changed_.notify_all();

  if (opened) {
    // Music first: it is only opened, to be streamed, and the window starts it at once.
    for (const auto& file : Mixer::MusicFiles(runDirectory / "music")) {
      if (!LoadInTurn([&] { mixer_->PreloadMusic(file); })) break;
    }
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return decodingAllowed_ || closing_; });
    }
    for (const auto& file : Mixer::ChunkFiles(runDirectory / "sounds")) {
      if (!LoadInTurn([&] { mixer_->PreloadChunk(file); })) break;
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

bool SdlAudio::WaitForDevice() { return Request(*this).mixer != nullptr; }

void SdlAudio::WaitForSounds() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return loaded_; });
}

void SdlAudio::PlayWave(const std::filesystem::path& file) { PlayChunk(file); }

void SdlAudio::PlayMp3Once(const std::filesystem::path& file) { PlayChunk(file); }

void SdlAudio::PlayMp3Looping(const std::filesystem::path& file) {
  const Request request(*this);
  if (request.mixer) request.mixer->PlayMusic(file);
}

void SdlAudio::StopMp3Looping() {
  const Request request(*this);
  if (request.mixer) request.mixer->StopMusic();
}

void SdlAudio::PlayChunk(const std::filesystem::path& file) {
  const Request request(*this);
  if (!request.mixer) return;
  decodingAllowed_ = true;  // cues are wanted: the loading thread decodes the rest too
  // A file the loading thread has not reached yet is decoded here and now.
  request.mixer->PlayChunk(file);
}

}  // namespace quenbo::linux_frontend
