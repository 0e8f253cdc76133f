#include "audio/mixer.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <system_error>

#include "ports/audio.h"

namespace quenbo::linux_platform {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kStereo = 2;
constexpr int kBufferFrames = 512;
constexpr Uint32 kFrameBytes = kStereo * 2;  // 16-bit samples
// Enough that a new cue never cuts off one that still sounds.
constexpr int kMixingChannels = 32;
// Kept apart from the effects for sounds at a loudness of their own.
constexpr int kOwnLoudnessChannel = 0;

int MixerVolume(int percent) {
  return static_cast<int>(VolumeAmplitude(percent) * MIX_MAX_VOLUME + 0.5);
}

// ALSA reports a machine without a sound card in eight lines of its own; the one line the
// program writes is enough.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

std::vector<std::filesystem::path> FilesOf(const std::filesystem::path& folder,
                                           std::initializer_list<const char*> extensions) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string extension = entry.path().extension().string();
    if (entry.is_regular_file(error) &&
        std::find(extensions.begin(), extensions.end(), extension) != extensions.end()) {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Both preloading and playing go through one spelling of each path.
std::filesystem::path Key(const std::filesystem::path& file) { return file.lexically_normal(); }

}  // namespace

std::unique_ptr<Mixer> Mixer::Open(std::string& whyNot) {
  const std::optional<MixerLibrary> sdl = MixerLibrary::Load(whyNot);
  if (!sdl) return nullptr;
  if (sdl->snd_lib_error_set_handler) sdl->snd_lib_error_set_handler(IgnoreAlsaError);
  if (sdl->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    whyNot = sdl->SDL_GetError();
    return nullptr;
  }
  sdl->Mix_Init(MIX_INIT_MP3);
  if (sdl->Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, kStereo, kBufferFrames) != 0) {
    whyNot = sdl->SDL_GetError();
    sdl->Mix_Quit();
    sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  sdl->Mix_AllocateChannels(kMixingChannels);
  sdl->Mix_ReserveChannels(kOwnLoudnessChannel + 1);
  return std::unique_ptr<Mixer>(new Mixer(*sdl));
}

Mixer::~Mixer() {
  sdl_.Mix_HaltMusic();
  sdl_.Mix_HaltChannel(-1);
  chunks_.clear();
  music_.clear();
  sdl_.Mix_CloseAudio();
  sdl_.Mix_Quit();
  sdl_.SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<std::filesystem::path> Mixer::ChunkFiles(const std::filesystem::path& folder) {
  return FilesOf(folder, {".wav", ".mp3"});
}

std::vector<std::filesystem::path> Mixer::MusicFiles(const std::filesystem::path& folder) {
  return FilesOf(folder, {".mp3"});
}

void Mixer::PlayChunk(const std::filesystem::path& file) {
  if (Mix_Chunk* chunk = Chunk(file)) sdl_.Mix_PlayChannel(-1, chunk, 0);
}

void Mixer::PlayChunkAtVolume(const std::filesystem::path& file, int percent) {
  if (Mix_Chunk* chunk = Chunk(file)) {
    sdl_.Mix_Volume(kOwnLoudnessChannel, MixerVolume(percent));
    sdl_.Mix_PlayChannel(kOwnLoudnessChannel, chunk, 0);
  }
}

void Mixer::SetMusicVolume(int percent) { sdl_.Mix_VolumeMusic(MixerVolume(percent)); }

void Mixer::SetEffectsVolume(int percent) {
  for (int channel = kOwnLoudnessChannel + 1; channel < kMixingChannels; ++channel) {
    sdl_.Mix_Volume(channel, MixerVolume(percent));
  }
}

void Mixer::PlayMusic(const std::filesystem::path& file) {
  if (Mix_Music* music = Music(file)) {
    sdl_.Mix_PlayMusic(music, -1);
  } else {
    sdl_.Mix_HaltMusic();
  }
}

void Mixer::StopMusic() { sdl_.Mix_HaltMusic(); }

void Mixer::PauseMusic() { sdl_.Mix_PauseMusic(); }

void Mixer::ResumeMusic() { sdl_.Mix_ResumeMusic(); }

Mix_Chunk* Mixer::Chunk(const std::filesystem::path& file) {
  auto [slot, added] = chunks_.try_emplace(Key(file), nullptr, sdl_.Mix_FreeChunk);
  if (!added || !gate_.Admits(file)) return slot->second.get();
  Mix_Chunk* chunk = sdl_.Mix_LoadWAV(file.c_str());
  if (chunk == nullptr || chunk->alen < kFrameBytes) {
    // A file that is no sound, or a header without a single frame of samples.
    std::fprintf(stderr, "quenbo: %s is not a sound that can be played (%s)\n", file.c_str(),
                 chunk == nullptr ? sdl_.SDL_GetError() : "no samples");
    if (chunk != nullptr) sdl_.Mix_FreeChunk(chunk);
    return nullptr;
  }
  // Converting a WAV file to the device's format leaves its samples at the start of a larger
  // buffer, with room for SDL's intermediate formats: the rest is given back.
  if (chunk->allocated) {
    if (void* fitted = sdl_.SDL_realloc(chunk->abuf, chunk->alen)) {
      chunk->abuf = static_cast<Uint8*>(fitted);
    }
  }
  slot->second.reset(chunk);
  return chunk;
}

Mix_Music* Mixer::Music(const std::filesystem::path& file) {
  auto [slot, added] = music_.try_emplace(Key(file), nullptr, sdl_.Mix_FreeMusic);
  if (added && gate_.Admits(file)) slot->second.reset(sdl_.Mix_LoadMUS(file.c_str()));
  return slot->second.get();
}

}  // namespace quenbo::linux_platform
