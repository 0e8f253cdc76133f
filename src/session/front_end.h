#pragma once

#include <cstdint>
#include <memory>

#include "ports/audio.h"
#include "ports/clock.h"
#include "ports/files.h"
#include "ports/keys.h"
#include "ports/random.h"
#include "ports/ui.h"
#include "session/core_calls.h"
#include "session/window_definition.h"
#include "store/sealed_files.h"

// The core as a front end sees it, and all of it a front end may use: the ports it implements
// (Ui, Audio, Clock, Random, Files, and Crypto under the sealed files), the window it builds,
// and the calls it makes, each toolkit event one call through CoreCalls. The program's state
// stays the session's own: a front end holds it, never reads or writes it.
namespace quenbo {

struct App;
struct AppDeleter {
  void operator()(App* app) const;
};
using AppHandle = std::unique_ptr<App, AppDeleter>;

// The program on this platform, its state in its start shape.
AppHandle MakeApp(Ui& ui, Audio& audio, Clock& clock, Random& random, Files& files,
                  SealedFiles& sealedFiles);

// Lets the platform start deriving the ranking file's key while the window is being built.
void PrepareRankings(App& app);
// The main window has been created: brings it to its idle state.
void OnWindowCreated(App& app);
// The main window is on the screen: tells the player what the start found amiss.
void OnWindowShown(App& app);
// No sound device could be opened: the player is told once, after the window is up.
void TellIfSoundDeviceMissing(App& app);
// The main window is gone: keeps the rankings. A running game is abandoned.
void OnWindowDestroyed(App& app);
// The system is ending the session and may end the program at any moment after this returns:
// the rankings are kept now, and the running game is abandoned as for a close.
void OnSessionEnding(App& app);

// The window's raw events as every front end reports them: each goes to the one operation it
// stands for, so no front end decides which game a key or a tick belongs to. The player's
// input (buttons, keys, lines, menu commands) is passed over while a game waits: the game
// goes on where it stood, as if the key had not been pressed.
bool IsGameList(Control control);
// The game lists and the idle window's hint.
bool IsListBox(Control control);
// A click on a menu item: the File items make their game current and select it.
void OnMenuCommand(App& app, MenuCommand command);
void OnButtonClicked(App& app, Control button);
// A key-down in a list box (a game's, or the hint's): a virtual-key code and the Shift, Ctrl
// and Alt keys held. It goes to the sound practice while one runs, else to the list's game.
// False when the window should act on the key itself: moving through the practice lines,
// Escape (the music switch's shortcut) when no practice runs, and every key of the hint
// outside the practice.
bool OnListKey(App& app, Control list, std::int32_t keyCode, std::int32_t modifierState);
// The player put the selection of a list box on another line, by moving or clicking.
void OnListLineChosen(App& app, std::int32_t line);
void OnTimerTick(App& app, Timer timer);

}  // namespace quenbo
