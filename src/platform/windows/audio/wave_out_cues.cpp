/*
 * Plays short PCM WAV cues, opening a waveOut device for each playback, with completions posted to
 * a hidden message window. Load reads and caches each file's samples. Play opens a device, sets
 * its volume and queues the whole buffer. The window procedure passes MM_WOM_DONE to OnDone, which
 * closes the device and drops the playback. Effects follow one shared amplitude, while
 * PlayAtAmplitude keeps a single playback at its own loudness and cuts it on the next call.
 */
#include "audio/wave_out_cues.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include "system/message_window.h"
#include "system/windows_api.h"
// needs windows.h first
#include <mmsystem.h>

namespace quenbo::windows_platform {

struct WaveOutCues::Sound {
  WAVEFORMATEX format{};
  std::string samples;
};

struct WaveOutCues::Playback {
  std::shared_ptr<const Sound> sound;  // the samples stay while the device reads them
  HWAVEOUT device = nullptr;
  WAVEHDR header{};
  // False only for the playback started by PlayAtAmplitude, which keeps its own volume.
  bool followsEffects = true;
  // Set when the playback is stopped early, so its end is not counted in ended_.
  bool cut = false;
};

namespace {

constexpr wchar_t kWindowClass[] = L"QuenboWaveOutCues";

std::uint32_t Little32(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint8_t>(bytes[at + 2]) << 16 |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 3])) << 24;
}

// The format and samples of a PCM WAV file, walking its RIFF chunks.
std::optional<std::pair<WAVEFORMATEX, std::string>> ReadPcmWave(
    const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
    return std::nullopt;
  }
  std::optional<WAVEFORMATEX> format;
  std::optional<std::string> samples;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::size_t length = Little32(bytes, at + 4);
    const std::size_t body = at + 8;
    const std::size_t available = std::min(length, bytes.size() - body);
    if (bytes.compare(at, 4, "fmt ") == 0 && available >= 16) {
      format.emplace();
      std::memcpy(&*format, bytes.data() + body, 16);  // the PCM fields, before cbSize
      format->cbSize = 0;
    } else if (bytes.compare(at, 4, "data") == 0) {
      samples = bytes.substr(body, available);
    }
    at = body + length + (length & 1);
  }
  if (!format || !samples || samples->empty() || format->wFormatTag != WAVE_FORMAT_PCM ||
      (format->wBitsPerSample != 8 && format->wBitsPerSample != 16)) {
    return std::nullopt;
  }
  return std::make_pair(*format, std::move(*samples));
}

// waveOut's loudness: 0 to 0xFFFF on each side, in proportion to the amplitude.
DWORD DeviceVolume(double amplitude) {
  // Amplitude 0.5 gives lround(0.5 * 65535) = 32768 (0x8000); values outside 0 to 1 are clamped
  // first.
  const auto side = static_cast<DWORD>(std::lround(std::clamp(amplitude, 0.0, 1.0) * 0xFFFF));
  // The same level goes to the low (left) and high (right) words: 0x80008000.
  return side | side << 16;
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == MM_WOM_DONE) {
    // wParam carries the handle of the device that finished; the owner is the `this` given when
    // the window was made.
    auto* cues = OwnerOfMessageWindow<WaveOutCues>(window);
    if (cues) cues->OnDone(reinterpret_cast<void*>(wParam));
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

// Play refuses every sound while window_ is null.
WaveOutCues::WaveOutCues() : window_(CreateMessageWindow(kWindowClass, WindowProc, this)) {}

WaveOutCues::~WaveOutCues() {
  for (const auto& playback : playing_) {
    // The reset returns the unfinished buffer before it is unprepared and the device closed.
    waveOutReset(playback->device);
    waveOutUnprepareHeader(playback->device, &playback->header, sizeof(WAVEHDR));
    waveOutClose(playback->device);
  }
  if (window_) DestroyWindow(static_cast<HWND>(window_));
}

const WaveOutCues::Sound* WaveOutCues::Load(const std::filesystem::path& file) {
  // A failed read is cached as well, as a null entry, so a broken file is not read again on every
  // play.
  auto [slot, added] = sounds_.try_emplace(file.lexically_normal());
  if (added) {
    if (auto wave = ReadPcmWave(file)) {
      slot->second = std::make_shared<const Sound>(Sound{wave->first, std::move(wave->second)});
    }
  }
  return slot->second.get();
}

WaveOutCues::Playback* WaveOutCues::Play(const std::filesystem::path& file, double amplitude) {
  const Sound* sound = Load(file);
  if (!sound || !window_) return nullptr;
  auto playback = std::make_unique<Playback>();
  playback->sound = sounds_[file.lexically_normal()];
  // CALLBACK_WINDOW makes the device post MM_WOM_DONE to window_ when the buffer ends or is reset.
  if (waveOutOpen(&playback->device, WAVE_MAPPER, &sound->format,
                  reinterpret_cast<DWORD_PTR>(window_), 0, CALLBACK_WINDOW) != MMSYSERR_NOERROR) {
    return nullptr;
  }
  waveOutSetVolume(playback->device, DeviceVolume(amplitude));
  WAVEHDR& header = playback->header;
  header.lpData = const_cast<char*>(sound->samples.data());
  header.dwBufferLength = static_cast<DWORD>(sound->samples.size());
  // Each failure path undoes only what came before it: a failed prepare only closes the device,
  // and a failed write also unprepares the header.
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

void WaveOutCues::PlayEffect(const std::filesystem::path& file) {
  Play(file, effectsAmplitude_);
}

void WaveOutCues::PlayAtAmplitude(const std::filesystem::path& file, double amplitude) {
  // The reset makes the old device report MM_WOM_DONE, so OnDone closes it; marking it cut keeps
  // that end out of ended_.
  if (ownLoudness_) {
    ownLoudness_->cut = true;
    waveOutReset(ownLoudness_->device);  // its end arrives as the window's message
  }
  ownLoudness_ = Play(file, amplitude);
  if (ownLoudness_) ownLoudness_->followsEffects = false;
}

void WaveOutCues::SetEffectsAmplitude(double amplitude) {
  effectsAmplitude_ = amplitude;
  for (const auto& playback : playing_) {
    // Later effects take effectsAmplitude_ in PlayEffect.
    if (playback->followsEffects) waveOutSetVolume(playback->device, DeviceVolume(amplitude));
  }
}

void WaveOutCues::OnDone(void* device) {
  for (auto it = playing_.begin(); it != playing_.end(); ++it) {
    Playback& playback = **it;
    // Playbacks are matched by device handle; a message for a device that is not listed is
    // ignored.
    if (playback.device != static_cast<HWAVEOUT>(device)) continue;
    waveOutUnprepareHeader(playback.device, &playback.header, sizeof(WAVEHDR));
    waveOutClose(playback.device);
    if (!playback.cut) ++ended_;
    // Clearing the pointer first keeps PlayAtAmplitude from touching a freed playback.
    if (ownLoudness_ == &playback) ownLoudness_ = nullptr;
    playing_.erase(it);
    return;
  }
}

}  // namespace quenbo::windows_platform
