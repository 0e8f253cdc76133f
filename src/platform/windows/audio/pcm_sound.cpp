/*
 * Turns sound files into waveOut-ready PCM. DecodeSoundFile reads the whole file and picks the WAV
 * parser or the MP3 decoder by its lower-cased extension. ParsePcmWave walks the RIFF chunks,
 * keeping the last fmt and data chunks it meets. It then accepts only plain 8- or 16-bit PCM whose
 * block alignment matches its channel count.
 */
#include "audio/pcm_sound.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwctype>
#include <fstream>
#include <iterator>

namespace quenbo::windows_platform {

namespace {

// The top byte is widened to 32 bits before its shift, so the shift never lands on the sign bit of
// int.
std::uint32_t Little32(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint8_t>(bytes[at + 2]) << 16 |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 3])) << 24;
}

}  // namespace

// Walks the RIFF chunks for the format and the samples.
std::optional<PcmSound> ParsePcmWave(const std::string& bytes) {
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
    return std::nullopt;
  }
  std::optional<WAVEFORMATEX> format;
  std::optional<std::string> samples;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::size_t length = Little32(bytes, at + 4);
    const std::size_t body = at + 8;
    // A chunk that claims more than the file holds is cut to what is there, so a truncated data
    // chunk still plays.
    const std::size_t available = std::min(length, bytes.size() - body);
    if (bytes.compare(at, 4, "fmt ") == 0 && available >= 16) {
      format.emplace();
      std::memcpy(&*format, bytes.data() + body, 16);  // the PCM fields, before cbSize
      format->cbSize = 0;
    } else if (bytes.compare(at, 4, "data") == 0) {
      samples = bytes.substr(body, available);
    }
    // Chunks are padded to even lengths: a 5-byte chunk at 12 moves on to 20 + 5 + 1 = 26.
    at = body + length + (length & 1);
  }
  if (!format || !samples || format->wFormatTag != WAVE_FORMAT_PCM ||
      (format->wBitsPerSample != 8 && format->wBitsPerSample != 16) || format->nChannels == 0 ||
      format->nBlockAlign != format->nChannels * format->wBitsPerSample / 8) {
    return std::nullopt;
  }
  // A cut file may end inside a frame; the device takes whole frames, and at least one.
  samples->resize(samples->size() - samples->size() % format->nBlockAlign);
  if (samples->empty()) return std::nullopt;
  return PcmSound{*format, std::move(*samples)};
}

std::optional<PcmSound> DecodeSoundFile(const std::filesystem::path& file) {
  std::wstring extension = file.extension().wstring();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](wchar_t letter) { return static_cast<wchar_t>(std::towlower(letter)); });
  if (extension != L".wav" && extension != L".mp3") return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return extension == L".wav" ? ParsePcmWave(bytes) : DecodeMp3(bytes);
}

}  // namespace quenbo::windows_platform
