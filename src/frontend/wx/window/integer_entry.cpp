#include "integer_entry.h"

#include <charconv>

namespace quenbo::linux_frontend {

std::optional<std::int32_t> ParseSignedInteger(std::string_view typed) {
  const std::string_view digits = typed.starts_with('-') ? typed.substr(1) : typed;
  // from_chars also takes a minus sign of its own; only the one checked above is allowed.
  if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), value);
  if (error != std::errc() || end != typed.data() + typed.size()) return std::nullopt;
  return value;
}

}  // namespace quenbo::linux_frontend
