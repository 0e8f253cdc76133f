#include "text/integer_entry.h"

namespace quenbo::windows_frontend {

std::optional<std::int32_t> ParseInt32(const std::wstring& typed) {
  bool negative = !typed.empty() && typed[0] == L'-';
  std::size_t first = negative ? 1 : 0;
  if (typed.size() == first) return std::nullopt;
  // Accumulate toward the negative side, which holds one more value than the positive one.
  std::int64_t value = 0;
  for (std::size_t i = first; i < typed.size(); ++i) {
    if (typed[i] < L'0' || typed[i] > L'9') return std::nullopt;
    value = value * 10 - (typed[i] - L'0');
    if (value < INT32_MIN) return std::nullopt;
  }
  if (!negative) {
    if (-value > INT32_MAX) return std::nullopt;
    value = -value;
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace quenbo::windows_frontend
