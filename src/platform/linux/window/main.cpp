#include <wx/app.h>

#include <functional>
#include <utility>

#include "audio/sdl_audio.h"
#include "files/linux_files.h"
#include "files/openssl_crypto.h"
#include "platform/shared/seeded_random.h"
#include "session/front_end.h"
#include "system/wait_clock.h"
#include "window/display_backend.h"
#include "window/quenbo_app.h"
#include "window/window_ui.h"

int main(int argc, char** argv) {
  using namespace quenbo;
  using namespace quenbo::linux_platform;

  // A thread of its own loads SDL2_mixer, opens the device and decodes the sounds once the
  // window is up, so the window being built has the processor to itself.
  LinuxFiles files;
  SdlAudio audio(files.RunDirectory(), SdlAudio::Loading::WhenStarted);
  WaitClock clock;
  WindowUi ui(clock);
  OpenSslCrypto crypto;
  SealedFileStore sealedFiles(files, crypto);
  SeededRandom random;
  const AppHandle app = MakeApp(ui, audio, clock, random, files, sealedFiles);

  PreferX11Backend();
  wxApp::SetInstance(new QuenboApp(
      *app, ui, clock, [&audio] { audio.StartLoading(); },
      [&audio](std::function<void()> deviceMissing) {
        audio.WhenDeviceMissing(std::move(deviceMissing));
      }));
  // The toolkit's -1 says it could not start (no display, already said on standard error).
  const int status = wxEntry(argc, argv);
  return status == -1 ? 1 : status;
}
