#include "audio/sdl_audio.h"

namespace quenbo::linux_frontend {

SdlAudio::SdlAudio() = default;
SdlAudio::~SdlAudio() = default;
void SdlAudio::PlayWave(const std::filesystem::path&) {}
void SdlAudio::PlayMp3Once(const std::filesystem::path&) {}
void SdlAudio::PlayMp3Looping(const std::filesystem::path&) {}
void SdlAudio::StopMp3Looping() {}

}  // namespace quenbo::linux_frontend
