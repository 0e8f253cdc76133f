/*
 * Plays the game's sounds through a Mixer that a loading thread opens and then fills. device_ goes
 * from Opening to Open or Off once; game calls made meanwhile record volumes, the music to loop
 * and its pause state for Load to apply. Each game call holds the lock through a Request, whose
 * count in requestsWaiting_ makes the loader's preloading give way file by file. Sound plays wait
 * for the device, while music and volume calls never do.
 */
#include "audio/sdl_audio.h"

#include <cstdio>
#include <string>

#include "audio/mixer.h"
#include "model/program_folders.h"

namespace quenbo::linux_platform {

// A request from the game: holds the lock, taken ahead of the loading thread.
class SdlAudio::Request {
 public:
  // Counted before blocking on the mutex, so the loader's inTurn wait sees a request pending and
  // does not take the lock again until it has been served.
  explicit Request(SdlAudio& audio) : audio_(audio) {
    ++audio.requestsWaiting_;
    lock_ = std::unique_lock(audio.mutex_);
    --audio.requestsWaiting_;
  }
  ~Request() {
    lock_.unlock();
    audio_.changed_.notify_all();  // a loading thread that let this request go first goes on
  }
  Request(const Request&) = delete;
  Request& operator=(const Request&) = delete;

  // Starts the loading if it waits to be started, and waits for the device; null while sound
  // is off.
  Mixer* WaitForMixer() {
    audio_.StartLoader();
    // The wait gives up the lock while the device opens; the notify after device_ is set in Load
    // wakes it.
    audio_.changed_.wait(lock_, [this] { return audio_.device_ != Device::Opening; });
    return audio_.mixer_.get();
  }
  Device device() const { return audio_.device_; }
  Mixer* mixer() const { return audio_.mixer_.get(); }

 private:
  SdlAudio& audio_;
  std::unique_lock<std::mutex> lock_;
};

SdlAudio::SdlAudio(const std::filesystem::path& runDirectory, Loading loading)
    : runDirectory_(runDirectory) {
  // Otherwise the thread starts on StartLoading or on the first sound play.
  if (loading == Loading::AtOnce) StartLoader();
}

SdlAudio::~SdlAudio() {
  {
    const std::lock_guard lock(mutex_);
    // Load checks closing_ before opening the device and before each preload step, so destruction
    // stops the preloading after the file in hand.
    closing_ = true;
  }
  changed_.notify_all();
  if (loader_.joinable()) loader_.join();
}

void SdlAudio::StartLoader() {
  // call_once lets the constructor, StartLoading and every sound play start it while only one
  // thread is ever made.
  std::call_once(loaderStarted_, [this] { loader_ = std::thread([this] { Load(); }); });
}

void SdlAudio::Load() {
  if (closing_) return;
  std::string whyNot;
  std::unique_ptr<Mixer> mixer = Mixer::Open(whyNot);
  if (!mixer) std::fprintf(stderr, "quenbo: sound is off (%s)\n", whyNot.c_str());
  {
    const std::lock_guard lock(mutex_);
    // The only place device_ leaves Opening; the notify after this block wakes WaitForMixer and
    // WaitForDevice.
    device_ = mixer ? Device::Open : Device::Off;
    mixer_ = std::move(mixer);
    if (mixer_) {
      // Volumes set while the device opened were only stored, and take effect here.
      mixer_->SetMusicVolume(musicVolume_);
      mixer_->SetEffectsVolume(effectsVolume_);
    }
    if (mixer_ && pendingMusic_) {
      mixer_->PlayMusic(*pendingMusic_);
      // The pause requested during opening is applied after the music starts, since PlayMusic
      // starts it playing.
      if (musicHeld_) mixer_->PauseMusic();
    }
    pendingMusic_.reset();
    // WhenDeviceMissing covers a callback registered after this point.
    if (!mixer_ && deviceMissingTold_) deviceMissingTold_();
  }
  changed_.notify_all();
  if (device_ == Device::Open) {
    const auto inTurn = [this](auto&& load) {
      if (closing_) return false;
      std::unique_lock lock(mutex_);
      // Each file is decoded under the lock, but only while no request waits, so a game call waits
      // for at most one file.
      changed_.wait(lock, [this] { return requestsWaiting_ == 0; });
      load();
      return true;
    };
    for (const auto& file : Mixer::MusicFiles(runDirectory_ / kMusicFolder)) {
      if (!inTurn([&] { mixer_->PreloadMusic(file); })) break;
    }
    for (const auto& file : Mixer::ChunkFiles(runDirectory_ / kSoundFolder)) {
      if (!inTurn([&] { mixer_->PreloadChunk(file); })) break;
    }
  }
  {
    const std::lock_guard lock(mutex_);
    // Set on an open or a missing device alike, so WaitForSounds returns either way.
    loaded_ = true;
  }
  changed_.notify_all();
}

void SdlAudio::StartLoading() { StartLoader(); }

bool SdlAudio::DeviceMissing() {
  const Request request(*this);
  return request.device() == Device::Off;
}

void SdlAudio::WhenDeviceMissing(std::function<void()> told) {
  const Request request(*this);
  deviceMissingTold_ = std::move(told);
  if (request.device() == Device::Off && deviceMissingTold_) deviceMissingTold_();
}

bool SdlAudio::WaitForDevice() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return device_ != Device::Opening; });
  // True only for an open device, false when sound is off.
  return device_ == Device::Open;
}

void SdlAudio::WaitForSounds() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return loaded_; });
}

void SdlAudio::PlayWave(const std::filesystem::path& file) { PlayChunk(file); }

void SdlAudio::PlayMp3Once(const std::filesystem::path& file) { PlayChunk(file); }

void SdlAudio::PlayMp3Looping(const std::filesystem::path& file) {
  const Request request(*this);
  // While opening, only the last music asked for is kept; with sound off the request does nothing.
  if (request.device() == Device::Opening) {
    pendingMusic_ = file;
  } else if (Mixer* mixer = request.mixer()) {
    mixer->PlayMusic(file);
  }
}

void SdlAudio::StopMp3Looping() {
  const Request request(*this);
  // Clearing the pending music keeps music asked for during opening from starting later.
  pendingMusic_.reset();
  if (Mixer* mixer = request.mixer()) mixer->StopMusic();
}

void SdlAudio::PauseMp3Looping() {
  const Request request(*this);
  musicHeld_ = true;
  if (Mixer* mixer = request.mixer()) mixer->PauseMusic();
}

void SdlAudio::ResumeMp3Looping() {
  const Request request(*this);
  musicHeld_ = false;
  if (Mixer* mixer = request.mixer()) mixer->ResumeMusic();
}

void SdlAudio::SetMusicVolume(int percent) {
  const Request request(*this);
  musicVolume_ = percent;
  if (Mixer* mixer = request.mixer()) mixer->SetMusicVolume(percent);
}

void SdlAudio::SetEffectsVolume(int percent) {
  const Request request(*this);
  effectsVolume_ = percent;
  if (Mixer* mixer = request.mixer()) mixer->SetEffectsVolume(percent);
}

void SdlAudio::PlayWaveAtVolume(const std::filesystem::path& file, int percent) {
  Request request(*this);
  // Sound plays, unlike music calls, start the loader if needed and wait for the device.
  if (Mixer* mixer = request.WaitForMixer()) mixer->PlayChunkAtVolume(file, percent);
}

void SdlAudio::PlayChunk(const std::filesystem::path& file) {
  Request request(*this);
  // A file the loading thread has not reached yet is decoded here and now.
  if (Mixer* mixer = request.WaitForMixer()) mixer->PlayChunk(file);
}

}  // namespace quenbo::linux_platform
