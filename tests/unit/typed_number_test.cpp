#include "model/typed_number.h"

#include <gtest/gtest.h>

namespace quenbo {
namespace {

struct Typed {
  Text text;
  std::optional<std::int32_t> number;
};

// The test is compiled like the core: the literals below are GBK bytes.
TEST(TypedNumber, ReadsWhatTheTextShows) {
  const Typed cases[] = {
      {"0", 0},
      {"42", 42},
      {"-17", -17},
      {"-0", 0},
      {"007", 7},
      {"27480", 27480},
      {"-10995", -10995},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {" 25 ", 25},
      {"\t25", 25},
      {"+25", 25},
      {" +25", 25},
      {"２５", 25},
      {"－３", -3},
      {"＋３", 3},
      {"　４２　", 42},  // ideographic spaces
      {"-２5", -25},
      {"２１４７４８３６４７", 2147483647},
  };
  for (const Typed& c : cases) EXPECT_EQ(ParseTypedInteger(c.text), c.number) << c.text;
}

TEST(TypedNumber, EverythingElseIsNoNumber) {
  const Text cases[] = {
      "", " ", "　", "-", "+", "--5", "+-5", "-+5", "- 5", "2 5", "5a", "a5", "1e3", "1.5",
      "0x10", "1-2", "2147483648", "-2147483649", "99999999999999999999",
      "２１４７４８３６４８",
      "五",          // a Chinese numeral is no digit
      "\xA3",        // a lone lead byte
      "3\xA3",       // a lead byte cut off at the end
      "１Ａ",        // a full-width letter
      "．５",        // a full-width point
  };
  for (const Text& text : cases) EXPECT_EQ(ParseTypedInteger(text), std::nullopt) << text;
}

}  // namespace
}  // namespace quenbo
