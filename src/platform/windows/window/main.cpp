#include "session/app.h"
#include "audio/winmm_audio.h"
#include "files/windows_files.h"
#include "session/seeded_random.h"
#include "system/message_loop_clock.h"
#include "window/main_window.h"
#include "system/windows_api.h"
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
  App app(window, audio, clock, random, files);
  AllocateAppState(app.state);
  window.Attach(app, clock);
  if (!window.Create(showCommand)) return 1;
  window.RunMessageLoop();

  CoUninitialize();
  return 0;
}
