/*
 * Writes frames to a 16-bit stereo WAVE file and builds runs of one repeated frame. The file has a
 * fixed header followed by the samples, left then right, each as two little-endian bytes.
 */
#include "wave_file.h"

#include <cstdint>
#include <fstream>
#include <string>

namespace quenbo::testing {

namespace {

// Emits the low `bytes` bytes of value, least significant first, as RIFF stores numbers; for
// example 16 with 2 bytes gives 0x10 then 0x00.
void Put(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

void WriteWave(const std::filesystem::path& file, const Frames& frames) {
  // Four bytes per frame, one 16-bit sample for each of the two channels; for example 100 frames
  // give 400 data bytes.
  const std::uint32_t dataBytes = frames.size() * 4;
  std::ofstream out(file, std::ios::binary);
  out << "RIFF";
  // The RIFF size counts everything after this field: the WAVE tag (4), the fmt chunk with its
  // header (24) and the data chunk header (8) make 36, plus the samples.
  Put(out, 36 + dataBytes, 4);
  out << "WAVEfmt ";
  Put(out, 16, 4);         // format chunk size
  Put(out, 1, 2);          // PCM
  Put(out, 2, 2);          // channels
  Put(out, 44100, 4);      // frames per second
  Put(out, 44100 * 4, 4);  // bytes per second
  Put(out, 4, 2);          // bytes per frame
  Put(out, 16, 2);         // bits per sample
  out << "data";
  Put(out, dataBytes, 4);
  for (const Frame& frame : frames) {
    Put(out, static_cast<std::uint16_t>(frame.left), 2);
    Put(out, static_cast<std::uint16_t>(frame.right), 2);
  }
}

Frames Steady(Frame value, std::size_t count) { return Frames(count, value); }

}  // namespace quenbo::testing
