// DecodeMp3: MPEG audio layer III through the codec of the Audio Compression Manager, which
// every Windows since XP carries (Wine's is built on mpg123). The frames are found here, so
// that the codec is told the stream's format and never sees the encoder's tag frame.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "audio/pcm_sound.h"
// needs windows.h and mmreg.h first
#include <msacm.h>

namespace quenbo::windows_platform {

namespace {

// The decoder's own delay, in samples, which the LAME tag's count leaves out.
constexpr int kDecoderDelay = 529;

struct FrameHeader {
  bool mpeg1 = true;
  int channels = 2;
  int rate = 0;
  int kbps = 0;
  std::size_t bytes = 0;  // the whole frame, header included
  std::size_t unpaddedBytes = 0;
  int samples = 0;  // per channel
  std::size_t sideInfo = 0;
};

std::uint8_t Byte(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint8_t>(bytes[at]);
}

// The layer III frame header at `at`, if one starts there.
std::optional<FrameHeader> ReadFrameHeader(const std::string& bytes, std::size_t at) {
  static constexpr int kMpeg1Kbps[] = {0,   32,  40,  48,  56,  64,  80, 96,
                                       112, 128, 160, 192, 224, 256, 320};
  static constexpr int kMpeg2Kbps[] = {0,  8,  16, 24,  32,  40,  48, 56,
                                       64, 80, 96, 112, 128, 144, 160};
  static constexpr int kRates[] = {44100, 48000, 32000};
  if (at + 4 > bytes.size() || Byte(bytes, at) != 0xFF || (Byte(bytes, at + 1) & 0xE0) != 0xE0) {
    return std::nullopt;
  }
  const int version = Byte(bytes, at + 1) >> 3 & 3;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
  const int layer = Byte(bytes, at + 1) >> 1 & 3;    // 1 layer III
  const int bitrateIndex = Byte(bytes, at + 2) >> 4;
  const int rateIndex = Byte(bytes, at + 2) >> 2 & 3;
  if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
    return std::nullopt;
  }
  FrameHeader header;
  header.mpeg1 = version == 3;
  header.channels = (Byte(bytes, at + 3) >> 6) == 3 ? 1 : 2;
  header.rate = kRates[rateIndex] / (version == 3 ? 1 : version == 2 ? 2 : 4);
  header.kbps = (header.mpeg1 ? kMpeg1Kbps : kMpeg2Kbps)[bitrateIndex];
  header.samples = header.mpeg1 ? 1152 : 576;
  header.unpaddedBytes =
      static_cast<std::size_t>(header.samples / 8 * 1000 * header.kbps / header.rate);
  header.bytes = header.unpaddedBytes + (Byte(bytes, at + 2) >> 1 & 1);
  header.sideInfo =
      header.mpeg1 ? (header.channels == 1 ? 17 : 32) : (header.channels == 1 ? 9 : 17);
  return header;
}

// Where the frames start: past an ID3v2 tag, if there is one.
std::size_t AfterId3Tag(const std::string& bytes) {
  if (bytes.size() < 10 || bytes.compare(0, 3, "ID3") != 0) return 0;
  std::size_t size = 0;
  for (int i = 6; i < 10; ++i) size = size << 7 | (Byte(bytes, i) & 0x7F);
  const bool footer = Byte(bytes, 5) & 0x10;
  return 10 + size + (footer ? 10 : 0);
}

// The samples the encoder put before and after the sound, from the LAME tag of a first frame
// that carries a Xing or Info header; nothing if the frame is sound.
struct Padding {
  int before = 0;
  int after = 0;
};
std::optional<Padding> TagFramePadding(const std::string& bytes, std::size_t at,
                                       const FrameHeader& header) {
  std::size_t xing = at + 4 + header.sideInfo;
  if (xing + 8 > bytes.size() ||
      (bytes.compare(xing, 4, "Xing") != 0 && bytes.compare(xing, 4, "Info") != 0)) {
    return std::nullopt;
  }
  const std::uint8_t flags = Byte(bytes, xing + 7);
  std::size_t lame = xing + 8 + (flags & 1 ? 4 : 0) + (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) +
                     (flags & 8 ? 4 : 0);
  Padding padding;
  // The LAME extension: a 9-byte encoder name, then 12 bytes, then the two 12-bit counts.
  if (lame + 24 <= bytes.size() && bytes.compare(lame, 4, "LAME") == 0) {
    const std::size_t counts = lame + 21;
    padding.before = Byte(bytes, counts) << 4 | Byte(bytes, counts + 1) >> 4;
    padding.after = (Byte(bytes, counts + 1) & 0x0F) << 8 | Byte(bytes, counts + 2);
  }
  return padding;
}

class AcmStream {
 public:
  AcmStream(const FrameHeader& header, WAVEFORMATEX& output) {
    MPEGLAYER3WAVEFORMAT input{};
    input.wfx.wFormatTag = WAVE_FORMAT_MPEGLAYER3;
    input.wfx.nChannels = static_cast<WORD>(header.channels);
    input.wfx.nSamplesPerSec = static_cast<DWORD>(header.rate);
    input.wfx.nAvgBytesPerSec = static_cast<DWORD>(header.kbps * 1000 / 8);
    input.wfx.nBlockAlign = 1;
    input.wfx.cbSize = MPEGLAYER3_WFX_EXTRA_BYTES;
    input.wID = MPEGLAYER3_ID_MPEG;
    input.fdwFlags = MPEGLAYER3_FLAG_PADDING_OFF;
    input.nBlockSize = static_cast<WORD>(header.unpaddedBytes);
    input.nFramesPerBlock = 1;
    output = {};
    output.wFormatTag = WAVE_FORMAT_PCM;
    output.nChannels = input.wfx.nChannels;
    output.nSamplesPerSec = input.wfx.nSamplesPerSec;
    output.wBitsPerSample = 16;
    output.nBlockAlign = static_cast<WORD>(output.nChannels * 2);
    output.nAvgBytesPerSec = output.nSamplesPerSec * output.nBlockAlign;
    if (acmStreamOpen(&stream_, nullptr, &input.wfx, &output, nullptr, 0, 0,
                      ACM_STREAMOPENF_NONREALTIME) != 0) {
      stream_ = nullptr;
    }
  }
  ~AcmStream() {
    if (stream_) acmStreamClose(stream_, 0);
  }
  AcmStream(const AcmStream&) = delete;
  AcmStream& operator=(const AcmStream&) = delete;

  explicit operator bool() const { return stream_ != nullptr; }

  // Converts what it can of `source`, appending the samples to `samples`; how many bytes of
  // the source it took, or nothing on failure.
  std::optional<std::size_t> Convert(std::string_view source, DWORD flags, std::string& samples) {
    std::vector<char> out(source.size() * 16 + 65536);  // about 11 times at 128 kbit/s
    ACMSTREAMHEADER header{};
    header.cbStruct = sizeof header;
    header.pbSrc = reinterpret_cast<BYTE*>(const_cast<char*>(source.data()));
    header.cbSrcLength = static_cast<DWORD>(source.size());
    header.pbDst = reinterpret_cast<BYTE*>(out.data());
    header.cbDstLength = static_cast<DWORD>(out.size());
    if (acmStreamPrepareHeader(stream_, &header, 0) != 0) return std::nullopt;
    const bool converted = acmStreamConvert(stream_, &header, flags) == 0;
    acmStreamUnprepareHeader(stream_, &header, 0);
    if (!converted) return std::nullopt;
    samples.append(out.data(), header.cbDstLengthUsed);
    return header.cbSrcLengthUsed;
  }

 private:
  HACMSTREAM stream_ = nullptr;
};

}  // namespace

std::optional<PcmSound> DecodeMp3(const std::string& bytes) {
  std::size_t start = AfterId3Tag(bytes);
  const std::optional<FrameHeader> first = ReadFrameHeader(bytes, start);
  if (!first) return std::nullopt;
  Padding padding;  // without a LAME tag, only the decoder's own delay is known
  if (const auto tag = TagFramePadding(bytes, start, *first)) {
    padding = *tag;
    start += first->bytes;  // the tag frame holds no sound
  }
  std::size_t end = bytes.size();
  if (end >= start + 128 && bytes.compare(end - 128, 3, "TAG") == 0) end -= 128;  // ID3v1

  PcmSound sound;
  AcmStream stream(*first, sound.format);
  if (!stream) return std::nullopt;
  // A few hundred frames at a time: the codec's buffers are made for streaming.
  constexpr std::size_t kChunk = 64 * 1024;
  DWORD flags = ACM_STREAMCONVERTF_START;
  for (std::size_t at = start; at < end;) {
    const std::size_t length = std::min(kChunk, end - at);
    const bool last = at + length == end;
    const auto taken = stream.Convert(std::string_view(bytes).substr(at, length),
                                      flags | (last ? ACM_STREAMCONVERTF_END : 0), sound.samples);
    if (!taken || *taken == 0) break;
    at += *taken;
    flags = 0;
  }
  const std::size_t frameBytes = sound.format.nBlockAlign;
  const std::size_t before = static_cast<std::size_t>(padding.before + kDecoderDelay) * frameBytes;
  const std::size_t after =
      static_cast<std::size_t>(std::max(padding.after - kDecoderDelay, 0)) * frameBytes;
  if (sound.samples.size() <= before + after) return std::nullopt;
  sound.samples = sound.samples.substr(before, sound.samples.size() - before - after);
  return sound;
}

}  // namespace quenbo::windows_platform
