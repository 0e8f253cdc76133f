#pragma once

#include "ports/clock.h"
#include "ports/ui.h"

namespace quenbo {

// Thrown out of a box or a wait once the window is closing: the running game is abandoned and
// the core unwinds to the front end, which catches it where it called in.
struct GameAbandoned {};

// The window toolkit as the core sees it: every call goes through, but once the window is
// closing a box or a wait throws GameAbandoned instead of opening, and as soon as it returns.
// Every message box passes here, so here its text is kept as the last message.
class ClosingAwareUi final : public Ui {
 public:
  ClosingAwareUi(Ui& ui, const bool& closing, std::optional<Text>& lastMessage)
      : ui_(ui), closing_(closing), lastMessage_(lastMessage) {}

  void SetTitle(const Text& title) override { ui_.SetTitle(title); }
  void SetEnabled(Control control, bool enabled) override { ui_.SetEnabled(control, enabled); }
  void SetChecked(Control item, bool checked) override { ui_.SetChecked(item, checked); }
  bool IsChecked(Control item) override { return ui_.IsChecked(item); }
  void SetFocus(Control control) override { ui_.SetFocus(control); }
  void SetTimerPeriod(Timer timer, int milliseconds) override {
    ui_.SetTimerPeriod(timer, milliseconds);
  }
  void ClearList(Control list) override { ui_.ClearList(list); }
  void AddListItem(Control list, const Text& item) override { ui_.AddListItem(list, item); }
  void SelectListItem(Control list, int index) override { ui_.SelectListItem(list, index); }
  void ShowMessage(const Text& message) override;
  InputResult InputText(const Text& prompt, const Text& caption, Text& variable) override;
  InputResult InputInteger(const Text& prompt, const Text& caption, const Text& initialText,
                           std::int32_t& variable) override;
  std::optional<Text> TextOfOpenInputBox() override { return ui_.TextOfOpenInputBox(); }
  void SetLinkTarget(const std::filesystem::path& target) override { ui_.SetLinkTarget(target); }
  void OpenLinkTarget() override { ui_.OpenLinkTarget(); }

 private:
  void AbandonIfClosing() const;

  Ui& ui_;
  const bool& closing_;
  std::optional<Text>& lastMessage_;
};

// The clock as the core sees it: a wait ends the running game once the window is closing, and
// `waitsRunning` counts the waits under way.
class ClosingAwareClock final : public Clock {
 public:
  ClosingAwareClock(Clock& clock, const bool& closing, int& waitsRunning)
      : clock_(clock), closing_(closing), waitsRunning_(waitsRunning) {}

  DateTime Now() override { return clock_.Now(); }
  void Delay(int milliseconds) override;
  CalendarTime LocalTime() override { return clock_.LocalTime(); }

 private:
  Clock& clock_;
  const bool& closing_;
  int& waitsRunning_;
};

}  // namespace quenbo
