#include "audio/mixer_library.h"

#include <dlfcn.h>

namespace quenbo::linux_platform {

namespace {

// The libraries by the names their packages give programs linked against them.
constexpr const char* kMixer = "libSDL2_mixer-2.0.so.0";
constexpr const char* kAlsa = "libasound.so.2";

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

}  // namespace

std::optional<MixerLibrary> MixerLibrary::Load(std::string& error) {
  // Never closed: SDL's threads run in these libraries until the end of the run.
  void* mixer = dlopen(kMixer, RTLD_NOW | RTLD_LOCAL);
  if (mixer == nullptr) {
    error = dlerror();
    return std::nullopt;
  }
  // SDL2's functions are found through SDL2_mixer, which depends on it.
  MixerLibrary library;
#define QUENBO_FIND(name)                  \
  if (!Find(mixer, #name, library.name)) { \
    error = dlerror();                     \
    return std::nullopt;                   \
  }
  QUENBO_MIXER_FUNCTIONS(QUENBO_FIND)
#undef QUENBO_FIND
  // SDL loads ALSA itself when it opens an ALSA device: loaded first, its error printing can
  // be silenced before that.
  if (void* alsa = dlopen(kAlsa, RTLD_NOW | RTLD_LOCAL)) {
    Find(alsa, "snd_lib_error_set_handler", library.snd_lib_error_set_handler);
  }
  return library;
}

}  // namespace quenbo::linux_platform
