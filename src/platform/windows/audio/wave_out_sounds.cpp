/*
 * Plays each sound on a waveOut device opened for it alone, with its samples shared from the
 * shelf. Play opens the device with a window callback, sets its volume, prepares one header over
 * the whole sample buffer, writes it and keeps the Playback in playing_. When the device finishes
 * or is reset, the window's MM_WOM_DONE reaches OnDone, which closes the device and drops the
 * Playback from the list. ownLoudness_ points at the one playback with a volume of its own, which
 * the next PlayAtAmplitude cuts.
 */
#include "audio/wave_out_sounds.h"

#include <algorithm>
#include <cmath>

#include "system/message_window.h"
#include "system/windows_api.h"
// needs windows.h first
#include <mmsystem.h>

namespace quenbo::windows_platform {

// Held through unique_ptr so that header keeps its address while the device holds a pointer to it.
struct WaveOutSounds::Playback {
  std::shared_ptr<const PcmSound> sound;  // the samples stay while the device reads them
  HWAVEOUT device = nullptr;
  WAVEHDR header{};
  // False only for playbacks started by PlayAtAmplitude, which SetEffectsAmplitude leaves alone.
  bool followsEffects = true;
  // Set when PlayAtAmplitude resets the device, so OnDone does not count it as played to the end.
  bool cut = false;
};

namespace {

constexpr wchar_t kWindowClass[] = L"QuenboWaveOutSounds";

// waveOut's loudness: 0 to 0xFFFF on each side, in proportion to the amplitude.
DWORD DeviceVolume(double amplitude) {
  // 0.5 gives lround(32767.5) = 32768 = 0x8000, so 0x80008000 is returned: the low word is the
  // left channel, the high word the right.
  const auto side = static_cast<DWORD>(std::lround(std::clamp(amplitude, 0.0, 1.0) * 0xFFFF));
  return side | side << 16;
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == MM_WOM_DONE) {
    auto* sounds = OwnerOfMessageWindow<WaveOutSounds>(window);
    if (sounds) sounds->OnDone(reinterpret_cast<void*>(wParam));
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

WaveOutSounds::WaveOutSounds(SoundShelf& shelf)
    : shelf_(shelf), window_(CreateMessageWindow(kWindowClass, WindowProc, this)) {}

WaveOutSounds::~WaveOutSounds() {
  for (const auto& playback : playing_) {
    waveOutReset(playback->device);
    waveOutUnprepareHeader(playback->device, &playback->header, sizeof(WAVEHDR));
    waveOutClose(playback->device);
  }
  if (window_) DestroyWindow(static_cast<HWND>(window_));
}

WaveOutSounds::Playback* WaveOutSounds::Play(const std::filesystem::path& file, double amplitude) {
  std::shared_ptr<const PcmSound> sound = shelf_.Get(file);
  // No sound when the shelf has nothing playable for the file or the window could not be made,
  // since the done message would have nowhere to go.
  if (!sound || !window_) return nullptr;
  auto playback = std::make_unique<Playback>();
  playback->sound = sound;
  if (waveOutOpen(&playback->device, WAVE_MAPPER, &sound->format,
                  reinterpret_cast<DWORD_PTR>(window_), 0, CALLBACK_WINDOW) != MMSYSERR_NOERROR) {
    return nullptr;
  }
  waveOutSetVolume(playback->device, DeviceVolume(amplitude));
  WAVEHDR& header = playback->header;
  header.lpData = const_cast<char*>(sound->samples.data());
  header.dwBufferLength = static_cast<DWORD>(sound->samples.size());
  // Each failure undoes only the steps already done, in reverse order.
  if (waveOutPrepareHeader(playback->device, &header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
    waveOutClose(playback->device);
    return nullptr;
  }
  if (waveOutWrite(playback->device, &header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
    waveOutUnprepareHeader(playback->device, &header, sizeof(WAVEHDR));
    waveOutClose(playback->device);
    return nullptr;
  }
  playing_.push_back(std::move(playback));
  return playing_.back().get();
}

void WaveOutSounds::PlayEffect(const std::filesystem::path& file) {
  Play(file, effectsAmplitude_);
}

void WaveOutSounds::PlayAtAmplitude(const std::filesystem::path& file, double amplitude) {
  if (ownLoudness_) {
    ownLoudness_->cut = true;
    waveOutReset(ownLoudness_->device);  // its end arrives as the window's message
  }
  ownLoudness_ = Play(file, amplitude);
  if (ownLoudness_) ownLoudness_->followsEffects = false;
}

void WaveOutSounds::SetEffectsAmplitude(double amplitude) {
  effectsAmplitude_ = amplitude;
  for (const auto& playback : playing_) {
    if (playback->followsEffects) waveOutSetVolume(playback->device, DeviceVolume(amplitude));
  }
}

void WaveOutSounds::LoadDriver() {
  const WAVEFORMATEX format{WAVE_FORMAT_PCM, 2, 44100, 44100 * 4, 4, 16, 0};
  HWAVEOUT device = nullptr;
  if (waveOutOpen(&device, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) == MMSYSERR_NOERROR) {
    waveOutClose(device);
  }
}

void WaveOutSounds::OnDone(void* device) {
  for (auto it = playing_.begin(); it != playing_.end(); ++it) {
    Playback& playback = **it;
    if (playback.device != static_cast<HWAVEOUT>(device)) continue;
    waveOutUnprepareHeader(playback.device, &playback.header, sizeof(WAVEHDR));
    waveOutClose(playback.device);
    if (!playback.cut) ++ended_;
    if (ownLoudness_ == &playback) ownLoudness_ = nullptr;
    playing_.erase(it);
    return;
  }
}

}  // namespace quenbo::windows_platform
