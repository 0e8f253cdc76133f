#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "model/text.h"

namespace quenbo {

// Every unit of the main window that the core addresses.
enum class Control {
  StartButton,
  InstructionsButton,
  RankingButton,
  ShootingList,
  SwapList,
  MineList,
  HintList,  // in the idle window: what to do next
  FileMenu,
  MusicItem,
  SoundPracticeItem,
};

enum class Timer { GameTimer, BusyTimer };

enum class InputResult { Confirmed, Cancelled, NotANumber };

// The window toolkit as the core sees it. Every box is modal and blocks until dismissed.
class Ui {
 public:
  virtual ~Ui() = default;

  virtual void SetTitle(const Text& title) = 0;
  virtual void SetEnabled(Control control, bool enabled) = 0;
  virtual void SetChecked(Control item, bool checked) = 0;
  virtual bool IsChecked(Control item) = 0;
  virtual void SetFocus(Control control) = 0;
  // 0 stops the timer; any other period (re)starts it.
  virtual void SetTimerPeriod(Timer timer, int milliseconds) = 0;

  virtual void ClearList(Control list) = 0;
  virtual void AddListItem(Control list, const Text& item) = 0;
  virtual void SelectListItem(Control list, int index) = 0;

  // A message box with a single OK button.
  virtual void ShowMessage(const Text& message) = 0;
  // The variable pre-fills the box; it receives the typed text only when the box is confirmed.
  virtual InputResult InputText(const Text& prompt, const Text& caption, Text& variable) = 0;
  // Signed 32-bit integer entry. The variable receives the number only on Confirmed;
  // NotANumber means the box was confirmed with text that is no 32-bit integer.
  virtual InputResult InputInteger(const Text& prompt, const Text& caption,
                                   const Text& initialText, std::int32_t& variable) = 0;
  // What the open input box holds as it stands, typed or not yet confirmed; none when no input
  // box is open.
  virtual std::optional<Text> TextOfOpenInputBox() = 0;

  // The readme link: the target is handed to the system's default program when opened.
  virtual void SetLinkTarget(const std::filesystem::path& target) = 0;
  virtual void OpenLinkTarget() = 0;
};

}  // namespace quenbo
