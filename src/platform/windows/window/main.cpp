#include "audio/winmm_audio.h"
#include "files/cng_crypto.h"
#include "files/windows_files.h"
#include "model/program_folders.h"
#include "platform/shared/seeded_random.h"
#include "session/front_end.h"
#include "system/message_loop_clock.h"
#include "system/windows_api.h"
#include "window/main_window.h"
// needs windows.h first
#include <objbase.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  using namespace quenbo;
  using namespace quenbo::windows_platform;
  // ShellExecute may hand the readme to a COM-based program.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);

  MainWindow window(instance);
  WinmmAudio audio;
  MessageLoopClock clock;
  SeededRandom random;
  WindowsFiles files;
  CngCrypto crypto;
  SealedFileStore sealedFiles(files, crypto);
  const AppHandle app = MakeApp(window, audio, clock, random, files, sealedFiles);
  // The ranking file's key is derived while the window is being built.
  PrepareRankings(*app);
  window.Attach(*app, clock);
  if (!window.Create(showCommand)) return 1;
  audio.StartLoading(files.RunDirectory() / kSoundFolder);
  window.RunMessageLoop();

  CoUninitialize();
  return 0;
}
