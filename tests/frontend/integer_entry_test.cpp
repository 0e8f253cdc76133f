/*
 * Checks ParseSignedInteger: an optional minus sign and decimal digits that fit 32 bits give the
 * number, and anything else, including a plus sign, spaces, overflow or other digit encodings,
 * gives nullopt.
 */
#include "integer_entry.h"

#include <gtest/gtest.h>

namespace quenbo::linux_frontend {
namespace {

struct Typed {
  std::string_view text;
  std::optional<std::int32_t> number;
};

TEST(IntegerEntry, ReadsSignedIntegersThatFit32Bits) {
  // The minimum is written as -2147483647 - 1 because 2147483648 does not fit an int, so it cannot
  // be negated as an int literal.
  const Typed cases[] = {
      {"0", 0},
      {"42", 42},
      {"-17", -17},
      {"-0", 0},
      {"007", 7},
      {"27480", 27480},
      {"-10995", -10995},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
  };
  for (const Typed& c : cases) EXPECT_EQ(ParseSignedInteger(c.text), c.number) << c.text;
}

TEST(IntegerEntry, EverythingElseIsNoNumber) {
  const std::string_view cases[] = {
      "", "-", "--5", "+5", " 5", "5 ", "5a", "a5", "1e3", "1.5", "0x10", "2147483648",
      "-2147483649", "99999999999999999999",
      "\xa3\xb1\xa3\xb2",  // full-width digits in GBK
  };
  for (std::string_view text : cases) EXPECT_EQ(ParseSignedInteger(text), std::nullopt) << text;
}

}  // namespace
}  // namespace quenbo::linux_frontend
