/*
 * Wraps the window toolkit and the clock so that each box or wait checks the shared closing flag
 * before and after the underlying call, and throws GameAbandoned when it is set.
 */
#include "session/closing.h"

namespace quenbo {

namespace {

void AbandonIf(bool closing) {
  if (closing) throw GameAbandoned{};
}

}  // namespace

void ClosingAwareUi::AbandonIfClosing() const { AbandonIf(closing_); }

void ClosingAwareUi::ShowMessage(const Text& message) {
  AbandonIfClosing();
  // The text is kept before the box opens, so it stays the last message even when the close ends
  // the box.
  lastMessage_ = message;
  ui_.ShowMessage(message);
  AbandonIfClosing();
}

InputResult ClosingAwareUi::InputText(const Text& prompt, const Text& caption, Text& variable) {
  AbandonIfClosing();
  // A box ended by the close leaves nothing behind, not even a cancelled answer.
  Text answer = variable;
  const InputResult result = ui_.InputText(prompt, caption, answer);
  AbandonIfClosing();
  // The answer is written back only after the second check has passed.
  variable = answer;
  return result;
}

InputResult ClosingAwareUi::InputInteger(const Text& prompt, const Text& caption,
                                         const Text& initialText, std::int32_t& variable) {
  AbandonIfClosing();
  std::int32_t answer = variable;
  const InputResult result = ui_.InputInteger(prompt, caption, initialText, answer);
  AbandonIfClosing();
  variable = answer;
  return result;
}

void ClosingAwareClock::Delay(int milliseconds) {
  AbandonIf(closing_);
  // The count rises only between the two checks, so a wait refused before it starts is never
  // counted.
  ++waitsRunning_;
  clock_.Delay(milliseconds);
  --waitsRunning_;
  AbandonIf(closing_);
}

}  // namespace quenbo
